// The Object3d types of the procedural objects and the metaballs, loaded from script text:
// each keyword makes its node with the values of its Numbers, morphing follows the "Morph"
// Mvt every frame, and bad values are refused naming the object.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FatalCatcher.h"
#include "ScriptTestSupport.h"
#include "engine3d/ObjectCube.h"
#include "engine3d/ObjectMetaball.h"
#include "engine3d/ObjectPolyPlaque.h"
#include "engine3d/ObjectPolySph.h"
#include "engine3d/ObjectSphere.h"
#include "engine3d/RenduListPoly.h"
#include "script/objects3d/Object3d.h"
#include "script/objects3d/Rendu.h"

using scripttest::LoadFails;
using Script = scripttest::OnePartScript;

namespace {

const char* kPlace = "Mvt place { rx = 0, ry = 0, rz = 0, tx = 0, ty = 0, tz = 0, sx = 1, sy = 1, sz = 1 }";
const char* kCamera = "Mvt cam { rx = 0, ry = 0, rz = 0, tx = 0, ty = 0, tz = equ(30 neg), sx = 1, sy = 1, sz = 1 }";

// One object of the given type and parameters, drawn flat by a Scene3d.
std::vector<std::string> OneObject(const std::string& type, const std::string& params) {
    return {kPlace, kCamera, "rendu r { type = poly, typerendu = flat }",
            "Object3d o { Mvt = place, type = " + type + ", r0 = r" + (params.empty() ? "" : ", " + params) + " }",
            "Scene3d s { Mvt = cam, Zoom = 200, obj = o }"};
}

template <class Node>
Node* NodeOf(Script& s) {
    return dynamic_cast<Node*>(s.Param<wObject3d>("o")->node.get());
}

const w3dMeshPoly& MeshOf(Script& s) { return s.Param<wRendu>("r")->List()->mesh; }

int Drawn(const wSurface32& frame) {
    int n = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) n += !(frame.At(x, y) == wPixel32(0, 0, 0, 0));
    return n;
}

TEST(ProceduralTypes, EachKeywordMakesItsNodeFromItsNumbers) {
    {
        Script s(OneObject("Sph", "c1 = 0.5, c2 = 0.5, c3 = 0.5, c4 = 0.5, c5 = 0.5, c6 = 0.5, init = 2.7, "
                                  "stop = 0, bevel = 0"));
        ASSERT_NE(NodeOf<w3dObjectPolySph>(s), nullptr);
        EXPECT_EQ(MeshOf(s).nbpoly, 64);  // init truncated to 2
    }
    {
        Script s(OneObject("Plaque", "dir = 2, nbx = 3, Nby = 2, posx = 1, posy = 2, posz = 3, t1 = 0.5, t2 = 2, "
                                     "bevel = 0, typecoeff = 1"));
        ASSERT_NE(NodeOf<w3dObjectPolyPlaque>(s), nullptr);
        EXPECT_EQ(MeshOf(s).nbpoly, 12);
        // dir 2: (posx, posy + s, posz + r); vertex 0 at s = -0.75, r = -2.
        const vector& p = MeshOf(s).vertices[0].pos;
        EXPECT_EQ(p.x, 1.0f);
        EXPECT_EQ(p.y, 1.25f);
        EXPECT_EQ(p.z, 1.0f);
    }
    {
        Script s(OneObject("_Sphere", "taillex = 1, tailley = 1, taillez = 1, posx = 0, posy = 0, posz = 0, "
                                      "nbh = 5, rayon = 2, validemorph = 0"));
        ASSERT_NE(NodeOf<w3dObjectSphere>(s), nullptr);
        EXPECT_EQ(MeshOf(s).nbpt, 6 * 11);
        EXPECT_EQ(MeshOf(s).nbpoly, 4 * 5 * 4);
        EXPECT_EQ(s.Param<wObject3d>("o")->morph, nullptr);
    }
    {
        Script s(OneObject("__Spherebis", "taillex = 1, tailley = 1, taillez = 1, posx = 0, posy = 0, posz = 0, "
                                          "nbh = 3, rayon = 1, validemorph = 0, nbobj = 2, ecart = 3"));
        ASSERT_NE(NodeOf<w3dObjectSpherebis>(s), nullptr);
        EXPECT_EQ(MeshOf(s).nbpoly, 8 * 24);
    }
    {
        Script s(OneObject("Cube", "taillex = 1, tailley = 2, taillez = 3, posx = 0, posy = 0, posz = 0"));
        ASSERT_NE(NodeOf<w3dObjectCube>(s), nullptr);
        EXPECT_EQ(MeshOf(s).nbpoly, 12);
        EXPECT_EQ(MeshOf(s).vertices[6].pos.z, 3.0f);
    }
    {
        Script s(OneObject("_Cubebis", "taillex = 1, tailley = 1, taillez = 1, nbobj = 2, posx = 0, posy = 0, "
                                       "posz = 0, ecart = 3, validemorph = 0"));
        ASSERT_NE(NodeOf<w3dObjectCubebis>(s), nullptr);
        EXPECT_EQ(MeshOf(s).nbpoly, 8 * 12);
    }
    {
        Script s(OneObject("Metaball", "mode = 4"));
        ASSERT_NE(NodeOf<w3dObjectMetaball>(s), nullptr);
        EXPECT_EQ(NodeOf<w3dObjectMetaball>(s)->Metaball().N, 30);
    }
}

