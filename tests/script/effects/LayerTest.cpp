// Layer: every mode against the blit it names, called directly on a copy of the frame; the
// copy modes by hand; the mode read once; the refusals.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EffectScriptSupport.h"
#include "FatalCatcher.h"
#include "ScriptTestSupport.h"
#include "gfx2d/Transparence.h"
#include "script/effects/Layer.h"
#include "script/objects/Surface32Object.h"
#include "script/objects/Surface8Object.h"

using Script = scripttest::OnePartScript;

namespace {

// The pictures every Layer test loads: a 40 x 30 source, an 8-bit table of the same size, and
// three older pictures of 20, 21 and 22 pixels for the cycle mode.
const std::vector<std::string> kPictures = {
    "Surface32 src { val = taille(40;30) }", "Surface8 lut { val = taille(40;30) }",
    "Surface32 o1 { val = taille(20;20) }",  "Surface32 o2 { val = taille(21;21) }",
    "Surface32 o3 { val = taille(22;22) }"};

// The wSurface32 fields take the objects' pictures; lut points at the 8-bit object's own picture.
struct Pictures {
    wSurface32 src, o1, o2, o3;
    wSurface8* lut;
};

// Loads the pictures and the layer, fills the pictures and the frame with random pixels.
Pictures Fill(Script& s) {
    Pictures p{s.Param<wSurface32Object>("src")->picture, s.Param<wSurface32Object>("o1")->picture,
               s.Param<wSurface32Object>("o2")->picture, s.Param<wSurface32Object>("o3")->picture,
               &s.Param<wSurface8Object>("lut")->picture};
    effectscript::FillRandom(p.src, 1);
    effectscript::FillRandom(p.o1, 2);
    effectscript::FillRandom(p.o2, 3);
    effectscript::FillRandom(p.o3, 4);
    effectscript::FillRandom(*p.lut, 5);
    // Each picture and the frame get a different seed, so a mode that reads the wrong picture
    // shows in the frame.
    effectscript::FillRandom(s.frame, 6);
    return p;
}

using Blit = std::function<void(wSurface32&, const Pictures&)>;

// The place is fixed at (-7, 100): the 40-wide source overhangs the left edge by 7 columns, and
// its 30 rows, 100 to 129, stay inside the 256-row frame.
struct ModeCase {
    std::string params;  // the mode's own
    Blit blit;           // at (x, y) = (-7, 100)
};

TEST(EffectLayer, EveryModeIsItsBlit) {
    // The one transparency table every blended blit is given.
    const wTransparence& t = gTransparence;
    const wPixel32 c(10, 200, 30);
    // The test expects level 300 to reach the blit as 44 and 260 as 4, each the level less 256;
    // lower levels pass unchanged. Modes 13, 14 and 99 expect a plain copy.
    const std::vector<std::pair<int, ModeCase>> cases = {
        {0, {"", [](wSurface32& d, const Pictures& p) { d.prod(p.src, -7, 100); }}},
        {1, {"", [](wSurface32& d, const Pictures& p) { d.CopyAdds(p.src, -7, 100); }}},
        {2, {"level = 300", [&](wSurface32& d, const Pictures& p) { d.CopyTransparence(p.src, t, 44, -7, 100); }}},
        {3, {"surf8 = lut", [&](wSurface32& d, const Pictures& p) { d.CopyTransparenceFromSurface8(p.src, *p.lut, t, -7, 100); }}},
        {4, {"surf8 = lut, SpriteLevel = 128",
             [&](wSurface32& d, const Pictures& p) { d.CopySpriteFromSurface8(p.src, *p.lut, t, 128, -7, 100); }}},
        {5, {"SpriteColor = rgb(10;200;30)", [&](wSurface32& d, const Pictures& p) { d.Copy(p.src, c, -7, 100); }}},
        {6, {"", [](wSurface32& d, const Pictures& p) { d.Copy(p.src, -7, 100); }}},
        {7, {"level = 77", [&](wSurface32& d, const Pictures& p) { d.CopyTransparenceAdss(p.src, t, 77, -7, 100); }}},
        {8, {"NbPoint = 3, SpriteColor = rgb(10;200;30)",
             [&](wSurface32& d, const Pictures& p) { d.blurh(p.src, -7, 100, 3, c); }}},
        {9, {"nbpoint = 2, color = rgb(10;200;30), level = 90",
             [&](wSurface32& d, const Pictures& p) { d.BlurHTransparence(p.src, t, 90, -7, 100, 2, c); }}},
        {10, {"Px = 1.5, Py = 0.75", [](wSurface32& d, const Pictures& p) { d.CopyScaled(p.src, 1.5f, 0.75f, -7, 100); }}},
        {11, {"nbpoint = 4, color = rgb(10;200;30), level = 200",
              [&](wSurface32& d, const Pictures& p) { d.BlurHTransparenceAdds(p.src, t, 200, -7, 100, 4, c); }}},
        {12, {"old1 = o1, old2 = o2, old3 = o3, level = 260",
              [&](wSurface32& d, const Pictures& p) { d.CopyTransparenceCycle3(t, p.o1, p.o2, p.o3, 4, -7, 100); }}},
        {13, {"nbpoint = 5", [](wSurface32& d, const Pictures& p) { d.Copy(p.src, -7, 100); }}},
        {14, {"", [](wSurface32& d, const Pictures& p) { d.Copy(p.src, -7, 100); }}},
        {99, {"", [](wSurface32& d, const Pictures& p) { d.Copy(p.src, -7, 100); }}},
    };
    // Each mode gets its own script, so nothing from one layer carries into the next.
    for (const auto& [mode, c] : cases) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        std::vector<std::string> objects = kPictures;
        // A constant is a plain number word: a negative place is an expression.
        objects.push_back("Layer lay { Mode = " + std::to_string(mode) + ", x = equ(0 7 -), y = 100, Source = src" +
                          (c.params.empty() ? "" : ", " + c.params) + " }");
        Script s(objects);
        s.Frame(0);  // the part starts; the frames below each run the layer once
        const Pictures p = Fill(s);
        // The expected frame starts from the same random background the layer draws on at frame 1.
        wSurface32 expected = effectscript::Clone(s.frame);
        s.Frame(1);
        c.blit(expected, p);
        EXPECT_EQ(effectscript::FirstDifference(s.frame, expected), "");
    }
}

