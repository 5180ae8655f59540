/*
 * Tests the text loader of wDemoScript. A line partie(event) opens a part, and a line [start |
 * end] Type name { params } adds an object to the latest part, after the built-ins "t" and
 * "default". Text goes through LoadScriptText, which returns false when a malformed object line
 * stops the load. Format errors end in a fatal report prefixed with the file name and line number.
 * Further cases check the limit of each field, the prefix match of type words against the factory
 * table, and loading from a real file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "FatalCatcher.h"
#include "ScriptTestSupport.h"
#include "script/objects/ColorObject.h"
#include "script/DemoScript.h"
#include "script/Factory.h"
#include "script/NumberObject.h"

using scripttest::LoadScriptText;
using scripttest::ObjectNames;

namespace {

const char* kPart = "partie(posrow(0;0))\n";

// FindParam returns a base pointer, and callers here know the object is a Number.
wNumberObject* NumberNamed(const partie& part, const std::string& name) {
    return static_cast<wNumberObject*>(part.FindParam(name));
}

// The window posrow(0;0) to posrow(4;0) runs from 0 to 4*64 = 256. The part's starttime stays -1
// until a run makes the part current, and Number objects get the script's "t" as their time.
TEST(DemoScriptLoadTest, WorkedExampleMakesOnePartWithTwoObjects) {
    wDemoScript script;
    EXPECT_TRUE(LoadScriptText(script,
                               "partie(posrow(0;0))\n"
                               "[posrow(0;0) | posrow(4;0)] Number zoom { val = 1.5 }\n"
                               "[posrow(0;0) | posrow(4;0)] Color fond { val = rgb(0;0;64) }\n"));
    ASSERT_EQ(script.Parts().size(), 1u);
    const partie& part = *script.Parts()[0];
    EXPECT_EQ(ObjectNames(part), (std::vector<std::string>{"t", "default", "zoom", "fond"}));
    EXPECT_FLOAT_EQ(part.debut->value, 0.0f);
    EXPECT_FLOAT_EQ(part.starttime, -1.0f);
    // Lookup ignores case, so ZOOM finds zoom.
    wNumberObject* zoom = NumberNamed(part, "ZOOM");
    ASSERT_TRUE(zoom);
    EXPECT_FLOAT_EQ(zoom->value, 1.5f);
    EXPECT_FLOAT_EQ(zoom->debut->value, 0.0f);
    EXPECT_FLOAT_EQ(zoom->fin->value, 256.0f);
    EXPECT_EQ(zoom->time, script.T());
    auto* fond = static_cast<wColorObject*>(part.FindParam("fond"));
    ASSERT_TRUE(fond);
    EXPECT_EQ(fond->color, wPixel32(0, 0, 64));
}

// All six texts must load the same way. Blanks, tabs and text after '}' are skipped, and carriage
// returns are dropped wherever they occur. Keywords ignore case, and a final line feed is
// optional. Comment lines start with ';' or "//", and an object line without a window is passed
// over. posrow(1;0) ends each window at 64.
TEST(DemoScriptLoadTest, LineFormsThatReadTheSame) {
    const char* variants[] = {
        "partie(posrow(0;0))\n[posrow(0;0)|posrow(1;0)]Number n{val=2}\n",
        "partie(posrow(0;0))\r\n  \t[ posrow(0;0) | posrow(1;0) ] Number  n { val = 2 } trailing text\r\n",
        "PARTIE(POSROW(0;0))\n[POSROW(0;0)|PosRow(1;0)]NUMBER n{VAL=2}",  // no final line feed
        "par\rtie(pos\rrow(0;0))\n[posrow(0;0)|posrow(1;0)]Num\rber n{val=2}\r",
        "partie(posrow(0;0)[posrow(0;0)|posrow(1;0)]Number n{val=2}\n",  // object on the part line
        "; comment\n// comment\n\npartie(posrow(0;0))\nNumber x {val=3}\n[posrow(0;0)|posrow(1;0)]Number n{val=2}\n",
    };
    for (const char* text : variants) {
        wDemoScript script;
        EXPECT_TRUE(LoadScriptText(script, text)) << text;
        ASSERT_EQ(script.Parts().size(), 1u) << text;
        const partie& part = *script.Parts()[0];
        EXPECT_EQ(ObjectNames(part), (std::vector<std::string>{"t", "default", "n"})) << text;
        wNumberObject* n = NumberNamed(part, "n");
        ASSERT_TRUE(n) << text;
        EXPECT_FLOAT_EQ(n->value, 2.0f) << text;
        EXPECT_FLOAT_EQ(n->fin->value, 64.0f) << text;
    }
}

// With no part line nothing is created. A line without a window does not count as an object
// declared before the first part.
TEST(DemoScriptLoadTest, CommentsOnlyAndEmptyScriptsHaveNoPart) {
    for (const char* text : {"", "\n", "; only comments\n// here\n   \n", "Number n {val=1}\n"}) {
        wDemoScript script;
        EXPECT_TRUE(LoadScriptText(script, text));
        EXPECT_TRUE(script.Parts().empty());
    }
}

// Each part line closes the one before it: posrow(8;0) is 512 and posrow(9;0.5) is 9*64+0.5 =
// 576.5.
TEST(DemoScriptLoadTest, PartLinesOpenPartsInOrder) {
    wDemoScript script;
    EXPECT_TRUE(LoadScriptText(script,
                               "partie(posrow(8;0))\n"
                               "[posrow(0;0)|posrow(1;0)] Number a {val=1}\n"
                               "PARTIE(POSROW(9;0.5))\n"
                               "[posrow(0;0)|posrow(1;0)] Number b {val=2}\n"));
    ASSERT_EQ(script.Parts().size(), 2u);
    EXPECT_FLOAT_EQ(script.Parts()[0]->debut->value, 512.0f);
    EXPECT_FLOAT_EQ(script.Parts()[1]->debut->value, 576.5f);
    EXPECT_EQ(ObjectNames(*script.Parts()[0]), (std::vector<std::string>{"t", "default", "a"}));
    EXPECT_EQ(ObjectNames(*script.Parts()[1]), (std::vector<std::string>{"t", "default", "b"}));
    EXPECT_EQ(script.Parts()[1]->FindParam("a"), nullptr);  // objects of other parts are never seen
}

// Each broken line ends the load with false and no fatal report. Objects before it stay, while the
// object and the part line after it are never read.
TEST(DemoScriptLoadTest, MalformedObjectLineStopsTheLoadSilently) {
    const char* broken[] = {
        "[posrow(0;0) posrow(1;0)] Number bad {val=1}",   // no '|'
        "[posrow(0;0)|posrow(1;0) Number bad {val=1}",    // no ']'
        "[posrow(0;0)|posrow(1;0)] Number bad val=1}",    // no '{'
        "[posrow(0;0)|posrow(1;0)] Number bad-name {val=1}",  // the name ends at '-'
    };
    for (const char* line : broken) {
        wDemoScript script;
        std::string text = std::string(kPart) + "[posrow(0;0)|posrow(1;0)] Number a {val=1}\n" + line +
                           "\n[posrow(0;0)|posrow(1;0)] Number later {val=1}\npartie(posrow(1;0))\n";
        EXPECT_FALSE(LoadScriptText(script, text)) << line;
        ASSERT_EQ(script.Parts().size(), 1u) << line;
        EXPECT_EQ(ObjectNames(*script.Parts()[0]), (std::vector<std::string>{"t", "default", "a"})) << line;
    }
}

// ReadParam takes a name up to '=', skips the blanks after it, and keeps the value up to ',' or
// '}' together with any blanks before that delimiter. An empty name or value is stored as it is.
// The pointer is left on the delimiter, or on the end of the text.
TEST(DemoScriptLoadTest, ParametersKeepBlanksInsideAndAtTheEndOfValues) {
    wDemoScript script;
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, std::string>> pairs;
        const char* rest;
    };
    const Case cases[] = {
        {"}", {}, "}"},
        {"val =  12 , x=3}", {{"val", "12 "}, {"x", "3"}}, "}"},
        {"a=}", {{"a", ""}}, "}"},
        {"=5}", {{"", "5"}}, "}"},
        {"v = rgb(1;2;3)  }", {{"v", "rgb(1;2;3)  "}}, "}"},
        {"v = to the end", {{"v", "to the end"}}, ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        char* p = text.data();
        wListParam list;
        // The loader's own loop: a parameter, then more after each ','.
        script.ReadParam(p, list);
        while (*p == ',') {
            ++p;
            while (*p == ' ') ++p;
            script.ReadParam(p, list);
        }
        ASSERT_EQ(list.Count(), static_cast<int>(c.pairs.size())) << c.text;
        for (size_t i = 0; i < c.pairs.size(); ++i) {
            EXPECT_EQ(list.Name(static_cast<int>(i)), c.pairs[i].first) << c.text;
            EXPECT_EQ(list.Value(static_cast<int>(i)), c.pairs[i].second) << c.text;
        }
        EXPECT_STREQ(p, c.rest) << c.text;
    }
}

// Each message starts with the script name and the line number in parentheses. Unknown object
// types and missing events also set a caption, and an object with no val fails with the
// missing-value message.
TEST(DemoScriptLoadTest, FatalMessagesNameTheScriptAndTheLine) {
    struct Case {
        std::string line;  // line 2, after the part line
        std::string text;
        const char* caption;
    };
    const Case cases[] = {
        {"[posrow(0;0)|posrow(1;0)] Number n {val 1}", "s.txt(2): egale", nullptr},
        {"[posrow(0;0)|posrow(1;0)] Number n {val=1", "s.txt(2): accolade ou virgule attendue", nullptr},
        {"[posrow(0;0)|posrow(1;0)] Number n {val=1, x}", "s.txt(2): egale", nullptr},
        {"[posrow(0;0)|posrow(1;0)] Number n {val=1 ; x=2", "s.txt(2): accolade ou virgule attendue", nullptr},
        {"[posrow(0;0)|posrow(1;0)] Foo n {val=1}", "s.txt(2): Foo", "Type d'objet demo non pr\xe9vu"},
        {"[posrow(0;0)|posrow(1;0)] {val=1}", "s.txt(2): ", "Type d'objet demo non pr\xe9vu"},
        {"[zik(0;0)|posrow(1;0)] Number n {val=1}", "s.txt(2): type d'event zik non reconnu", nullptr},
        {"[posrow(0;0)|time(1)] Number n {val=1}", "s.txt(2): type d'event zik non reconnu", nullptr},
        {"[posrow(0;0)|1;0] Number n {val=1}", "s.txt(2): Evenement non trouv\xe9", "script error"},
        {"[posrow(0 0)|posrow(1;0)] Number n {val=1}",
         "s.txt(2): point virgule (;) manquant dans l'evenement", nullptr},
        {"[posrow(0;0|posrow(1;0] Number n {val=1}",
         "s.txt(2): parenthese fermante manquante dans l'evenement", nullptr},
        {"partie(posrow(0;0", "s.txt(2): parenthese fermante manquante dans l'evenement", nullptr},
        {"partie( posrow(0;0))", "s.txt(2): Evenement non trouv\xe9", "script error"},
        {"[posrow(0;0)|posrow(1;0)] Number n {}", "s.txt(2): valeur du parametre non specifie", nullptr},
    };
    for (const Case& c : cases) {
        wDemoScript script;
        wFatalReport r = CatchFatal([&] { LoadScriptText(script, std::string(kPart) + c.line + "\n", "s.txt"); });
        EXPECT_EQ(r.text, c.text) << c.line;
        if (c.caption) {
            EXPECT_EQ(r.caption, c.caption) << c.line;
        }
    }
}

TEST(DemoScriptLoadTest, ObjectBeforeTheFirstPartIsFatal) {
    wDemoScript script;
    wFatalReport r = CatchFatal([&] {
        LoadScriptText(script, "; header\n[posrow(0;0)|posrow(1;0)] Number n {val=1}\npartie(posrow(0;0))\n", "s.txt");
    });
    // rfind with start 0 only checks that the message begins with this text.
    EXPECT_EQ(r.text.rfind("s.txt(2): objet declare avant la premiere partie", 0), 0u) << r.text;
}

// Each limit: the longest item loads, one more character is a fatal error naming the line.
TEST(DemoScriptLoadTest, LimitsOfTheFormatAreEnforced) {
    auto objectLine = [](const std::string& type, const std::string& name, const std::string& params) {
        return "[posrow(0;0)|posrow(1;0)] " + type + " " + name + " {" + params + "}";
    };
    auto manyParams = [](int n) {
        std::string s = "val=1";
        for (int i = 1; i < n; ++i) s += ",p" + std::to_string(i) + "=" + std::to_string(i);
        return s;
    };
    // Padding gives a line an exact length, since blanks after '}' do not change what loads.
    auto padTo = [](std::string line, size_t length) {
        line.append(length - line.size(), ' ');  // blanks after '}' are ignored
        return line;
    };
    const std::string base = objectLine("Number", "n", "val=1");
    struct Limit {
        std::string ok;
        std::string tooLong;
        const char* message;
    };
    // Each pair sits on a boundary. Lines of 1023 characters load and lines of 1024 fail. The type
    // word "Number" plus 493 characters is 499 long. Names and parameter names of 499 load and 500
    // fail. The value "1" plus 498 blanks is 499 characters, because trailing blanks are kept. 100
    // parameters load and 101 fail.
    const Limit limits[] = {
        {padTo(base, 1023), padTo(base, 1024), "ligne trop longue"},
        {objectLine("Number" + std::string(493, 'x'), "n", "val=1"),
         objectLine("Number" + std::string(494, 'x'), "n", "val=1"), "type d'objet trop long"},
        {objectLine("Number", std::string(499, 'n'), "val=1"), objectLine("Number", std::string(500, 'n'), "val=1"),
         "nom d'objet trop long"},
        {objectLine("Number", "n", "val=1," + std::string(499, 'p') + "=1"),
         objectLine("Number", "n", "val=1," + std::string(500, 'p') + "=1"), "nom de parametre trop long"},
        {objectLine("Number", "n", "val=1" + std::string(498, ' ')), objectLine("Number", "n", "val=1" + std::string(499, ' ')),
         "valeur du parametre val trop longue"},
        {objectLine("Number", "n", manyParams(100)), objectLine("Number", "n", manyParams(101)), "trop de parametres"},
    };
    for (const Limit& l : limits) {
        {
            wDemoScript script;
            EXPECT_TRUE(LoadScriptText(script, std::string(kPart) + l.ok + "\n", "s.txt")) << l.message;
            ASSERT_EQ(script.Parts().size(), 1u);
            // Three objects: the built-ins "t" and "default", then the Number.
            EXPECT_EQ(script.Parts()[0]->Objects().size(), 3u) << l.message;
        }
        wDemoScript script;
        wFatalReport r = CatchFatal([&] { LoadScriptText(script, std::string(kPart) + l.tooLong + "\n", "s.txt"); });
        EXPECT_EQ(r.text.rfind(std::string("s.txt(2): ") + l.message, 0), 0u) << r.text;
    }
}

// FindFactoryRow returns the first row, in table order, whose type word begins the given text
// without regard to case. So "Surface8x" finds Surface8 and "numberA" finds Number, while text
// shorter than a word, or empty text, finds nothing.
TEST(DemoScriptLoadTest, TypeWordsArePrefixesTriedInTableOrder) {
    struct Case {
        const char* type;
        const char* row;  // nullptr: no row
    };
    const Case cases[] = {
        {"numberA", "Number"},    {"NUMBER", "Number"},       {"Surface8x", "Surface8"},
        {"surface32", "Surface32"}, {"Colorful", "Color"},   {"Event", "Event"},
        {"ParticulesAttractionX", "ParticulesAttraction"},    {"Trash", "Trash"},
        {"Numbe", nullptr},       {"", nullptr},              {"Spline", nullptr},
    };
    for (const Case& c : cases) {
        const wFactoryRow* row = FindFactoryRow(c.type);
        if (!c.row) {
            EXPECT_EQ(row, nullptr) << c.type;
        } else {
            ASSERT_NE(row, nullptr) << c.type;
            EXPECT_STREQ(row->typeWord, c.row) << c.type;
        }
    }
    EXPECT_EQ(FactoryRowCount(), 31);

    wDemoScript script;
    // The loader uses the same lookup, so numberA makes a Number.
    EXPECT_TRUE(LoadScriptText(script, std::string(kPart) + "[posrow(0;0)|posrow(1;0)] numberA n {val=7}\n"));
    EXPECT_EQ(script.Parts()[0]->FindParam("n")->GetType(), TypeParamNumber);
}

// An empty file is reported as inaccessible, with the file name as the message text.
TEST(DemoScriptLoadTest, LoadingAFileWithoutDataIsFatal) {
    const char* name = "empty_script_for_test.txt";
    std::FILE* f = std::fopen(name, "wb");
    ASSERT_TRUE(f);
    std::fclose(f);
    wDemoScript script;
    wFatalReport r = CatchFatal([&] { script.Load(name); });
    std::remove(name);
    EXPECT_EQ(r.text, name);
    EXPECT_EQ(r.caption, "Fichier script inaccessible");
}

TEST(DemoScriptLoadTest, LoadsAFileFromTheDisk) {
    const char* name = "small_script_for_test.txt";
    std::FILE* f = std::fopen(name, "wb");
    ASSERT_TRUE(f);
    // The file has no final line feed, yet its last line still loads.
    std::fputs("partie(posrow(0;0))\n[posrow(0;0)|posrow(1;0)] Number n {val=4}", f);
    std::fclose(f);
    wDemoScript script;
    script.Load(name);
    std::remove(name);
    ASSERT_EQ(script.Parts().size(), 1u);
    EXPECT_FLOAT_EQ(NumberNamed(*script.Parts()[0], "n")->value, 4.0f);
}

// After a load that ended in a fatal error, later errors carry only their own text, with no file
// or line prefix.
TEST(DemoScriptLoadTest, ErrorsAfterLoadingCarryNoLocation) {
    wDemoScript script;
    CatchFatal([&] { LoadScriptText(script, std::string(kPart) + "[posrow(0;0)|posrow(1;0)] Foo n {}\n"); });
    wListParam list;
    EXPECT_FATAL(list.GetAs<wNumberObject>(TypeParamNumber, "x"), "x");
}

}  // namespace