// Every type, through the whole chain (Object3d, rendu, Scene3d), puts pixels in the frame.
TEST(ProceduralTypes, EveryTypeIsDrawnByTheScene) {
    const std::pair<const char*, const char*> types[] = {
        {"Sph", "c1 = 3, c2 = 0, c3 = 0, c4 = 0.5, c5 = 0.5, c6 = 0.5, init = 102, stop = 0, bevel = 0"},
        {"Plaque", "dir = 0, nbx = 4, Nby = 4, posx = 0, posy = 0, posz = 0, t1 = 1, t2 = 1, bevel = 0"},
        {"_Sphere", "taillex = 1, tailley = 1, taillez = 1, posx = 0, posy = 0, posz = 0, nbh = 8, rayon = 3, "
                    "validemorph = 0"},
        {"__Spherebis", "taillex = 1, tailley = 1, taillez = 1, posx = 0, posy = 0, posz = 0, nbh = 4, rayon = 1, "
                        "validemorph = 0, nbobj = 2, ecart = 3"},
        {"Cube", "taillex = 2, tailley = 2, taillez = 2, posx = 0, posy = 0, posz = 0"},
        {"_Cubebis", "taillex = 0.5, tailley = 0.5, taillez = 0.5, nbobj = 3, posx = 0, posy = 0, posz = 0, "
                     "ecart = 2, validemorph = 0"},
        {"Metaball", "mode = 1"},
    };
    for (const auto& [type, params] : types) {
        SCOPED_TRACE(type);
        std::vector<std::string> objects = OneObject(type, params);
        // Both sides drawn: some of the objects are wound to be seen from inside.
        objects[2] = "rendu r { type = poly, typerendu = flat, color = c, FaceVisible = FaceVisibleIntExt }";
        objects.insert(objects.begin(), "Color c { val = rgb(200;100;50) }");
        if (std::string(type) == "Metaball") {
            objects[2] = "Mvt cam { rx = 0, ry = 0, rz = 0, tx = 0, ty = 0, tz = equ(60 neg), sx = 1, sy = 1, sz = 1 }";
        }
        Script s(objects);
        s.frame.Clear(wPixel32(0, 0, 0, 0));
        s.Frame(1);
        EXPECT_GT(Drawn(s.frame), 200);
    }
}

TEST(ProceduralTypes, AMorphingSphereFollowsItsMorphMvtEveryFrame) {
    std::vector<std::string> objects = OneObject(
        "_Sphere", "taillex = 1, tailley = 1, taillez = 1, posx = 0, posy = 0, posz = 0, nbh = 6, rayon = 2, "
                   "validemorph = 1, Morph = morph");
    objects.insert(objects.begin(), "Number k3 { val = equ(t 0.1 *) }");
    objects.insert(objects.begin() + 1,
                   "Mvt morph { rx = 0, ry = 0, rz = 0, tx = 0, ty = 0, tz = k3, sx = 1, sy = 1, sz = 1 }");
    Script s(objects);
    s.Frame(10);
    w3dObjectSphere* sphere = NodeOf<w3dObjectSphere>(s);
    ASSERT_NE(sphere, nullptr);
    const float k3 = sphere->morph.translation.z;
    EXPECT_NEAR(k3, 1.0f, 1e-5f);
    // The pole: y = (1.1 + 0.3 k3) rayon tailley.
    EXPECT_NEAR(MeshOf(s).vertices[0].pos.y, (1.1f + 0.3f * k3) * 2, 1e-5f);
    s.Frame(20);
    EXPECT_NEAR(sphere->morph.translation.z, 2.0f, 1e-5f);
    EXPECT_NEAR(MeshOf(s).vertices[0].pos.y, (1.1f + 0.3f * 2.0f) * 2, 1e-5f);
}

