// The 3D script objects: Object3d, rendu and Scene3d loaded from script text and drawn into
// the frame, their keywords, and every fatal error they raise.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FatalCatcher.h"
#include "ScriptTestSupport.h"
#include "engine3d/RenduListPoly.h"
#include "script/Factory.h"
#include "script/objects/Surface32Object.h"
#include "script/objects3d/Object3d.h"
#include "script/objects3d/Rendu.h"
#include "script/objects3d/Scene3d.h"

using scripttest::LoadFails;
using Script = scripttest::OnePartScript;

namespace {

// Screen coordinates sx and sy are compared against whole pixels times this, so one pixel is 1 <<
// 16 in those fixed-point values; for example, the centre column 256 is 256 * kPx.
constexpr int32_t kPx = 1 << 16;

// A Mvt of nine constants (a constant Number cannot start with a minus sign: negative ones
// are written as expressions).
std::string Mvt(const std::string& name, float rx, float ry, float rz, float tx, float ty, float tz, float s = 1) {
    // std::to_string writes six decimals, so -4 becomes "equ(4.000000 neg)" and 0.5 becomes
    // "0.500000"; zero is not negative and stays a plain constant.
    auto f = [](float v) { return v < 0 ? "equ(" + std::to_string(-v) + " neg)" : std::to_string(v); };
    // The single scale s goes to sx, sy and sz alike, so s = 0 makes the whole Mvt degenerate,
    // which is how the singular camera below is built.
    return "Mvt " + name + " { rx = " + f(rx) + ", ry = " + f(ry) + ", rz = " + f(rz) + ", tx = " + f(tx) +
           ", ty = " + f(ty) + ", tz = " + f(tz) + ", sx = " + f(s) + ", sy = " + f(s) + ", sz = " + f(s) + " }";
}

// The Test square, flat, seen by a camera at (0.5, 0.5, -4) with zoom 100 on the frame's
// default centre (256, 128): its corners project to x = 256 -+ 12.5, y = 128 -+ 12.5, so it
// covers rows 116 to 140 and columns 243 to 267 (row rule and truncated span ends).
std::vector<std::string> SquareScene(const std::string& sceneExtra = "", const std::string& renduExtra = "") {
    // The order is cam, place, rendu, Object3d, Scene3d. Tests that insert one object at the front
    // then reach the camera as objects[1] and the rendu as objects[3]. Both extras go inside the
    // closing brace, so each must begin with ", ".
    return {Mvt("cam", 0, 0, 0, 0.5f, 0.5f, -4), Mvt("place", 0, 0, 0, 0, 0, 0),
            "rendu r { type = poly, typerendu = flat" + renduExtra + " }",
            "Object3d sq { Mvt = place, type = Test, r0 = r }",
            "Scene3d s { Mvt = cam, Zoom = 100, obj = sq" + sceneExtra + " }"};
}

// The expected flat colours of the Test square's two triangles. kBack is transparent black, used
// to clear the frame so that every pixel left untouched can be told apart from a painted one.
const wPixel32 kFirst(0, 50, 100), kSecond(128, 128, 128), kBack(0, 0, 0, 0);

// The three keywords must each have a factory row with a maker. Of the objects built from them,
// rendu and Object3d count as params, while the Scene3d does not.
TEST(Objects3d, FactoryMakesTheThreeTypes) {
    for (const char* word : {"Object3d", "rendu", "Scene3d"}) {
        const wFactoryRow* row = FindFactoryRow(word);
        ASSERT_NE(row, nullptr) << word;
        EXPECT_NE(row->make, nullptr) << word;
    }
    Script s(SquareScene());
    EXPECT_EQ(s.Param<wRendu>("r")->GetType(), TypeParamRendu);
    EXPECT_EQ(s.Param<wObject3d>("sq")->GetType(), TypeParamObject3d);
    EXPECT_TRUE(s.Param<wRendu>("r")->IsParam());
    EXPECT_FALSE(s.Object("s")->IsParam());
}

// The scan covers the whole 512 by 256 frame, the size whose halves give the default centre (256,
// 128).
TEST(Objects3d, TheTestSquareIsDrawnWhereItsCornersProjectByHand) {
    Script s(SquareScene());
    s.frame.Clear(kBack);
    s.Frame(1);
    int first = 0, second = 0;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 512; ++x) {
            const wPixel32 p = s.frame.At(x, y);
            // Both ends are inclusive: rows 116 to 140 and columns 243 to 267 make 25 by 25
            // pixels, the 625 checked after the scan.
            const bool inside = y >= 116 && y <= 140 && x >= 243 && x <= 267;
            if (!inside) {
                ASSERT_EQ(p, kBack) << x << "," << y;
                continue;
            }
            // Only the two triangle colours may appear inside the square, and every pixel outside
            // it must stay kBack.
            ASSERT_TRUE(p == kFirst || p == kSecond) << x << "," << y;
            first += p == kFirst;
            second += p == kSecond;
        }
    }
    EXPECT_EQ(first + second, 25 * 25);
    // These two pixels lie on either side of the square's diagonal, so each triangle must own its
    // corner.
    EXPECT_EQ(s.frame.At(245, 118), kFirst);   // top left: the first triangle
    EXPECT_EQ(s.frame.At(265, 138), kSecond);  // bottom right: the second
}