// Mode 13 and modes outside the table copy the source unchanged, all four bytes.
TEST(EffectLayer, ModeThirteenAndUnknownModesCopyTheSource) {
    // Mode 13 with a radius, a mode past the table, one far outside it, and a fractional one must
    // each copy.
    for (const std::string mode : {"13, nbpoint = 2", "15", "99", "1000", "6.9"}) {
        std::vector<std::string> objects = kPictures;
        objects.push_back("Layer lay { Mode = " + mode + ", x = 5, y = 250, Source = src }");
        Script s(objects);
        s.Frame(0);  // the part starts; the frames below each run the layer once
        const Pictures p = Fill(s);
        const wSurface32 before = effectscript::Clone(s.frame);
        s.Frame(1);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 512; ++x) {
                // The 40 x 30 source at (5, 250) covers columns 5 to 44 and only rows 250 to 255,
                // the rest falling below the 256-row frame.
                const bool in = x >= 5 && x < 45 && y >= 250;
                ASSERT_EQ(s.frame.At(x, y), in ? p.src.At(x - 5, y - 250) : before.At(x, y)) << mode << " " << x << "," << y;
            }
    }
}

// The mode is read once, at Init: a Number that is not a constant has the value 0 then.
TEST(EffectLayer, ModeIsReadOnceAtInit) {
    std::vector<std::string> objects = kPictures;
    objects.push_back("Number m { val = equ(t 6 +) }");
    objects.push_back("Layer lay { Mode = m, x = 0, y = 0, Source = src }");
    Script s(objects);
    // At Init the expression Number has not run yet, so Mode is 0, although m would be 6 or more
    // while running.
    EXPECT_EQ(static_cast<wLayer*>(s.Object("lay"))->mode, 0);
    s.Frame(0);
    const Pictures p = Fill(s);
    wSurface32 expected = effectscript::Clone(s.frame);
    // At time 3, m would be 9, yet the frame must show mode 0's prod.
    s.Frame(3);
    expected.prod(p.src, 0, 0);
    EXPECT_EQ(effectscript::FirstDifference(s.frame, expected), "");
}

TEST(EffectLayer, MissingParametersMismatchedLutsAndNegativeRadii) {
    std::vector<std::string> objects = kPictures;
    objects.push_back("Layer lay { Mode = 2, x = 0, y = 0, Source = src }");
    // Mode 2 needs a level; without one the load fails with the missing-parameter caption.
    EXPECT_EQ(scripttest::LoadFails(objects).caption, "Le param\xe8tre manque");

    // The 8-bit table is one row taller than the 40 x 30 source, and mode 4 refuses the load,
    // naming the layer.
    objects = {"Surface32 src { val = taille(40;30) }", "Surface8 lut { val = taille(40;31) }",
               "Layer lay { Mode = 4, x = 0, y = 0, Source = src, surf8 = lut, SpriteLevel = 1 }"};
    const wFatalReport lut = scripttest::LoadFails(objects);
    EXPECT_NE(lut.text.find("Layer lay"), std::string::npos) << lut.text;

    objects = kPictures;
    objects.push_back("Number r { val = equ(t neg) }");
    // The radius r is -t: 0 on the first frame and -2 at time 2.
    objects.push_back("Layer lay { Mode = 8, x = 0, y = 0, Source = src, NbPoint = r, SpriteColor = rgb(0;0;0) }");
    Script s(objects);
    s.frame.Clear(wPixel32(0, 0, 0));
    s.Frame(0);  // radius 0: fine
    // The negative radius is fatal only when a frame draws it, and the report's caption is the
    // layer's name.
    const wFatalReport negative = CatchFatal([&] { s.Frame(2); });
    EXPECT_EQ(negative.text, "nbpt=0");
    EXPECT_EQ(negative.caption, "Layer lay");
}

}  // namespace