TEST(ProceduralTypes, MorphingNeedsItsMorphMvt) {
    const wFatalReport r = LoadFails(OneObject(
        "_Cubebis", "taillex = 1, tailley = 1, taillez = 1, nbobj = 2, posx = 0, posy = 0, posz = 0, ecart = 3, "
                    "validemorph = 1"));
    EXPECT_NE(r.text.find("Morph"), std::string::npos) << r.text;
    EXPECT_EQ(r.caption, "Le param\xe8tre manque");
}

TEST(ProceduralTypes, BadValuesAreRefusedNamingTheObject) {
    struct Case {
        const char* type;
        const char* params;
        const char* text;
        const char* caption;
    };
    const Case cases[] = {
        {"Plaque", "dir = 6, nbx = 1, Nby = 1, posx = 0, posy = 0, posz = 0, t1 = 1, t2 = 1, bevel = 0", "o: dir 6",
         "Direction de Plaque inconnue (0 a 5)"},
        {"Metaball", "mode = 5", "o: mode 5", "Mode de Metaball inconnu (0 a 4)"},
        {"Metaball", "mode = equ(1 neg)", "o: mode -1", "Mode de Metaball inconnu (0 a 4)"},
        {"Cube", "taillex = 1, tailley = 1, posx = 0, posy = 0, posz = 0", "taillez", "Le param\xe8tre manque"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.params);
        const wFatalReport r = LoadFails(OneObject(c.type, c.params));
        EXPECT_NE(r.text.find(c.text), std::string::npos) << r.text;
        EXPECT_EQ(r.caption, c.caption);
    }
}