// The same square with typerendu gouraud must match the flat frame pixel for pixel, background
// included.
TEST(Objects3d, GouraudFillsLikeFlat) {
    Script flat(SquareScene());
    Script gouraud({Mvt("cam", 0, 0, 0, 0.5f, 0.5f, -4), Mvt("place", 0, 0, 0, 0, 0, 0),
                    "rendu r { type = poly, typerendu = gouraud }", "Object3d sq { Mvt = place, type = Test, r0 = r }",
                    "Scene3d s { Mvt = cam, Zoom = 100, obj = sq }"});
    flat.frame.Clear(kBack);
    gouraud.frame.Clear(kBack);
    flat.Frame(1);
    gouraud.Frame(1);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 512; ++x) ASSERT_EQ(flat.frame.At(x, y), gouraud.frame.At(x, y)) << x << "," << y;
}

TEST(Objects3d, AChildMovesWithItsParent) {
    // The child's world is the parent's world times its own local placement: a child at
    // (0.25, 0, 0) under a parent at (-0.5, 0.125, 1) draws like one object at (-0.25, 0.125, 1).
    Script nested({Mvt("cam", 0, 0, 0, 0.5f, 0.5f, -4), Mvt("pm", 0, 0, 0, -0.5f, 0.125f, 1), Mvt("cm", 0, 0, 0, 0.25f, 0, 0),
                   "rendu r { type = poly, typerendu = flat }", "Object3d p { Mvt = pm, type = Null }",
                   "Object3d c { Mvt = cm, type = Test, r0 = r, pere = p }", "Scene3d s { Mvt = cam, Zoom = 100, obj = p }"});
    Script single({Mvt("cam", 0, 0, 0, 0.5f, 0.5f, -4), Mvt("m", 0, 0, 0, -0.25f, 0.125f, 1),
                   "rendu r { type = poly, typerendu = flat }", "Object3d c { Mvt = m, type = Test, r0 = r }",
                   "Scene3d s { Mvt = cam, Zoom = 100, obj = c }"});
    nested.frame.Clear(kBack);
    single.frame.Clear(kBack);
    nested.Frame(1);
    single.Frame(1);
    int painted = 0;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 512; ++x) {
            ASSERT_EQ(nested.frame.At(x, y), single.frame.At(x, y)) << x << "," << y;
            painted += !(nested.frame.At(x, y) == kBack);
        }
    }
    // The camera at z = -4 and the object at z = 1 put the square at depth 5. Zoom 100 divided by
    // 5 gives 20 pixels a side, so 400 pixels differ from kBack.
    EXPECT_EQ(painted, 20 * 20);  // a square of 1 at depth 5: 20 pixels a side
    // Rotated parent: the child's corner (0, 0) sits at the parent's rotation of (0.25, 0, 0).
    Script turned({Mvt("cam", 0, 0, 0, 0, 0, -4), Mvt("pm", 0, 0, 1.5707964f, 0, 0, 0), Mvt("cm", 0, 0, 0, 0.25f, 0, 0),
                   "rendu r { type = poly, typerendu = flat }", "Object3d p { Mvt = pm, type = Null }",
                   "Object3d c { Mvt = cm, type = Test, r0 = r, pere = p }", "Scene3d s { Mvt = cam, Zoom = 100, obj = p }"});
    turned.Frame(1);
    // After a frame, the rendu's list holds the mesh it was fed, and vertex 0 is the Test square's
    // corner (0, 0).
    const w3dVertex& corner = turned.Param<wRendu>("r")->List()->mesh.vertices[0];
    EXPECT_NEAR(corner.cam.x, 0.0f, 1e-5f);
    EXPECT_NEAR(corner.cam.y, 0.25f, 1e-5f);
    EXPECT_NEAR(corner.cam.z, 4.0f, 1e-5f);
}

