#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FatalCatcher.h"
#include "ScriptTestSupport.h"
#include "gfx2d/Grid.h"
#include "script/effects/EffetGrille.h"
#include "script/objects/Surface32Object.h"

using scripttest::LoadFails;
using scripttest::LoadScriptText;
using scripttest::WriteFile;
using Script = scripttest::OnePartScript;

namespace {

// A small production over several frames: a texture, a Number driven by an expression, a
// rotozoom Grille and the effect drawing it into the frame.
TEST(DataObjectEffetGrille, DrawsTheTextureThroughTheGrilleEveryFrame) {
    Script s({"Surface32 tex { val = taille(256;256) }", "Number ph { val = equ(t 2 *) }",
              "Grille gr { val = roto, Phase = ph, Etir = 1, tx = 0, ty = 0 }",
              "EffetGrille fx { Texture = tex, Grille = gr }"});
    wSurface32& tex = s.Param<wSurface32Object>("tex")->picture;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) tex.At(x, y) = wPixel32(x, y, x ^ y);
    for (float time : {0.0f, 1.0f, 7.5f, 30.0f}) {
        s.Frame(time);
        wGrid g;
        g.Init(16);
        g.Rotozoom(time * 2, 1, 0, 0);
        wSurface32 expected(512, 256);
        PoserReference(expected, tex, g, nullptr);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 512; ++x)
                ASSERT_EQ(s.frame.At(x, y), expected.At(x, y)) << time << " " << x << "," << y;
    }
    // At time 0 the identity rotation shows texel column 16 j and row 128 - 16 i.
    s.Frame(0.0f);
    EXPECT_EQ(s.frame.At(32, 48), wPixel32(48, 96, 48 ^ 96));
}

TEST(DataObjectEffetGrille, RefusesTexturesAndDestinationsThatAreTooSmall) {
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
    s.frame.Clear(wPixel32(1, 2, 3));
    s.Frame(1);
    EXPECT_EQ(s.frame.At(300, 200), wPixel32(1, 2, 3));
}

}  // namespace
