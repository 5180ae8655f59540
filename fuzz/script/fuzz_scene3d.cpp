// Random 3D scenes: the input bytes choose, from tables of parameter names and values, a
// script of Numbers, pictures, colours, motions, rendu, Object3d and Scene3d objects, which
// is loaded and run for a few frames. Every choice is a byte modulo the size of its table,
// and a missing byte reads as 0, which always picks a valid choice: the empty input is a
// whole valid scene, and every mutation moves one choice away from it. Only fatal errors
// may come out; no crash, no read or write outside a picture or a texture.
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
const char* const kObjectTypes[] = {"Test", "Null", "Plate", "Spherebis", "Cube", "test", "nul", "Metaball"};
const char* const kMvts[] = {"m0", "m1", "m2", "nothing", "n0"};
const char* const kRendus[] = {"r0", "r1", "nothing", "m0"};
const char* const kParents[] = {"o0", "o1", "o2", "n0", "nothing"};
const char* const kDests[] = {"default", "tex", "small", "big", "nothing"};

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

std::string ObjectLine(wChoices& c, int i) {
    std::string p;
    Add(p, "Mvt", i == 0 ? "m1" : c.Pick(kMvts));
    if (!c.Rarely()) Add(p, "type", c.Pick(kObjectTypes));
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