// With Zoom 0, every vertex projects exactly onto the centre (256, 128), so all triangles collapse
// and no pixel is painted.
TEST(Objects3d, ZoomZeroProjectsEveryVertexOntoTheCentre) {
    Script s(SquareScene());
    Script z({Mvt("cam", 0, 0, 0, 0.5f, 0.5f, -4), Mvt("place", 0, 0, 0, 0, 0, 0), "rendu r { type = poly, typerendu = flat }",
              "Object3d sq { Mvt = place, type = Test, r0 = r }", "Scene3d s { Mvt = cam, Zoom = 0, obj = sq }"});
    z.frame.Clear(kBack);
    z.Frame(1);
    const w3dMeshPoly& mesh = z.Param<wRendu>("r")->List()->mesh;
    ASSERT_EQ(mesh.nbpt, 4);  // the Test square's four corners
    for (int i = 0; i < mesh.nbpt; ++i) {
        EXPECT_EQ(mesh.vertices[i].sx, 256 * kPx);
        EXPECT_EQ(mesh.vertices[i].sy, 128 * kPx);
    }
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 512; ++x) ASSERT_EQ(z.frame.At(x, y), kBack);
}

// The three cases are these. A 640 by 480 destination gives its half, (320, 240). No dest gives
// the frame's half, (256, 128). Explicit x = 10.9 and y = -3.5 give 10 and -3, truncated toward
// zero.
TEST(Objects3d, TheCentreDefaultsToHalfTheDestinationOrFollowsXAndY) {
    struct {
        std::string extra;
        int cx, cy;
    } cases[] = {{", dest = big", 320, 240}, {"", 256, 128}, {", x = 10.9, y = equ(3.5 neg)", 10, -3}};
    for (const auto& c : cases) {
        std::vector<std::string> objects = SquareScene(c.extra);
        // The Surface32 goes first so that "dest = big" can name it. This shifts the list by one,
        // so the camera is now objects[1].
        objects.insert(objects.begin(), "Surface32 big { val = taille(640;480) }");
        // The camera on the square's corner (0, 0): that corner is on the optical axis.
        objects[1] = Mvt("cam", 0, 0, 0, 0, 0, -4);
        Script s(objects);
        s.Frame(1);
        const w3dVertex& corner = s.Param<wRendu>("r")->List()->mesh.vertices[0];
        // The corner sits on the optical axis, so its projection is exactly the centre, in fixed
        // point.
        EXPECT_EQ(corner.sx, c.cx * kPx) << c.extra;
        EXPECT_EQ(corner.sy, c.cy * kPx) << c.extra;
    }
}

