#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ScriptTestSupport.h"
#include "effects/RadialBlur.h"
#include "script/effects/RadialBlur.h"

using Script = scripttest::OnePartScript;

namespace {

void FillRandom(wSurface32& s, uint32_t seed) {
    std::mt19937 rng(seed);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) s.At(x, y) = wPixel32::FromWord(rng());
}

wSurface32 Copy(const wSurface32& s) {
    wSurface32 c(s.width, s.height);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) c.At(x, y) = s.At(x, y);
    return c;
}

// The driver sizes the shared blur when it starts; these tests stand in for it.
struct RadialBlurObject : testing::Test {
    void SetUp() override { gRadialBlur.Init(512, 256); }
};

// Each frame rebuilds the shared table from the Numbers and blurs the frame from
// (int Mvtx, int Mvty): the same bytes as the plain blur with a table of those values.
TEST_F(RadialBlurObject, BlursTheDestinationWithTheCurrentNumbers) {
    Script s({"Number cx { val = equ(t 20 *) }",
              "RadialBlur rb { Mvtx = cx, Mvty = 77.9, Distx = 0.4, Disty = 0.3, Power = 1, ajout = 0.1, Type = 0.25 }"});
    s.Frame(0);
    for (float time : {3.5f, 12.0f}) {
        FillRandom(s.frame, static_cast<uint32_t>(time));
        wSurface32 expected = Copy(s.frame);
        s.Frame(time);
        wRadialBlur model;
        model.Init(512, 256);
        model.BuildTable(0.4f, 0.3f, 1, 0.1f, 0.25f);
        RadialBlurReference(model, expected, static_cast<int>(time * 20), 77);
        EXPECT_TRUE(SamePixels(s.frame, expected)) << time;
    }
}

TEST_F(RadialBlurObject, IdentityNumbersLeaveTheFrameUnchanged) {
    Script s({"RadialBlur rb { Mvtx = 256, Mvty = 128, Distx = 0, Disty = 0, Power = 1, ajout = 0, Type = 0 }"});
    s.Frame(0);
    FillRandom(s.frame, 5);
    const wSurface32 before = Copy(s.frame);
    s.Frame(1);
    EXPECT_TRUE(SamePixels(s.frame, before));
}

TEST_F(RadialBlurObject, EveryParameterIsRequired) {
    const wFatalReport r = scripttest::LoadFails(
        {"RadialBlur rb { Mvtx = 256, Mvty = 128, Distx = 0, Disty = 0, Power = 1, Type = 0 }"});
    EXPECT_EQ(r.caption, "Le param\xe8tre manque");
    EXPECT_NE(r.text.find("ajout"), std::string::npos) << r.text;
}

}  // namespace
