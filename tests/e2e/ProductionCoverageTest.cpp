#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "script/Factory.h"

// The bundled production shows every object type the factory makes, so that it is also the
// broadest end-to-end run: each row of the factory's table is reached by at least one
// object line of the production's script, the type word going to its row as the loader
// sends it (the first row whose word begins the type word). The 3D objects are held to
// the same promise: every fill of a rendu and every geometry of an Object3d.

namespace {

struct ObjectLine {
    int line;
    std::string type;
    std::string name;
    std::string parameters;  // the text between the braces
};

std::vector<ObjectLine> ScriptObjects() {
    std::ifstream in(std::string(QM_SOURCE_DIR) + "/production/script.txt");
    // "[" start "|" end "]" TYPE NAME "{" parameters "}", words of letters, digits, _ and .
    const std::regex object(R"(^\s*\[[^\]]*\]\s*([A-Za-z0-9_.]+)\s+([A-Za-z0-9_.]+)\s*\{(.*)\})");
    std::vector<ObjectLine> objects;
    std::smatch m;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (std::regex_search(line, m, object)) objects.push_back({number, m[1], m[2], m[3]});
    }
    return objects;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The value of parameter `name` (case ignored) in a parameter text, or "" when absent.
std::string Parameter(const std::string& parameters, const std::string& name) {
    const std::regex pair(R"((?:^|,)\s*([A-Za-z0-9_.]+)\s*=\s*([^,]*))");
    for (std::sregex_iterator it(parameters.begin(), parameters.end(), pair), end; it != end; ++it) {
        if (Lower((*it)[1]) != Lower(name)) continue;
        std::string value = (*it)[2];
        while (!value.empty() && value.back() == ' ') value.pop_back();
        return value;
    }
    return "";
}

// The objects of the script whose type word goes to the factory row of `typeWord`.
std::vector<ObjectLine> ObjectsOf(const std::vector<ObjectLine>& objects, const char* typeWord) {
    std::vector<ObjectLine> out;
    for (const ObjectLine& o : objects) {
        const wFactoryRow* row = FindFactoryRow(o.type.c_str());
        if (row && std::string(row->typeWord) == typeWord) out.push_back(o);
    }
    return out;
}

TEST(ProductionCoverage, EveryObjectTypeOfTheFactoryIsUsed) {
    const std::vector<ObjectLine> objects = ScriptObjects();
    ASSERT_GT(objects.size(), 100u) << "the production's script was not read";
    std::map<std::string, int> uses;
    for (const ObjectLine& o : objects) {
        const wFactoryRow* row = FindFactoryRow(o.type.c_str());
        ASSERT_NE(row, nullptr) << "line " << o.line << ": no factory row for " << o.type;
        ++uses[row->typeWord];
    }
    ASSERT_EQ(FactoryRowCount(), 31);
    for (int k = 0; k < FactoryRowCount(); ++k) {
        const wFactoryRow& row = FactoryRows()[k];
        EXPECT_GT(uses[row.typeWord], 0) << "no object of type " << row.typeWord << " in the production";
    }
}

// The render types a rendu knows (its "typerendu" keywords) and the geometries an Object3d
// knows (its "type" keywords; "Null" is a node without geometry), each matched as the
// objects match them: the last keyword that begins the value.
const std::vector<std::string> kRenderTypes = {"filaire", "flat", "flatadds", "gouraud", "texture", "textureadds",
                                               "multiAddsAdds"};
const std::vector<std::string> kGeometries = {"Test", "Sph", "Plaque", "_Sphere", "__Spherebis", "Cube", "_Cubebis",
                                              "Metaball", "Null"};

std::string LastKeyword(const std::string& value, const std::vector<std::string>& keywords) {
    std::string found;
    for (const std::string& k : keywords) {
        if (Lower(value).rfind(Lower(k), 0) == 0) found = k;
    }
    return found;
}

TEST(ProductionCoverage, EveryRenderTypeAndEveryGeometryIsUsed) {
    const std::vector<ObjectLine> objects = ScriptObjects();
    std::set<std::string> fills, geometries;
    for (const ObjectLine& o : ObjectsOf(objects, "rendu")) fills.insert(LastKeyword(Parameter(o.parameters, "typerendu"), kRenderTypes));
    for (const ObjectLine& o : ObjectsOf(objects, "Object3d")) geometries.insert(LastKeyword(Parameter(o.parameters, "type"), kGeometries));
    for (const std::string& k : kRenderTypes) EXPECT_EQ(fills.count(k), 1u) << "no rendu draws " << k;
    for (const std::string& k : kGeometries) EXPECT_EQ(geometries.count(k), 1u) << "no Object3d is a " << k;
}

// A LightWave object is loaded from the production's own objects, and the title font is
// used beside the default one.
TEST(ProductionCoverage, TheLightWaveObjectAndBothFontsAreUsed) {
    const std::vector<ObjectLine> objects = ScriptObjects();
    const std::vector<ObjectLine> loaded = ObjectsOf(objects, "Dspace");
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(Parameter(loaded.front().parameters, "file"), "|objects\\pomu.lwo");
    int big = 0, small = 0;
    for (const ObjectLine& o : ObjectsOf(objects, "Texte")) (Parameter(o.parameters, "font").empty() ? small : big) += 1;
    EXPECT_GT(big, 0);
    EXPECT_GT(small, 0);
}

// The tests of the helpers above, on lines made here: prefix matching of type words, the
// last matching keyword, parameter values.
TEST(ProductionCoverage, TypeWordsGoToTheFirstRowThatBeginsThem) {
    EXPECT_STREQ(FindFactoryRow("Surface8x")->typeWord, "Surface8");
    EXPECT_STREQ(FindFactoryRow("numberA")->typeWord, "Number");
    EXPECT_STREQ(FindFactoryRow("ParticulesAttraction")->typeWord, "ParticulesAttraction");
    EXPECT_EQ(FindFactoryRow("Unknown"), nullptr);
    EXPECT_EQ(LastKeyword("textureadds", kRenderTypes), "textureadds");
    EXPECT_EQ(LastKeyword("flat", kRenderTypes), "flat");
    EXPECT_EQ(LastKeyword("__Spherebis", kGeometries), "__Spherebis");
    EXPECT_EQ(Parameter(" type = poly, typerendu = flatadds , color = rgb(1;2;3) ", "TYPERENDU"), "flatadds");
    EXPECT_EQ(Parameter("a = 1", "b"), "");
}

}  // namespace