// Two squares over the same pixels, the first nearer; "tri" sorts them by depth.
std::vector<std::string> TwoSquares(bool sorted) {
    // The indices are 0 cam, 1 nearm, 2 farm, 3 red, 4 blue, 5 rn, 6 rf, 7 root, 8 nearsq, 9
    // farsq, 10 scene. The far square is scaled by 2 to span -0.5 to 1.5 at depth 8. Like the near
    // square (0 to 1 at depth 4), it therefore covers 25 pixels around (256, 128).
    return {Mvt("cam", 0, 0, 0, 0.5f, 0.5f, -4), Mvt("nearm", 0, 0, 0, 0, 0, 0), Mvt("farm", 0, 0, 0, -0.5f, -0.5f, 4, 2),
            "Color red { val = rgb(255;0;0) }", "Color blue { val = rgb(0;0;255) }",
            "rendu rn { type = poly, typerendu = flat, color = red }",
            "rendu rf { type = poly, typerendu = flat, color = blue }", "Object3d root { Mvt = nearm, type = Null }",
            "Object3d nearsq { Mvt = nearm, type = Test, r0 = rn, pere = root }",
            "Object3d farsq { Mvt = farm, type = Test, r0 = rf, pere = root }",
            std::string("Scene3d s { Mvt = cam, Zoom = 100, obj = root") + (sorted ? ", tri = 1 }" : " }")};
}

TEST(Objects3d, PaintingOrderWithAndWithoutTri) {
    Script sorted(TwoSquares(true));
    sorted.Frame(1);
    EXPECT_EQ(sorted.frame.At(256, 128), wPixel32(255, 0, 0));  // nearest on top
    // Without "tri" the last triangle queued is painted first: the far square, visited last,
    // ends up underneath here too.
    Script unsorted(TwoSquares(false));
    unsorted.Frame(1);
    EXPECT_EQ(unsorted.frame.At(256, 128), wPixel32(255, 0, 0));
    // Visited in the other order, the unsorted far square is painted last, on top.
    std::vector<std::string> swapped = TwoSquares(false);
    // Swapping the two children makes farsq the first child declared under root, which reverses
    // the order in which the unsorted scene visits them.
    std::swap(swapped[8], swapped[9]);
    Script other(swapped);
    other.Frame(1);
    EXPECT_EQ(other.frame.At(256, 128), wPixel32(0, 0, 255));
    std::vector<std::string> swappedSorted = TwoSquares(true);
    std::swap(swappedSorted[8], swappedSorted[9]);
    Script otherSorted(swappedSorted);
    otherSorted.Frame(1);
    // With tri, the order of the children no longer matters: the nearer red square wins either
    // way.
    EXPECT_EQ(otherSorted.frame.At(256, 128), wPixel32(255, 0, 0));
}

// MatchType matches keywords as case-insensitive prefixes of the value, and the last keyword that
// matches is returned. So "_Spherebis" gives "_Sphere" but not "__Spherebis", and "Spherebis"
// gives "Sph". A leading space, an empty value or "Plate" match nothing.
TEST(Objects3d, TypeKeywordsArePrefixesAndTheLastMatchMakesTheNode) {
    struct {
        const char* value;
        const char* keyword;
    } cases[] = {
        {"Test", "Test"},       {"testing", "Test"},    {"Null", "Null"},           {"nullnode", "Null"},
        {"Sph", "Sph"},         {"Spherebis", "Sph"},   {"_Sphere", "_Sphere"},     {"__Spherebis", "__Spherebis"},
        {"_Spherebis", "_Sphere"}, {"Cubes", "Cube"},   {"_Cubebis", "_Cubebis"},   {"Plaque2", "Plaque"},
        {"metaballs", "Metaball"}, {"Plate", nullptr},  {"", nullptr},              {" Test", nullptr},
    };
    for (const auto& c : cases) {
        const char* got = wObject3d::MatchType(c.value);
        if (!c.keyword) {
            EXPECT_EQ(got, nullptr) << c.value;
        } else {
            ASSERT_NE(got, nullptr) << c.value;
            EXPECT_STREQ(got, c.keyword) << c.value;
        }
    }
    // "Spherebis" without the underscores makes the "Sph" node, which asks for its "c1".
    const wFatalReport r = LoadFails({Mvt("m", 0, 0, 0, 0, 0, 0), "rendu r { type = poly }",
                                      "Object3d o { Mvt = m, type = Spherebis, r0 = r }"});
    // Loading stops on the first Sph parameter missing, and the report names it.
    EXPECT_NE(r.text.find("c1"), std::string::npos) << r.text;
    EXPECT_EQ(r.caption, "Le param\xe8tre manque");
}

