// Random 3D scenes: the input bytes choose, from tables of parameter names and values, a
// script of Numbers, pictures, colours, motions, rendu, Object3d and Scene3d objects, which
// is loaded and run for a few frames. Every choice is a byte modulo the size of its table,
// and a missing byte reads as 0, which always picks a valid choice: the empty input is a
// whole valid scene, and every mutation moves one choice away from it. Only fatal errors
// may come out; no crash, no read or write outside a picture or a texture.
//
// Object3d types get their own parameters (the procedural shapes' sizes, counts, levels,
// modes), from tables of sensible values, limits and junk. Counts are either small or far
// beyond the engine's limits (a fatal error before anything is built), so that no input
// builds a mesh big enough to take seconds.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

#include "FuzzSupport.h"
#include "gfx2d/Surface32.h"
#include "script/DemoScript.h"
#include "shell/FileBuf.h"

namespace {

class wChoices {
public:
    wChoices(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    unsigned Next() { return pos_ < size_ ? data_[pos_++] : 0u; }
    template <size_t N>
    const char* Pick(const char* const (&table)[N]) {
        return table[Next() % N];
    }
    // Choices that are false for a 0 byte (the valid default).
    bool Rarely() { return Next() >= 240; }
    bool Sometimes() { return Next() >= 128; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

const char* const kWindows[] = {"[posrow(0;0) | posrow(64;0)]", "[posrow(0;0) | posrow(0;2)]",
                                "[posrow(0;1) | posrow(64;0)]", "[posrow(0;0) | posrow(0;0)]"};
const char* const kNumbers[] = {"1",          "0",         "0.5",           "equ(4 neg)",         "equ(t 0.1 *)",
                                "100",        "1e39",      "equ(1 0 / neg)", "equ(0 0 /)",   "1e-30",
                                "equ(t sin)", "3.14159",   "equ(2 neg)",    "1e9",                "junk"};
const char* const kPictures[] = {"taille(256;256)", "taille(256;128)", "taille(0;0)", "taille(512;256)",
                                 "window, mere = default, x1 = 0, y1 = 0, x2 = 256, y2 = 256", "taille(1;1)"};
const char* const kColours[] = {"rgb(200;100;50)", "rgb(0;0;0)", "rgb(255;255;255)", "rgb(1;2"};
const char* const kRenduTypes[] = {"poly", "polygon", "lines", "POLY"};
const char* const kTyperendu[] = {"flat", "filaire", "flatadds", "gouraud", "texture", "textureadds", "multiAddsAdds", "none"};
const char* const kTextures[] = {"tex", "tex2", "small", "col", "nothing"};
const char* const kCalcNormal[] = {"PointFirst", "PolyFirst", "PointAlways", "PolyAlways", "x"};
const char* const kTransformNormal[] = {"Poly", "Point", "PolyPoint", "x"};
const char* const kNormalize[] = {"First", "Always", "x"};
const char* const kDeformPos[] = {"Scale", "rotate", "SpikeFirst", "SpikeAlways", "x"};
const char* const kCalcColor[] = {"NormalAlways", "NormalFirst", "Uni", "x"};
const char* const kTypeColor[] = {"Poly", "Point", "PolyPoint", "x"};
const char* const kMaps[] = {"EnvMapAlways", "TriFirst", "LinearFirst", "SphericFirst", "x"};
const char* const kFaceVisible[] = {"FaceVisibleExt", "FaceVisibleInt", "FaceVisibleIntExt", "x"};
// Type names as the engine matches them (by prefix, regardless of case): "Spherebis" is a
// "Sph", "Plate" and "nul" are unknown.
const char* const kObjectTypes[] = {"Test", "Null",  "Plaque", "Sph",      "_Sphere", "__Spherebis", "Cube",
                                    "_Cubebis", "Metaball", "Spherebis", "test", "nul", "Plate", "METABALL"};
const char* const kMvts[] = {"m0", "m1", "m2", "nothing", "n0"};
const char* const kRendus[] = {"r0", "r1", "nothing", "m0"};
const char* const kParents[] = {"o0", "o1", "o2", "n0", "nothing"};
const char* const kDests[] = {"default", "tex", "small", "big", "nothing"};

// Values of the procedural types' parameters; the first of each table is the default.
const char* const kSizes[] = {"1", "0.5", "3", "0", "-2", "1e9", "1e39", "equ(0 0 /)", "equ(t sin 2 +)", "junk"};
const char* const kPositions[] = {"0", "1", "-3", "0.25", "1e9", "1e39", "equ(1 0 / neg)", "equ(t 0.1 *)"};
const char* const kCoefficients[] = {"0.5", "0", "1", "-1", "2", "1e9", "equ(0 0 /)", "equ(t sin)"};
// Subdivision levels of Sph (above 100: on a sphere), which stop growing after "stop".
const char* const kLevels[] = {"2", "0", "1", "3", "101", "103", "-1", "1000"};
const char* const kStops[] = {"10", "0", "1", "2", "-1"};
// Counts: small, none, negative, or beyond every limit.
const char* const kBevels[] = {"0", "1", "2", "-1", "1000000"};
const char* const kGridCells[] = {"4", "1", "0", "20", "-5", "1000000", "equ(t 7 +)"};
const char* const kSphereRows[] = {"8", "2", "0", "1", "3", "10", "-5", "1000000"};
const char* const kLattice[] = {"2", "0", "1", "3", "-1", "1000000"};
const char* const kDirs[] = {"0", "1", "2", "3", "4", "5", "6", "-1"};
const char* const kModes[] = {"0", "1", "2", "3", "4", "5", "-1", "junk"};
const char* const kMorph[] = {"0", "1", "2"};

std::string Number(wChoices& c) { return c.Pick(kNumbers); }

// "name = value" pairs joined by ", ".
void Add(std::string& params, const std::string& name, const std::string& value) {
    if (!params.empty()) params += ", ";
    params += name + " = " + value;
}

std::string MvtLine(wChoices& c, int i) {
    static const char* const names[9] = {"rx", "ry", "rz", "tx", "ty", "tz", "sx", "sy", "sz"};
    // The default motion: the camera backs off, the others stay at the origin, scale 1.
    std::string params;
    for (int k = 0; k < 9; ++k) {
        const unsigned pick = c.Next();
        std::string v = pick == 0 ? (k >= 6 ? "1" : (i == 0 && k == 5 ? "equ(4 neg)" : "0")) : kNumbers[pick % std::size(kNumbers)];
        Add(params, names[k], v);
    }
    return "Mvt m" + std::to_string(i) + " { " + params + " }";
}

std::string RenduLine(wChoices& c, int i) {
    std::string p;
    Add(p, "type", c.Pick(kRenduTypes));
    Add(p, "typerendu", c.Pick(kTyperendu));
    Add(p, "tex1", c.Pick(kTextures));
    Add(p, "tex2", c.Pick(kTextures));
    // Optional parameters: present when their byte says so (absent by default).
    struct Optional {
        const char* name;
        const char* const* table;
        size_t size;
    };
    const Optional optional[] = {
        {"CalcNormal", kCalcNormal, std::size(kCalcNormal)}, {"TransformNormal", kTransformNormal, std::size(kTransformNormal)},
        {"Normalize", kNormalize, std::size(kNormalize)},    {"DeformPos", kDeformPos, std::size(kDeformPos)},
        {"scale", kNumbers, std::size(kNumbers)},            {"matrice", kMvts, std::size(kMvts)},
        {"color", kColours, std::size(kColours)},            {"CalcColor", kCalcColor, std::size(kCalcColor)},
        {"TypeColor", kTypeColor, std::size(kTypeColor)},    {"map1", kMaps, std::size(kMaps)},
        {"map2", kMaps, std::size(kMaps)},                   {"FaceVisible", kFaceVisible, std::size(kFaceVisible)},
        {"filaire", kNumbers, std::size(kNumbers)},
    };
    for (const Optional& o : optional) {
        const unsigned pick = c.Next();
        if (pick % 3 == 1) Add(p, o.name, o.table[(pick / 3) % o.size]);
    }
    return "rendu r" + std::to_string(i) + " { " + p + " }";
}

template <size_t N>
void Param(wChoices& c, std::string& params, const char* name, const char* const (&table)[N]) {
    Add(params, name, c.Pick(table));
}

void SphereShapeParams(wChoices& c, std::string& p) {
    for (const char* name : {"taillex", "tailley", "taillez"}) Param(c, p, name, kSizes);
    for (const char* name : {"posx", "posy", "posz"}) Param(c, p, name, kPositions);
    Param(c, p, "nbh", kSphereRows);
    Param(c, p, "rayon", kSizes);
}

void CubeShapeParams(wChoices& c, std::string& p) {
    for (const char* name : {"taillex", "tailley", "taillez"}) Param(c, p, name, kSizes);
    for (const char* name : {"posx", "posy", "posz"}) Param(c, p, name, kPositions);
}

// Morphing needs the Mvt "Morph" when "validemorph" is exactly 1.
void MorphParams(wChoices& c, std::string& p) {
    Param(c, p, "validemorph", kMorph);
    if (!c.Rarely()) Param(c, p, "Morph", kMvts);
}

// The parameters the engine reads for a type (matched as the engine does: the last
// keyword the name starts with).
void TypeParams(wChoices& c, std::string& p, const std::string& type) {
    auto is = [&type](const char* keyword) {
        std::string folded = type;
        for (char& ch : folded) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return folded.rfind(keyword, 0) == 0;
    };
    if (is("metaball")) {
        Param(c, p, "mode", kModes);
    } else if (is("_cubebis")) {
        CubeShapeParams(c, p);
        Param(c, p, "nbobj", kLattice);
        Param(c, p, "ecart", kSizes);
        MorphParams(c, p);
    } else if (is("cube")) {
        CubeShapeParams(c, p);
    } else if (is("__spherebis")) {
        SphereShapeParams(c, p);
        Param(c, p, "nbobj", kLattice);
        Param(c, p, "ecart", kSizes);
        MorphParams(c, p);
    } else if (is("_sphere")) {
        SphereShapeParams(c, p);
        MorphParams(c, p);
    } else if (is("plaque")) {
        if (c.Sometimes()) Param(c, p, "typecoeff", kDirs);
        Param(c, p, "dir", kDirs);
        Param(c, p, "nbx", kGridCells);
        Param(c, p, "Nby", kGridCells);
        for (const char* name : {"posx", "posy", "posz"}) Param(c, p, name, kPositions);
        Param(c, p, "t1", kSizes);
        Param(c, p, "t2", kSizes);
        Param(c, p, "bevel", kBevels);
    } else if (is("sph")) {
        for (const char* name : {"c1", "c2", "c3", "c4", "c5", "c6"}) Param(c, p, name, kCoefficients);
        Param(c, p, "init", kLevels);
        Param(c, p, "stop", kStops);
        Param(c, p, "bevel", kBevels);
    }
}

std::string ObjectLine(wChoices& c, int i) {
    std::string p;
    Add(p, "Mvt", i == 0 ? "m1" : c.Pick(kMvts));
    if (!c.Rarely()) {
        const std::string type = c.Pick(kObjectTypes);
        Add(p, "type", type);
        if (!c.Rarely()) TypeParams(c, p, type);
    }
    if (!c.Rarely()) Add(p, "r0", c.Pick(kRendus));
    // Parents come first: o1 under o0 by default, o2 and o3 on their own or anywhere.
    const unsigned pere = c.Next();
    if (i > 0 && pere % 2 == 0) Add(p, "pere", kParents[(pere / 2) % std::size(kParents)]);
    return "Object3d o" + std::to_string(i) + " { " + p + " }";
}

std::string SceneLine(wChoices& c, int i) {
    std::string p;
    Add(p, "Mvt", i == 0 ? "m0" : c.Pick(kMvts));
    if (!c.Rarely()) Add(p, "Zoom", c.Sometimes() ? Number(c) : "100");
    if (c.Sometimes()) Add(p, "x", Number(c));
    if (c.Sometimes()) Add(p, "y", Number(c));
    if (!c.Sometimes()) Add(p, "tri", "1");
    if (!c.Rarely()) Add(p, "obj", c.Pick(kParents));
    if (c.Sometimes()) Add(p, "dest", c.Pick(kDests));
    return "Scene3d s" + std::to_string(i) + " { " + p + " }";
}

std::string MakeScript(wChoices& c) {
    std::string lines = "partie(posrow(0;0))\n";
    auto line = [&](const std::string& object) { lines += std::string(c.Pick(kWindows)) + " " + object + "\n"; };
    line("Number n0 { val = " + Number(c) + " }");
    line(std::string("Surface32 tex { val = ") + c.Pick(kPictures) + " }");
    line("Surface32 tex2 { val = taille(256;256) }");
    line("Surface32 small { val = taille(64;64) }");
    line("Surface32 big { val = taille(640;480) }");
    line(std::string("Color col { val = ") + c.Pick(kColours) + " }");
    for (int i = 0; i < 3; ++i) line(MvtLine(c, i));
    for (int i = 0; i < 2; ++i) line(RenduLine(c, i));
    const int objects = 1 + int(c.Next() % 4);
    for (int i = 0; i < objects; ++i) line(ObjectLine(c, i));
    const int scenes = 1 + int(c.Next() % 2);
    for (int i = 0; i < scenes; ++i) line(SceneLine(c, i));
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    static wSurface32 frame(512, 256);
    wChoices choices(data, size);
    const std::string text = MakeScript(choices);
    RunCatchingFatal([&] {
        wFileBuf buf(static_cast<int>(text.size()));
        std::memcpy(buf.GetData(), text.data(), text.size());
        wDemoScript script;
        script.Load(buf, "scene3d.txt");
        for (float time : {0.0f, 1.0f, 2.5f, 10.0f, 70.0f}) script.Run(&frame, time);
    });
    return 0;
}
