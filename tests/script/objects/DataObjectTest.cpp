/*
 * Checks the data objects a script declares. Surface32 and Surface8 are tested by size, from a
 * file, and as a window onto another surface. Text, Mvt and Spline2d parameters are tested, along
 * with their missing-value reports. Grille is tested in each mode against a wGrid built directly.
 * Each test loads lines through OnePartScript, runs frames at given times and reads objects back
 * with Param. LoadFails returns the fatal report for lines that must be refused, and its caption
 * or text is compared word for word.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FatalCatcher.h"
#include "ScriptTestSupport.h"
#include "gfx2d/Grid.h"
#include "script/NumberObject.h"
#include "script/SplineEditorEntry.h"
#include "script/objects/GrilleObject.h"
#include "script/objects/MvtObject.h"
#include "script/objects/Spline2dObject.h"
#include "script/objects/Surface32Object.h"
#include "script/objects/Surface8Object.h"
#include "script/objects/TextObject.h"

using scripttest::LoadFails;
using scripttest::LoadScriptText;
using scripttest::WriteFile;
using Script = scripttest::OnePartScript;

namespace {

TEST(DataObjectSurface, SizesFilesAndErrors) {
    // Spaces around the semicolon are accepted, so a and b both give 320 by 200.
    Script s({"Surface32 a { val = taille(320;200) }", "Surface32 b { val = taille(320 ; 200) }",
              "Surface8 c { val = taille(16;8) }"});
    for (const char* n : {"a", "b"}) {
        const wSurface32& p = s.Param<wSurface32Object>(n)->picture;
        EXPECT_EQ(p.width, 320);
        EXPECT_EQ(p.height, 200);
        // A surface made by taille starts with every lane zero, down to its last corner.
        EXPECT_EQ(p.At(319, 199), wPixel32(0, 0, 0, 0));
    }
    EXPECT_EQ(s.Param<wSurface8Object>("c")->picture.width, 16);

    // Each line is loaded on its own and must fail with exactly this caption. Surface8 reports a
    // missing semicolon with its own wording, but shares the size and kind messages with
    // Surface32.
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
    for (const auto& e : errors) EXPECT_EQ(LoadFails({e.line}).caption, e.caption) << e.line;
}

TEST(DataObjectSurface, FileLoadsFromTheDisk) {
    std::string path = std::string(QM_TEST_DATA) + "/images/p43_rgb24.tga";
    for (char& c : path)
        if (c == '/') c = '\\';  // file( paths use backslashes
    Script s({"Surface32 a { val = file(" + path + ") }", "Surface8 g { val = file(" + path + ") }"});
    const wSurface32& p = s.Param<wSurface32Object>("a")->picture;
    EXPECT_EQ(p.width, 4);
    EXPECT_EQ(p.height, 3);
    EXPECT_EQ(p.At(0, 0), wPixel32(255, 0, 0));
    EXPECT_EQ(s.Param<wSurface8Object>("g")->picture.Row(0)[3], 254);  // white
}

TEST(DataObjectSurface, WindowFollowsTheFrameAndSetcolorClears) {
    Script s({"Number w { val = 256 }",
              "Surface32 quarter { val = window, mere = default, x1 = 0, y1 = 0, x2 = w, y2 = 128, setcolor = 1 }"});
    wSurface32Object* q = s.Param<wSurface32Object>("quarter");
    EXPECT_TRUE(q->picture.Empty());  // the frame is not there while loading
    s.frame.Clear(wPixel32(9, 9, 9));
    // The window is built at frame time from the parent's pixels, covering columns 0 to 255 and
    // rows 0 to 127. Because it shares the frame's pixels, setcolor = 1 zeroes exactly that region
    // of the frame.
    s.Frame(1);
    EXPECT_EQ(q->picture.width, 256);
    EXPECT_EQ(q->picture.height, 128);
    // Same pointer: the window at (0, 0) starts at the frame's first pixel.
    EXPECT_EQ(q->picture.pixels, s.frame.pixels);
    EXPECT_EQ(s.frame.At(255, 127), wPixel32(0, 0, 0, 0));  // cleared through the window
    EXPECT_EQ(s.frame.At(256, 127), wPixel32(9, 9, 9));
    EXPECT_EQ(s.frame.At(0, 128), wPixel32(9, 9, 9));

    s.Param<wNumberObject>("w")->SetConstant(600);  // past the parent: no pixels, no writes
    s.frame.Clear(wPixel32(9, 9, 9));
    s.Frame(2);
    // With x2 = 600, past the 512-wide parent, the window comes back empty, and every frame pixel
    // keeps 9, 9, 9.
    EXPECT_TRUE(q->picture.Empty());
    int changed = 0;
    for (int y = 0; y < s.frame.height; ++y)
        for (int x = 0; x < s.frame.width; ++x) changed += !(s.frame.At(x, y) == wPixel32(9, 9, 9));
    EXPECT_EQ(changed, 0);
}

// list.Get with TypeParamText makes a text object on the fly, named after the current object plus
// the parameter name: fx + font gives fxfont.
TEST(DataObjectOther, TextMvtAndSpline2dErrors) {
    wDemoScript script;
    ASSERT_TRUE(LoadScriptText(script, "partie(posrow(0;0))\n"));
    wListParam list;
    list.Add("font", "|gfx\\fonte");
    // The current part and object must be set before Get, because the made object's name comes
    // from the current object.
    SetCurrentPart(script.Parts()[0].get());
    wListParam none;
    auto* effect = scripttest::AddRecordingEffect(script, "fx", 0, 64, none);
    SetCurrentObject(effect);
    auto* text = static_cast<wTextObject*>(list.Get(TypeParamText, "font"));
    EXPECT_EQ(text->text, "|gfx\\fonte");
    EXPECT_EQ(text->name, "fxfont");

    const wFatalReport r = LoadFails({"Mvt m { ry = 1 }"});
    EXPECT_EQ(r.text, "test.txt(2): rx");
    EXPECT_EQ(r.caption, "Le param\xe8tre manque");
    EXPECT_EQ(LoadFails({"Spline2d s { }"}).text, "test.txt(2): valeur du parametre(nom fichier spline2d) non specifie");
}

TEST(DataObjectOther, MvtFromNumbersAndFromASpline) {
    // sz is an expression of t, so at time 9 it reads 9, while constants such as rz keep their
    // values.
    Script plain({"Mvt m { rx = 1, ry = 2, rz = 3, tx = 4, ty = 5, tz = 6, sx = 7, sy = 8, sz = equ(t) }"});
    plain.Frame(9);
    wMvtObject* m = plain.Param<wMvtObject>("m");
    EXPECT_FALSE(m->spline);
    EXPECT_FLOAT_EQ(m->rz->value, 3);
    EXPECT_FLOAT_EQ(m->sz->value, 9);

    // Two keys, at 0 and 64, with nine values each, 1 to 9 and 11 to 19. At time 32, halfway, each
    // value c is expected as the mean, 6 + c.
    WriteFile("dobj_mvt.txt", "SplineMvt\n2 0 64\n0 0 0 0 0\n1 2 3 4 5 6 7 8 9\n"
                              "64 0 0 0 1\n11 12 13 14 15 16 17 18 19\n");
    Script keyed({"Mvt m { val = dobj_mvt.txt }"});
    wMvtObject* k = keyed.Param<wMvtObject>("m");
    keyed.Frame(32);
    for (int c = 0; c < 9; ++c) EXPECT_FLOAT_EQ(k->numbers[static_cast<size_t>(c)]->value, 6.0f + c) << c;
    std::vector<std::unique_ptr<wEditorSpline>> entries;
    // ScanObjects yields one editable spline entry, for the keyed Mvt, of kind 3.
    keyed.script.ScanObjects(entries, 0);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->GetKind(), 3);
}

TEST(DataObjectGrille, ModesAndErrors) {
    // bo's x = 3.9 and y = -7.9 are matched below by Boule(3, -7, 60), so both are truncated
    // toward zero.
    Script s({"Grille tw { val = TWIRL, Phase = 3 }", "Grille bo { val = boule, Phase = 60, x = 3.9, y = equ(7.9 neg) }",
              "Grille ro { val = roto, Phase = 5, Etir = 1.5, tx = 10, ty = 20 }",
              "Grille wo { val = wobbler, Phase = 2 }", "Grille so { val = sol, Phase = 1 }",
              "Grille in { val = interf, Phase = 1, Txx = 1, Txy = 2, Tyx = 3, Tyy = 4 }",
              "Grille mo { val = morph, Grille1 = tw, Grille2 = so, Coeff = 0.25 }", "Grille no { val = None }"});
    s.Frame(0);
    wGrid ref;
    // Init(16) gives 33 points per row, as the nx check below expects.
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
        // A quarter of the way from tw to so, from grids made here.
        {"mo", [](wGrid& g) {
             wGrid g1, g2;
             g1.Init(16);
             g2.Init(16);
             g1.Twirl(3);
             g2.Sol(1);
             g.Morph(g1, g2, 0.25f);
         }},
    };
    // ref is not reset between cases: each case is applied on top of the one before, so each mode
    // must write every point that is compared.
    for (const auto& c : cases) {
        c.apply(ref);
        const wGrid& g = s.Param<wGrilleObject>(c.name)->grid;
        ASSERT_EQ(g.nx, 33);
        for (int k = 0; k < g.PointCount(); ++k) {
            ASSERT_EQ(g.x[k], ref.x[k]) << c.name << " " << k;
            ASSERT_EQ(g.y[k], ref.y[k]) << c.name << " " << k;
        }
    }
    EXPECT_EQ(s.Param<wGrilleObject>("no")->grid.x[5], 0);  // never written

    const wFatalReport bad = LoadFails({"Grille g { val = spirale }"});
    // The caption is split into two literals so the \xe9 escape does not take the following f as
    // another hex digit.
    EXPECT_EQ(bad.caption, "Type de grille non d\xe9" "fini");
    // The mode name matches whatever its case (TWIRL above loads), so lower-case twirl is accepted
    // and fails only for its missing Phase.
    EXPECT_EQ(LoadFails({"Grille g { val = twirl }"}).caption, "Le param\xe8tre manque");
    EXPECT_EQ(LoadFails({"Grille g { }"}).text, "test.txt(2): valeur du parametre non specifie");
}

}  // namespace