// Keyword values are read without regard to case ("POLY", "rotate"). Each checked field below
// holds the index that its keyword selects.
TEST(Objects3d, RenduKeywordsSetTheRenderList) {
    Script s({"Color c { val = rgb(1;2;3) }", Mvt("mm", 0, 0, 0, 5, 0, 0), "Surface32 tex { val = taille(256;256) }",
              "rendu a { type = polygones, typerendu = flatadds, CalcNormal = PolyAlways, TransformNormal = PolyPoint, "
              "Normalize = Always, DeformPos = Scale, scale = 0.5, color = c, CalcColor = NormalAlways, TypeColor = PolyPoint, "
              "map1 = EnvMapAlways, map2 = TriFirst, FaceVisible = FaceVisibleIntExt, filaire = 1 }",
              "rendu b { type = POLY, typerendu = textureadds, tex1 = tex, DeformPos = rotate, matrice = mm, "
              "FaceVisible = FaceVisibleInt, map1 = SphericFirst }",
              "rendu c2 { type = poly, typerendu = multiAddsAdds, tex1 = tex, tex2 = tex, FaceVisible = nothing }",
              "rendu d { type = points }"});
    s.Frame(1);
    const w3dRenduListPoly& a = *s.Param<wRendu>("a")->List();
    EXPECT_EQ(a.typerendu, 3);
    EXPECT_EQ(a.calcNormal, 4);
    EXPECT_EQ(a.transformNormal, 3);
    EXPECT_EQ(a.normalize, 2);
    EXPECT_EQ(a.deformPos, 3);
    EXPECT_FLOAT_EQ(a.scale, 0.5f);
    // Naming a color switches the list to one uniform colour, copied from the Color's value.
    EXPECT_TRUE(a.uniformColour);
    EXPECT_EQ(a.colour, wPixel32(1, 2, 3));
    EXPECT_EQ(a.calcColor, 2);
    EXPECT_EQ(a.typeColor, 3);
    EXPECT_EQ(a.map1, 4);
    EXPECT_EQ(a.map2, 3);
    EXPECT_EQ(a.faceVisible, 2);
    EXPECT_TRUE(a.wireOverlay);
    EXPECT_EQ(a.name, "a");
    const w3dRenduListPoly& b = *s.Param<wRendu>("b")->List();
    EXPECT_EQ(b.typerendu, 6);
    EXPECT_EQ(b.texture1, &s.Param<wSurface32Object>("tex")->picture);
    EXPECT_EQ(b.deformPos, 4);
    // m[0][3] is the translation column of the matrix, here the tx = 5 of mm.
    EXPECT_FLOAT_EQ(b.deformMatrix.m[0][3], 5.0f);  // the matrice Mvt, copied by Run
    EXPECT_EQ(b.faceVisible, 1);
    EXPECT_EQ(b.map1, 2);
    EXPECT_FALSE(b.wireOverlay);
    const w3dRenduListPoly& c = *s.Param<wRendu>("c2")->List();
    EXPECT_EQ(c.typerendu, 9);
    EXPECT_EQ(c.faceVisible, 0);  // no keyword: the default stays
    // A rendu of type "points" builds no polygon list, so List() returns null.
    EXPECT_EQ(s.Param<wRendu>("d")->List(), nullptr);
}