// Values no production should give (not-a-number, infinities, huge and negative sizes):
// each object either loads and draws two frames or is refused with its own message, and
// nothing is ever written outside the frame. The frame is a window of a larger picture
// filled with a marker, so that a write past any edge shows in the margin.
TEST(ProceduralTypes, ExtremeValuesLoadAndDrawOrStopCleanly) {
    // 1e9 is written with digits alone: an expression reads "1e9" as 1 followed by an
    // unknown name.
    const char* const values[] = {"equ(0 0 /)", "equ(1 0 /)", "equ(1 0 / neg)", "1e9", "equ(1000000000 neg)", "0"};
    constexpr int kValues = sizeof(values) / sizeof(values[0]);
    // The script line of the Object3d: the part, then mv, c, place, cam, r, o.
    const std::string at = "test.txt(7): ";
    const std::string tooSmall = "nbpolymax trop petit";
    struct Row {
        const char* type;
        const char* params;
        // Per value: empty when the object loads and draws, else the whole text of the
        // refusal; caption is the refusal's caption (the same for every value of a row).
        std::string outcome[kValues];
        const char* caption;
    };
    const Row rows[] = {
        // +inf and 1e9 give huge subdivision or bevel counts: the mesh runs out of room.
        {"Sph",
         "c1 = V, c2 = V, c3 = V, c4 = V, c5 = V, c6 = V, init = V, stop = V, bevel = V",
         {"", tooSmall, "", tooSmall, "", ""},
         kDefaultErrorCaption},
        {"Sph",
         "c1 = 1, c2 = 0.5, c3 = 0.5, c4 = 0.5, c5 = 0.5, c6 = 0.5, init = 1, stop = 0, bevel = V",
         {"", tooSmall, "", tooSmall, "", ""},
         kDefaultErrorCaption},
        // nbx saturates at 2^31 - 1 or is 1e9, times Nby 3 cases.
        {"Plaque",
         "dir = 0, nbx = V, Nby = 3, posx = V, posy = 0, posz = 0, t1 = V, t2 = 1, bevel = 0, typecoeff = 3",
         {"", "Plaque: nombre de cases 6442450941 hors limites (0 a 262144)", "",
          "Plaque: nombre de cases 3000000000 hors limites (0 a 262144)", "", ""},
         kDefaultErrorCaption},
        {"Plaque",
         "dir = 1, nbx = 2, Nby = 2, posx = 0, posy = 0, posz = 0, t1 = 1, t2 = 1, bevel = V",
         {"", "Plaque: nombre de sommets 51539607537 hors limites (0 a 262144)", "",
          "Plaque: nombre de sommets 24000000009 hors limites (0 a 262144)", "", ""},
         kDefaultErrorCaption},
        {"_Sphere",
         "taillex = V, tailley = 1, taillez = 1, posx = 0, posy = 0, posz = 0, nbh = V, rayon = V, "
         "validemorph = 1, Morph = mv",
         {"", "Sphere: nombre de sommets 9223372034707292160 hors limites (0 a 262144)", "",
          "Sphere: nombre de sommets 2000000003000000001 hors limites (0 a 262144)", "", ""},
         kDefaultErrorCaption},
        // Only the morphing Mvt takes the values (at 1e9 the sphere covers the whole frame).
        {"_Sphere",
         "taillex = 1, tailley = 1, taillez = 1, posx = 0, posy = 0, posz = 0, nbh = 4, rayon = 1, "
         "validemorph = 1, Morph = mv",
         {"", "", "", "", "", ""},
         kDefaultErrorCaption},
        {"__Spherebis",
         "taillex = 1, tailley = 1, taillez = 1, posx = 0, posy = 0, posz = 0, nbh = 3, rayon = 1, "
         "validemorph = 0, nbobj = V, ecart = V",
         {"", "Spherebis: nbobj 2147483647 hors limites (0 a 64)", "",
          "Spherebis: nbobj 1000000000 hors limites (0 a 64)", "", ""},
         kDefaultErrorCaption},
        // validemorph takes the values too; none of them is exactly 1, so morphing stays off.
        {"_Cubebis",
         "taillex = V, tailley = 1, taillez = 1, nbobj = V, posx = 0, posy = 0, posz = 0, ecart = V, "
         "validemorph = V",
         {"", "Cubebis: nbobj 2147483647 hors limites (0 a 64)", "",
          "Cubebis: nbobj 1000000000 hors limites (0 a 64)", "", ""},
         kDefaultErrorCaption},
        // Modes outside 0..4 are refused naming the object, at its script line.
        {"Metaball",
         "mode = V",
         {"", at + "o: mode 2147483647", at + "o: mode -2147483648", at + "o: mode 1000000000",
          at + "o: mode -1000000000", ""},
         "Mode de Metaball inconnu (0 a 4)"},
    };
    const wPixel32 marker(7, 77, 177, 250);
    constexpr int kMargin = 3;
    for (const Row& row : rows)
        for (int i = 0; i < kValues; ++i) {
            const char* v = values[i];
            std::string params = row.params;
            for (size_t at = params.find('V'); at != std::string::npos; at = params.find('V', at + 1)) {
                params.replace(at, 1, v);
            }
            SCOPED_TRACE(std::string(row.type) + " " + params);
            std::vector<std::string> objects = OneObject(row.type, params);
            // Both sides drawn in a colour, so that whatever the object covers is written.
            objects[2] = "rendu r { type = poly, typerendu = flat, color = c, FaceVisible = FaceVisibleIntExt }";
            objects.insert(objects.begin(), "Color c { val = rgb(200;100;50) }");
            objects.insert(objects.begin(), "Mvt mv { rx = 0, ry = " + std::string(v) + ", rz = 0, tx = " + v +
                                                ", ty = 0, tz = " + v + ", sx = 1, sy = 1, sz = 1 }");
            wSurface32 backing(0, 0);
            const wFatalReport r = [&]() -> wFatalReport {
                ScopedFatalCatcher catcher;
                try {
                    Script s(objects);
                    backing = wSurface32(s.frame.width + 2 * kMargin, s.frame.height + 2 * kMargin);
                    backing.Clear(marker);
                    s.frame = wSurface32::Window(backing, kMargin, kMargin, kMargin + s.frame.width,
                                                 kMargin + s.frame.height);
                    s.Frame(1);
                    s.Frame(2);
                } catch (const wFatalError& e) {
                    return e.report;
                }
                return {"", "", false};
            }();
            EXPECT_EQ(r.text, row.outcome[i]);
            if (!row.outcome[i].empty()) {
                EXPECT_EQ(r.caption, row.caption);
            }
            EXPECT_EQ(ChangedInMargin(backing, kMargin, marker), 0);
        }
}

}  // namespace
