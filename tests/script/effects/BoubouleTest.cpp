#include <gtest/gtest.h>

#include "EffectScriptSupport.h"
#include "ScriptTestSupport.h"
#include "effects/BallField.h"
#include "script/Expression.h"
#include "script/objects/Surface8Object.h"

using Script = scripttest::OnePartScript;

namespace {

// The balls take their paths from the process-wide generator at Init; each frame the work
// surface holds their sum and the frame shows its two bands at (x, y).
TEST(EffectBouboule, DrawsTheBandsOfItsBalls) {
    RndSetSeed(1);
    Script s({"Surface8 work { val = taille(300;200) }",
              "bouboule balls { src = work, x = 20, y = 10, r = 60, c1 = rgb(255;0;0), c2 = rgb(0;0;255), nbboule = 9 }"});
    s.Frame(0);
    RndSetSeed(1);
    wBallField model;
    model.Init(60, 9, &RndNext);
    const wSurface8& work = s.Param<wSurface8Object>("work")->picture;
    for (float time : {0.0f, 4.0f, 31.0f}) {
        s.frame.Clear(wPixel32(7, 7, 7));
        wSurface32 expected = effectscript::Clone(s.frame);
        wSurface8 expectedWork(300, 200);
        s.Frame(time);
        model.Run(expectedWork, expected, time, 20, 10, wPixel32(255, 0, 0), wPixel32(0, 0, 255));
        EXPECT_EQ(effectscript::FirstDifference(s.frame, expected), "") << time;
        EXPECT_EQ(0, std::memcmp(work.pixels, expectedWork.pixels, 300 * 200)) << time;
    }
}

// x and y are optional; a ball side or a count beyond the limits is refused, naming the
// object.
TEST(EffectBouboule, PlacementIsOptionalAndLimitsAreChecked) {
    Script s({"Surface8 work { val = taille(64;64) }",
              "bouboule balls { src = work, r = 30, c1 = rgb(255;0;0), c2 = rgb(0;0;255), nbboule = 3 }"});
    s.frame.Clear(wPixel32(0, 0, 0));
    s.Frame(2);
    for (int y = 0; y < 256; ++y)
        for (int x = 64; x < 512; ++x) ASSERT_EQ(s.frame.At(x, y), wPixel32(0, 0, 0));
    const wFatalReport side = scripttest::LoadFails(
        {"Surface8 work { val = taille(64;64) }", "bouboule b { src = work, r = 5000, c1 = rgb(1;1;1), c2 = rgb(1;1;1), nbboule = 3 }"});
    EXPECT_NE(side.text.find("bouboule b"), std::string::npos) << side.text;
    const wFatalReport count = scripttest::LoadFails(
        {"Surface8 work { val = taille(64;64) }", "bouboule b { src = work, r = 50, c1 = rgb(1;1;1), c2 = rgb(1;1;1), nbboule = 1e9 }"});
    EXPECT_NE(count.text.find("bouboule b"), std::string::npos) << count.text;
}

}  // namespace