// f = t - 10 and k = t / 100 change with time. At t = 5, f is -5 and the wire overlay is off, with
// scale 0.05. At t = 12, f is 2 and the overlay is on, with scale 0.12. This shows both are
// re-read on each frame, not only at load.
TEST(Objects3d, FilaireAndScaleFollowTheirNumbersEveryFrame) {
    Script s({"Number f { val = equ(t 10 -) }", "Number k { val = equ(t 100 /) }",
              "rendu a { type = poly, typerendu = flat, DeformPos = Scale, scale = k, filaire = f }"});
    const w3dRenduListPoly& a = *s.Param<wRendu>("a")->List();
    s.Frame(5);
    EXPECT_FALSE(a.wireOverlay);
    EXPECT_FLOAT_EQ(a.scale, 0.05f);
    s.Frame(12);
    EXPECT_TRUE(a.wireOverlay);
    EXPECT_FLOAT_EQ(a.scale, 0.12f);
}

TEST(Objects3d, TexturedSquareShowsItsTexture) {
    std::vector<std::string> objects = SquareScene("", ", tex1 = tex");
    objects.insert(objects.begin(), "Surface32 tex { val = taille(256;256) }");
    // After the insert, objects[3] is the rendu. It is replaced whole, because "typerendu = flat"
    // from SquareScene would otherwise stay.
    objects[3] = "rendu r { type = poly, typerendu = texture, tex1 = tex }";
    Script s(objects);
    wSurface32& tex = s.Param<wSurface32Object>("tex")->picture;
    // A texture of one colour makes the centre pixel's expected value independent of which texel
    // is sampled. Column 200 lies outside the square's columns 243 to 267.
    tex.Clear(wPixel32(9, 99, 199));
    s.frame.Clear(kBack);
    s.Frame(1);
    EXPECT_EQ(s.frame.At(256, 128), wPixel32(9, 99, 199));
    EXPECT_EQ(s.frame.At(200, 128), kBack);
}

