#include <gtest/gtest.h>

#include "EffectScriptSupport.h"
#include "ScriptTestSupport.h"
#include "effects/LightTrail.h"

using Script = scripttest::OnePartScript;

namespace {

// Type 1 with power 255 leaves max(0, pixel - 255) in every lane: a black frame.
TEST(EffectTirelum, TypeOnePower255LeavesTheFrameBlack) {
    Script s({"tirelum trails { type = 1, power = 255 }"});
    effectscript::FillRandom(s.frame, 3);
    s.frame.At(9, 9) = wPixel32(255, 255, 255, 255);
    s.Frame(2);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 512; ++x) ASSERT_EQ(s.frame.At(x, y), wPixel32(0, 0, 0, 0)) << x << "," << y;
}

// The power is taken modulo 256 (266 fades by 10) and the type and power are read every
// frame from their Numbers.
TEST(EffectTirelum, PowerIsAByteAndNumbersAreReadEveryFrame) {
    Script s({"Number kind { val = equ(t 10 /) }", "tirelum trails { type = kind, power = 266 }"});
    s.Frame(0);
    for (float time : {5.0f, 10.0f, 20.0f}) {
        effectscript::FillRandom(s.frame, 7);
        wSurface32 expected = effectscript::Clone(s.frame);
        s.Frame(time);
        lighttrail::Scalar(expected, static_cast<int>(time / 10), 10);
        EXPECT_EQ(effectscript::FirstDifference(s.frame, expected), "") << time;
    }
}

}  // namespace
