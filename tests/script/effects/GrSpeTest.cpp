/*
 * Checks the GrSpe effect against a reference built from wGrid: two rotozooms of a 256 x 256
 * gradient texture, blended by Morph2, drawn with PoserReference into 512 x 256. It also checks
 * that a texture under 256 x 256 or a destination under 512 x 256 is refused with the object's
 * name.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EffectScriptSupport.h"
#include "ScriptTestSupport.h"
#include "gfx2d/Grid.h"
#include "script/objects/Surface32Object.h"

using Script = scripttest::OnePartScript;

namespace {

// The frame is the texture drawn through Morph2 of the two rotozooms, computed here from
// the grid operations with the arguments worked out from the time.
TEST(EffectGrSpe, DrawsTheTextureThroughTheMorphedRotozooms) {
    Script s({"Surface32 tex { val = taille(256;256) }", "GrSpe spe { Texture = tex }"});
    wSurface32& tex = s.Param<wSurface32Object>("tex")->picture;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) tex.At(x, y) = wPixel32(x, y, x ^ y);
    for (float time : {0.0f, 1.0f, 13.25f}) {
        s.Frame(time);
        const double t = time;
        wGrid a, b, m;
        a.Init(16), b.Init(16), m.Init(16);
        // At t = 0 the arguments are 0 and sin(1) / 2 + 1, about 1.42.
        a.Rotozoom(float(std::sin(1.5 * t) * 3.0 + 5.0 * t), float(std::sin(5.0 * t + 1.0) / 2.0 + 1.0), 0, 0);
        // At t = 0 the arguments are -5 and 0.75.
        b.Rotozoom(float(5.0 * t - 5.0 * std::cos(t)), float(std::sin(3.0 * t) / 3.0 + 0.75), 0, 0);
        // At t = 0 the weight 10 sin t is 0.
        m.Morph2(b, a, float(10.0 * std::sin(t)));
        wSurface32 expected(512, 256);
        PoserReference(expected, tex, m, nullptr);
        EXPECT_EQ(effectscript::FirstDifference(s.frame, expected), "") << time;
    }
}

TEST(EffectGrSpe, RefusesATextureSmallerThan256) {
    const wFatalReport r = scripttest::LoadFails({"Surface32 tex { val = taille(256;255) }", "GrSpe spe { Texture = tex }"});
    EXPECT_NE(r.text.find("GrSpe spe"), std::string::npos) << r.text;
    // The destination is one column short of 512.
    const wFatalReport d = scripttest::LoadFails(
        {"Surface32 tex { val = taille(256;256) }", "Surface32 out { val = taille(511;256) }", "GrSpe spe { dest = out, Texture = tex }"});
    EXPECT_NE(d.text.find("GrSpe spe"), std::string::npos) << d.text;
}

}  // namespace