// Every fatal error of the three objects, with the name of the faulty object in its report.
TEST(Objects3d, FatalErrorsNameTheObjectAndTheFault) {
    const std::string m = Mvt("m", 0, 0, 0, 0, 0, 0);
    struct {
        std::vector<std::string> objects;
        const char* textPart;
        const char* caption;
    } cases[] = {
        {{m, "rendu r { typerendu = flat }"}, "r", "Type de l'objet3d non specifie"},
        {{m, "rendu r { type = poly }", "Object3d o { Mvt = m, r0 = r }"}, "o", "Type de l'objet3d non specifie"},
        {{m, "rendu r { type = lines }", "Object3d o { Mvt = m, type = Test, r0 = r }"}, "o",
         "rendu de type non polygone pour un objet polygone"},
        {{m, "Object3d o { Mvt = m, type = Test }"}, "r0", "Le param\xe8tre manque"},
        {{"rendu r { type = poly, typerendu = textureadds }"}, "tex1", "Le param\xe8tre manque"},
        {{"Surface32 tex { val = taille(256;256) }", "rendu r { type = poly, typerendu = multiAddsAdds, tex1 = tex }"}, "tex2",
         "Le param\xe8tre manque"},
        {{"Surface32 tex { val = taille(256;128) }", "rendu r { type = poly, typerendu = texture, tex1 = tex }"}, "r",
         "Texture must be 256*256"},
        {{"Surface32 tex { val = taille(256;256) }", "Surface32 u { val = taille(512;256) }",
          "rendu r { type = poly, typerendu = multiAddsAdds, tex1 = tex, tex2 = u }"},
         "r", "Texture2 must be 256*256"},
        {{"Surface32 tex { val = window, mere = default, x1 = 0, y1 = 0, x2 = 256, y2 = 256 }",
          "rendu r { type = poly, typerendu = texture, tex1 = tex }"},
         "r", "Texture must be 256*256"},  // a window of the 512-pixel frame: pitch 512
        {{"rendu r { type = poly, CalcColor = NormalAlways }"}, "r", "TypeColor manquant"},
        {{"rendu r { type = poly, TypeColor = Poly }"}, "r", "CalcColor manquant"},
        {{"rendu r { type = poly, DeformPos = Scale }"}, "scale", "Le param\xe8tre manque"},
        {{"rendu r { type = poly, DeformPos = rotate, matrice = nothing }"}, "cr\xe9" "ation du parametre failed",
         kDefaultErrorCaption},
        {{m, "Object3d o { Mvt = m, type = Plate }", "Scene3d s { Mvt = m, Zoom = 1, obj = o }"}, "o: type \"Plate\"",
         "Type de l'objet3d inconnu"},
        {{m, "Object3d p { Mvt = m, type = nothing }", "Object3d c { Mvt = m, type = Null, pere = p }"}, "p: type",
         "Type de l'objet3d inconnu"},
        {{m, "Scene3d s { Mvt = m, Zoom = 1 }"}, "obj", "Le param\xe8tre manque"},
        {{m, "Object3d o { Mvt = m, type = Null }", "Scene3d s { Mvt = m, obj = o }"}, "Zoom", "Le param\xe8tre manque"},
        {{"Object3d o { Mvt = nothing, type = Null }"}, "cr\xe9" "ation du parametre failed", kDefaultErrorCaption},
        {{m, "Number n { val = 1 }", "Object3d o { Mvt = m, type = Null, pere = n }"}, "n", "L'objet n'est pas du bon type"},
    };
    for (const auto& c : cases) {
        // Each case must fail at load. The report's caption must match exactly, and its text must
        // contain the faulty object's name or the missing field.
        const wFatalReport r = LoadFails(c.objects);
        EXPECT_EQ(r.caption, c.caption) << c.objects.back();
        EXPECT_NE(r.text.find(c.textPart), std::string::npos) << r.text;
        // rfind with position 0 is a starts-with test: the text must begin with the script
        // location "test.txt(".
        EXPECT_EQ(r.text.rfind("test.txt(", 0), 0u) << r.text;  // the script line
    }
}

// An Object3d whose type matches no keyword neither stops the load nor the frame here. The unused
// o is left with no node.
TEST(Objects3d, AnObjectOfUnknownTypeIsHarmlessUntilUsed) {
    Script s({Mvt("m", 0, 0, 0, 0, 0, 0), "Object3d o { Mvt = m, type = Plate }", "Object3d p { Mvt = m, type = Null }",
              "Object3d c { Mvt = m, type = Plate, pere = p }", "Scene3d s { Mvt = m, Zoom = 1, obj = p }"});
    s.Frame(1);
    EXPECT_EQ(s.Param<wObject3d>("o")->node, nullptr);
}

TEST(Objects3d, ASingularCameraStopsTheFrameNamingTheScene) {
    // The camera Mvt has scale 0, so its matrix cannot be inverted. The fatal error is raised
    // while drawing, not at load, and its text is just the scene's name.
    Script s({Mvt("m", 0, 0, 0, 0, 0, 0), Mvt("flat", 0.3f, 0, 0, 0, 0, -4, 0), "Object3d o { Mvt = m, type = Null }",
              "Scene3d s { Mvt = flat, Zoom = 1, obj = o }"});
    const wFatalReport r = CatchFatal([&] { s.Frame(1); });
    EXPECT_EQ(r.text, "s");
    EXPECT_EQ(r.caption, "matrice non inversable");
}

