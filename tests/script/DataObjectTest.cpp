/*
 * Tests the script's data objects (Number, Surface32, Surface8, Spline2d, Mvt, Text, Grille) and
 * the EffetGrille effect by building a script of one part from object lines, loading it with
 * LoadScriptText and running frames at chosen music positions. Values are read back as the part's
 * parameters, looked up by name. Load errors are captured by CatchFatal as fatal reports, and
 * their caption or text is compared exactly with the script's French messages. Spline, path and
 * movement data come from small files written to the working directory before the script loads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "FatalCatcher.h"
#include "ScriptTestSupport.h"
#include "gfx2d/Grid.h"
#include "script/DemoScript.h"
#include "script/EffetGrille.h"
#include "script/GrilleObject.h"
#include "script/MvtObject.h"
#include "script/NumberObject.h"
#include "script/Partie.h"
#include "script/Spline2dObject.h"
#include "script/SplineEditorEntry.h"
#include "script/Surface32Object.h"
#include "script/Surface8Object.h"
#include "script/TextObject.h"
#include "shell/Input.h"

using scripttest::LoadScriptText;

namespace {

// posrow(1;0) is reached at time 64 (see the event test), so posrow(64;0) lies far beyond every
// time these tests run.
const char* kWindow = "[posrow(0;0) | posrow(64;0)] ";

void WriteFile(const std::string& name, const std::string& text) {
    // Binary mode writes the text byte for byte with bare \n line ends; the temporary stream
    // flushes when it is destroyed at the end of the statement.
    std::ofstream(name, std::ios::binary) << text;
}

// A script of one part made of the given object lines (each gets the window above).
struct Script {
    explicit Script(const std::vector<std::string>& objects) {
        std::string text = "partie(posrow(0;0))\n";
        for (const std::string& o : objects) text += kWindow + o + "\n";
        EXPECT_TRUE(LoadScriptText(script, text));
    }
    template <class T>
    T* Param(const char* name) {
        return static_cast<T*>(script.Parts()[0]->FindParam(name));
    }
    wDemoObject* Object(const std::string& name) {
        for (wDemoObject* o : script.Parts()[0]->Objects())
            if (o->name == name) return o;
        return nullptr;
    }
    // One frame at music position time (rows). The first call runs a frame at 0 first, so
    // that the part starts at 0 and objects' times are music positions.
    void Frame(float time) {
        // started is set before the recursive call; otherwise Frame(0) would recurse forever.
        if (!started) {
            started = true;
            Frame(0.0f);
        }
        // The music position is set before the run so that objects reading it, such as Event, see
        // this frame's time.
        SetPosrow(time);
        script.Run(&frame, time);
    }
    bool started = false;
    wDemoScript script;
    // This frame is the default destination, and the parent named by mere = default in window
    // surfaces.
    wSurface32 frame{512, 256};
};

// Loads a script that must stop with a fatal error.
wFatalReport LoadFails(const std::vector<std::string>& objects) {
    // The Script is built and destroyed inside the lambda, so a fatal error raised during loading
    // is captured by CatchFatal.
    return CatchFatal([&] { Script s(objects); });
}

// Each call builds a fresh script, so nothing carries over from one expression to the next.
float NumberValue(const std::string& val, float time = 0.0f) {
    Script s({"Number n { val = " + val + " }"});
    s.Frame(time);
    return s.Param<wNumberObject>("n")->value;
}

TEST(DataObjectNumber, ConstantsAndExpressions) {
    struct {
        const char* val;
        float time;
        float expected;
    } cases[] = {{"1.5", 0, 1.5f},        {"1e3", 0, 1000},          {"-2", 0, 0},
                 {"equ(2 3 -)", 0, -1},   {"equ(6 3 /)", 0, 2},      {"equ(t)", 7, 7},
                 {"EQU(t abs)", 2.7f, 2}, {"equ(t 2 *", 3, 6},       {"equ(2 neg) junk", 0, -2}};
    // The equ expressions are postfix: "2 3 -" is 2 - 3 = -1. A missing close bracket and trailing
    // words are tolerated, and names match regardless of case. A plain "-2" gives 0, so negative
    // values come from neg.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(NumberValue(c.val, c.time), c.expected) << c.val;

    testing::internal::CaptureStdout();
    // A malformed expression yields eq::kMalformedValue and prints a diagnostic on stdout; an
    // unknown identifier prints its name.
    EXPECT_FLOAT_EQ(NumberValue("equ(sin(t))"), eq::kMalformedValue);  // "sin" alone has no operand
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "caractere inconnu: [3] (\n");
    testing::internal::CaptureStdout();
    NumberValue("equ(t foo *)");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "id inconnu: foo\n");
}

TEST(DataObjectNumber, ConstantValueIsThereBeforeTheFirstRun) {
    Script s({"Number n { val = 2.5 }"});
    // A constant is stored at load time, before any frame runs.
    EXPECT_FLOAT_EQ(s.Param<wNumberObject>("n")->value, 2.5f);
}

TEST(DataObjectNumber, MouseSources) {
    // Input() is global mouse state, so it is restored at the end for later tests. Names match by
    // prefix regardless of case: "mousexyz" still reads x.
    Input().mouse.x = 123;
    Input().mouse.y = 45;
    EXPECT_FLOAT_EQ(NumberValue("MOUSEX"), 123);
    EXPECT_FLOAT_EQ(NumberValue("mousexyz"), 123);
    EXPECT_FLOAT_EQ(NumberValue("mousey", 50), 45);
    Input().mouse = wMouseState();
}

TEST(DataObjectNumber, BezierAndKeyedSplineSources) {
    WriteFile("dobj_path.txt", "0:0:0:0:0:0:0:\n64:100:50:100:50:100:50:\nKalo\n");
    EXPECT_FLOAT_EQ(NumberValue("bezierx(dobj_path.txt)", 32), 53.75f);
    EXPECT_FLOAT_EQ(NumberValue("beziery(dobj_path.txt) ignored", 64), 50);

    WriteFile("dobj_single.txt", "SplineSingle\n2 0 64\n0 0 0 0 0\n0\n64 0 0 0 0\n1\n");
    Script s({"Number n { val = spline(dobj_single.txt) }"});
    wNumberObject* n = s.Param<wNumberObject>("n");
    // The spline source lags by one run. At 32 it shows the value at 0 (0); at 48 it shows the
    // value at 32 (32 / 64 = 0.5); at 50 it shows the value at 48 (0.75).
    s.Frame(32);  // the first call gives 0
    EXPECT_FLOAT_EQ(n->value, 0);
    s.Frame(48);  // then the value of the call before
    EXPECT_FLOAT_EQ(n->value, 0.5f);
    s.Frame(50);
    EXPECT_FLOAT_EQ(n->value, 0.75f);

    std::vector<std::unique_ptr<wEditorSpline>> entries;
    // ScanObjects lists the editable splines: kind 1 here for a one-dimensional spline, kind 3
    // further down for a Mvt.
    s.script.ScanObjects(entries, 10);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->GetKind(), 1);
    EXPECT_EQ(entries[0]->name, "n");
    EXPECT_EQ(static_cast<wEditorSpline1d*>(entries[0].get())->spline->KeyCount(), 2);
}

TEST(DataObjectNumber, SplinexAndSplineyFollowASpline2d) {
    WriteFile("dobj_2d.txt", "Spline2d\n2 0 64\n0 0 0 0 0\n0 100\n64 0 0 0 0\n64 -100\n");
    // PATH finds the object path, regardless of case. Keys run x 0 to 64 and y 100 to -100, so at
    // time 32 x is 32 and y is 0.
    Script s({"Spline2d path { val = dobj_2d.txt }", "Number px { val = splinex(PATH) }",
              "Number py { val = spliney(path) }"});
    s.Frame(32);
    EXPECT_FLOAT_EQ(s.Param<wSpline2dObject>("path")->x, 32);
    EXPECT_FLOAT_EQ(s.Param<wNumberObject>("px")->value, 32);
    EXPECT_FLOAT_EQ(s.Param<wNumberObject>("py")->value, 0);

    EXPECT_EQ(LoadFails({"Number px { val = splinex(nothere) }"}).text, "test.txt(2): l'objet spline x n'existe pas");
    EXPECT_EQ(LoadFails({"Number a { val = 1 }", "Number py { val = spliney(a) }"}).text,
              "test.txt(3): l'objet spline y n'est pas du bon type");
}

TEST(DataObjectNumber, SwitchesOnceOnItsEvent) {
    // n follows its own expression until the event fires. From then on it takes fast's value each
    // frame: 164 at 64, 170 at 70. Objects run in script order, so fast is already updated.
    Script s({"Event top { val = posrow(1;0) }", "Number fast { val = equ(t 100 +) }",
              "Number n { val = equ(t), event = top, num = fast }"});
    wNumberObject* n = s.Param<wNumberObject>("n");
    s.Frame(10);
    EXPECT_FLOAT_EQ(n->value, 10);
    s.Frame(64);  // the event fires: the value of fast, as it stands (fast ran before n)
    EXPECT_FLOAT_EQ(n->value, 164);
    EXPECT_TRUE(n->switched);
    s.Frame(70);
    EXPECT_FLOAT_EQ(n->value, 170);

    // Giving event without num is rejected at load with the missing-parameter caption.
    const wFatalReport r = LoadFails({"Event top { val = posrow(1;0) }", "Number n { val = 1, event = top }"});
    EXPECT_EQ(r.caption, "Le param\xe8tre manque");
    EXPECT_EQ(LoadFails({"Number n { }"}).text, "test.txt(2): valeur du parametre non specifie");
}

TEST(DataObjectSurface, SizesFilesAndErrors) {
    // Spaces around the semicolon are accepted, and a new surface is all zero, transparent black.
    Script s({"Surface32 a { val = taille(320;200) }", "Surface32 b { val = taille(320 ; 200) }",
              "Surface8 c { val = taille(16;8) }"});
    for (const char* n : {"a", "b"}) {
        const wSurface32& p = s.Param<wSurface32Object>(n)->picture;
        EXPECT_EQ(p.width, 320);
        EXPECT_EQ(p.height, 200);
        EXPECT_EQ(p.At(319, 199), wPixel32(0, 0, 0, 0));
    }
    EXPECT_EQ(s.Param<wSurface8Object>("c")->picture.width, 16);

    struct {
        const char* line;
        const char* caption;
    } errors[] = {
        {"Surface32 a { val = taille(320 200) }", "point virgule (;) attendu"},
        {"Surface32 a { val = taille(0;200) }", "taille de surface incorrecte"},
        {"Surface32 a { val = taille(5;-200) }", "taille de surface incorrecte"},
        {"Surface32 a { val = taille(-5;200) }", "point virgule (;) attendu"},  // "-5" is no word
        {"Surface32 a { val = taille(100000;100000) }", "taille de surface incorrecte"},
        {"Surface32 a { val = rond }", "ceci n'est pas un parametre de surface32"},
        {"Surface32 a { }", "valeur du parametre non specifie"},
        {"Surface8 a { val = taille(3 4) }", "point attendu"},
        {"Surface8 a { val = taille(3;0) }", "taille de surface incorrecte"},
        {"Surface8 a { val = carre }", "ceci n'est pas un parametre de surface32"},
    };
    // Surface8 reports its own syntax error for a missing separator, but shares the Surface32
    // message for an unknown source word.
    for (const auto& e : errors) EXPECT_EQ(LoadFails({e.line}).caption, e.caption) << e.line;
}

TEST(DataObjectSurface, FileLoadsFromTheDisk) {
    // QM_TEST_DATA is supplied by the build as the folder of test images.
    std::string path = std::string(QM_TEST_DATA) + "/images/p43_rgb24.tga";
    for (char& c : path)
        if (c == '/') c = '\\';  // file( paths use backslashes
    Script s({"Surface32 a { val = file(" + path + ") }", "Surface8 g { val = file(" + path + ") }"});
    const wSurface32& p = s.Param<wSurface32Object>("a")->picture;
    EXPECT_EQ(p.width, 4);
    EXPECT_EQ(p.height, 3);
    EXPECT_EQ(p.At(0, 0), wPixel32(255, 0, 0));
    // Surface8 loads the same image as one grey byte per pixel; the white pixel is expected as
    // 254.
    EXPECT_EQ(s.Param<wSurface8Object>("g")->picture.Row(0)[3], 254);  // white
}

TEST(DataObjectSurface, WindowFollowsTheFrameAndSetcolorClears) {
    // A window surface has no pixels of its own: it views the region x1..x2, y1..y2 of its parent
    // (here the frame, 256x128), and setcolor = 1 clears that region on every run.
    Script s({"Number w { val = 256 }",
              "Surface32 quarter { val = window, mere = default, x1 = 0, y1 = 0, x2 = w, y2 = 128, setcolor = 1 }"});
    wSurface32Object* q = s.Param<wSurface32Object>("quarter");
    EXPECT_TRUE(q->picture.Empty());  // the frame is not there while loading
    s.frame.Clear(wPixel32(9, 9, 9));
    s.Frame(1);
    EXPECT_EQ(q->picture.width, 256);
    EXPECT_EQ(q->picture.height, 128);
    EXPECT_EQ(q->picture.pixels, s.frame.pixels);
    EXPECT_EQ(s.frame.At(255, 127), wPixel32(0, 0, 0, 0));  // cleared through the window
    EXPECT_EQ(s.frame.At(256, 127), wPixel32(9, 9, 9));
    EXPECT_EQ(s.frame.At(0, 128), wPixel32(9, 9, 9));

    // A width of 600 exceeds the 512-wide parent, so the window becomes empty and nothing is
    // written through it.
    s.Param<wNumberObject>("w")->SetConstant(600);  // past the parent: no pixels, no writes
    s.Frame(2);
    EXPECT_TRUE(q->picture.Empty());
}

TEST(DataObjectOther, TextMvtAndSpline2dErrors) {
    wDemoScript script;
    ASSERT_TRUE(LoadScriptText(script, "partie(posrow(0;0))\n"));
    wListParam list;
    list.Add("font", "|gfx\\fonte");
    // The current part and object must be set before Get, because the new text object is named
    // after the current object and the parameter: "fx" + "font" gives "fxfont".
    SetCurrentPart(script.Parts()[0].get());
    wListParam none;
    auto* effect = scripttest::AddRecordingEffect(script, "fx", 0, 64, none);
    SetCurrentObject(effect);
    auto* text = static_cast<wTextObject*>(list.Get(TypeParamText, "font"));
    EXPECT_EQ(text->text, "|gfx\\fonte");
    EXPECT_EQ(text->name, "fxfont");

    const wFatalReport r = LoadFails({"Mvt m { ry = 1 }"});
    // The text of the missing-parameter error names the first missing channel, rx.
    EXPECT_EQ(r.text, "test.txt(2): rx");
    EXPECT_EQ(r.caption, "Le param\xe8tre manque");
    EXPECT_EQ(LoadFails({"Spline2d s { }"}).text, "test.txt(2): valeur du parametre(nom fichier spline2d) non specifie");
}

TEST(DataObjectOther, MvtFromNumbersAndFromASpline) {
    Script plain({"Mvt m { rx = 1, ry = 2, rz = 3, tx = 4, ty = 5, tz = 6, sx = 7, sy = 8, sz = equ(t) }"});
    plain.Frame(9);
    wMvtObject* m = plain.Param<wMvtObject>("m");
    EXPECT_FALSE(m->spline);
    EXPECT_FLOAT_EQ(m->rz->value, 3);
    EXPECT_FLOAT_EQ(m->sz->value, 9);

    WriteFile("dobj_mvt.txt", "SplineMvt\n2 0 64\n0 0 0 0 0\n1 2 3 4 5 6 7 8 9\n"
                              "64 0 0 0 1\n11 12 13 14 15 16 17 18 19\n");
    Script keyed({"Mvt m { val = dobj_mvt.txt }"});
    wMvtObject* k = keyed.Param<wMvtObject>("m");
    keyed.Frame(32);
    // Channel c is keyed from 1 + c at 0 to 11 + c at 64, so at 32 it is halfway: 6 + c.
    for (int c = 0; c < 9; ++c) EXPECT_FLOAT_EQ(k->numbers[static_cast<size_t>(c)]->value, 6.0f + c) << c;
    std::vector<std::unique_ptr<wEditorSpline>> entries;
    keyed.script.ScanObjects(entries, 0);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->GetKind(), 3);
}

TEST(DataObjectGrille, ModesAndErrors) {
    // Mode names match regardless of case. The expected references show that bo's 3.9 and -7.9 are
    // cut toward zero to 3 and -7.
    Script s({"Grille tw { val = TWIRL, Phase = 3 }", "Grille bo { val = boule, Phase = 60, x = 3.9, y = equ(7.9 neg) }",
              "Grille ro { val = roto, Phase = 5, Etir = 1.5, tx = 10, ty = 20 }",
              "Grille wo { val = wobbler, Phase = 2 }", "Grille so { val = sol, Phase = 1 }",
              "Grille in { val = interf, Phase = 1, Txx = 1, Txy = 2, Tyx = 3, Tyy = 4 }",
              "Grille mo { val = morph, Grille1 = tw, Grille2 = so, Coeff = 1 }", "Grille no { val = None }"});
    s.Frame(0);
    wGrid ref;
    ref.Init(16);
    struct {
        const char* name;
        void (*apply)(wGrid&);
    } cases[] = {
        {"tw", [](wGrid& g) { g.Twirl(3); }},
        {"bo", [](wGrid& g) { g.Boule(3, -7, 60); }},
        {"ro", [](wGrid& g) { g.Rotozoom(5, 1.5f, 10, 20); }},
        {"wo", [](wGrid& g) { g.Wobbler(2); }},
        {"so", [](wGrid& g) { g.Sol(1); }},
        {"in", [](wGrid& g) { g.Interf(1, 1, 2, 3, 4); }},
        {"mo", [](wGrid& g) { g.Sol(1); }},  // coeff 1 reproduces the second grid
    };
    // ref is never re-initialised between cases, so each expected grid is built on top of the
    // previous one; Init(16) gives 33 points per row, as the assertion on nx checks.
    for (const auto& c : cases) {
        c.apply(ref);
        const wGrid& g = s.Param<wGrilleObject>(c.name)->grid;
        ASSERT_EQ(g.nx, 33);
        for (int k = 0; k < g.PointCount(); ++k) {
            ASSERT_EQ(g.x[k], ref.x[k]) << c.name << " " << k;
            ASSERT_EQ(g.y[k], ref.y[k]) << c.name << " " << k;
        }
    }
    // A None grille is never written after Init, so its points stay 0.
    EXPECT_EQ(s.Param<wGrilleObject>("no")->grid.x[5], 0);  // never written

    const wFatalReport bad = LoadFails({"Grille g { val = spirale }"});
    EXPECT_EQ(bad.caption, "Type de grille non d\xe9" "fini");
    // twirl without Phase is rejected with the missing-parameter caption.
    EXPECT_EQ(LoadFails({"Grille g { val = twirl }"}).caption, "Le param\xe8tre manque");
    EXPECT_EQ(LoadFails({"Grille g { }"}).text, "test.txt(2): valeur du parametre non specifie");
}

// A small production over several frames: a texture, a Number driven by an expression, a
// rotozoom Grille and the effect drawing it into the frame.
TEST(DataObjectEffetGrille, DrawsTheTextureThroughTheGrilleEveryFrame) {
    Script s({"Surface32 tex { val = taille(256;256) }", "Number ph { val = equ(t 2 *) }",
              "Grille gr { val = roto, Phase = ph, Etir = 1, tx = 0, ty = 0 }",
              "EffetGrille fx { Texture = tex, Grille = gr }"});
    wSurface32& tex = s.Param<wSurface32Object>("tex")->picture;
    // The texture encodes each texel's coordinates as x, y and x ^ y, so any mismatch in the frame
    // points straight to the texel that was sampled.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) tex.At(x, y) = wPixel32(x, y, x ^ y);
    for (float time : {0.0f, 1.0f, 7.5f, 30.0f}) {
        s.Frame(time);
        wGrid g;
        g.Init(16);
        // The reference rebuilds the same rotozoom with phase ph = 2t and draws it with
        // PoserReference into a surface the size of the frame.
        g.Rotozoom(time * 2, 1, 0, 0);
        wSurface32 expected(512, 256);
        PoserReference(expected, tex, g, nullptr);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 512; ++x)
                ASSERT_EQ(s.frame.At(x, y), expected.At(x, y)) << time << " " << x << "," << y;
    }
    // At time 0 the identity rotation shows texel column 16 j and row 128 - 16 i.
    s.Frame(0.0f);
    // Pixel (32, 48) is expected to show texel (48, 96).
    EXPECT_EQ(s.frame.At(32, 48), wPixel32(48, 96, 48 ^ 96));
}

TEST(DataObjectEffetGrille, RefusesTexturesAndDestinationsThatAreTooSmall) {
    // A texture 128 wide is too small, and so is a 500-wide destination; both fatal texts name the
    // effect as EffetGrille fx.
    const wFatalReport small = LoadFails({"Surface32 tex { val = taille(128;256) }", "Grille gr { val = None }",
                                          "EffetGrille fx { Texture = tex, Grille = gr }"});
    EXPECT_NE(small.text.find("EffetGrille fx"), std::string::npos) << small.text;
    const wFatalReport dst = LoadFails({"Surface32 tex { val = taille(256;256) }", "Surface32 out { val = taille(500;256) }",
                                        "Grille gr { val = None }", "EffetGrille fx { dest = out, Texture = tex, Grille = gr }"});
    EXPECT_NE(dst.text.find("EffetGrille fx"), std::string::npos) << dst.text;

    // A window texture gets its size only while running: too small on a frame, nothing is
    // drawn on that frame and the production goes on.
    Script s({"Surface32 tex { val = window, mere = default, x1 = 0, y1 = 0, x2 = 100, y2 = 100 }",
              "Grille gr { val = None }", "EffetGrille fx { Texture = tex, Grille = gr }"});
    // The 100x100 window texture is too small at run time, so the frame keeps its clear colour at
    // (300, 200).
    s.frame.Clear(wPixel32(1, 2, 3));
    s.Frame(1);
    EXPECT_EQ(s.frame.At(300, 200), wPixel32(1, 2, 3));
}

}  // namespace