// Values that are not numbers or not finite in every field of either Mvt: the frame is
// drawn without writing outside the picture (a marker margin around the frame's window) or
// reading outside a texture (the sanitizer builds check that). Only a camera scale of 0
// stops the frame: its matrix is singular. Not-a-number and infinite scales give a matrix
// whose determinant is not 0 (it is not a number or infinite), and a scale of 0 on the
// object is no camera matter.
TEST(Objects3d, NotANumberAndInfinityInTheMotionsDrawNothingWrong) {
    // The bad values are 1e39, minus one over zero, zero over zero, zero, 1e30 and -7. Each is put
    // in one field at a time, of either Mvt.
    const char* values[] = {"1e39", "equ(1 0 / neg)", "equ(0 0 /)", "0", "1e30", "equ(7 neg)"};
    const char* names[9] = {"rx", "ry", "rz", "tx", "ty", "tz", "sx", "sy", "sz"};
    const wPixel32 marker(7, 77, 177, 250);
    constexpr int kMargin = 3;
    for (const char* bad : values) {
        for (int onCamera = 0; onCamera < 2; ++onCamera) {
            for (int slot = 0; slot < 9; ++slot) {
                SCOPED_TRACE(std::string(onCamera ? "cam " : "om ") + names[slot] + " = " + bad);
                // The object is slightly rotated, so its faces are not aligned with the axes.
                std::string cam = Mvt("cam", 0, 0, 0, 0.5f, 0.5f, -4), obj = Mvt("om", 0.2f, 0.1f, 0, 0, 0, 0);
                std::string& target = onCamera ? cam : obj;
                // The replacement runs from "name = " up to the next comma. For sz, the last
                // field, it runs up to " }" instead.
                const size_t at = target.find(std::string(names[slot]) + " = ");
                ASSERT_NE(at, std::string::npos);
                const size_t comma = target.find(',', at);
                const size_t end = comma == std::string::npos ? target.find(" }", at) : comma;
                target.replace(at, end - at, std::string(names[slot]) + " = " + bad);
                Script s({cam, obj, "Surface32 tex { val = taille(256;256) }",
                          "rendu r { type = poly, typerendu = texture, tex1 = tex, FaceVisible = FaceVisibleIntExt, "
                          "filaire = 1 }",
                          "Object3d o { Mvt = om, type = Test, r0 = r }",
                          "Scene3d s { Mvt = cam, Zoom = 100, obj = o, tri = 1 }"});
                // The backing is 3 pixels larger on every side and filled with the marker. The
                // frame then becomes a window into it, so any write past an edge lands on marker
                // pixels.
                wSurface32 backing(s.frame.width + 2 * kMargin, s.frame.height + 2 * kMargin);
                backing.Clear(marker);
                s.frame = wSurface32::Window(backing, kMargin, kMargin, kMargin + s.frame.width,
                                             kMargin + s.frame.height);
                // Only a zero scale on the camera (slots 6 to 8 are sx, sy, sz) is expected to
                // stop the frame.
                const bool singular = onCamera && slot >= 6 && std::string(bad) == "0";
                if (singular) {
                    const wFatalReport r = CatchFatal([&] { s.Frame(1); });
                    EXPECT_EQ(r.text, "s");
                    EXPECT_EQ(r.caption, "matrice non inversable");
                } else {
                    // With the catcher in scope, a fatal error during either frame is caught below
                    // as a wFatalError and reported as a test failure, and the loop goes on.
                    ScopedFatalCatcher catcher;
                    try {
                        s.Frame(1);
                        // A second frame runs on whatever state the first one left behind.
                        s.Frame(2);
                    } catch (const wFatalError& e) {
                        ADD_FAILURE() << "fatal error: " << e.report.text << " | " << e.report.caption;
                    }
                }
                // ChangedInMargin counts margin pixels that differ from the marker. It must be
                // zero after both branches, the singular one included.
                EXPECT_EQ(ChangedInMargin(backing, kMargin, marker), 0);
            }
        }
    }
}

}  // namespace
