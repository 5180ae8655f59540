#include <gtest/gtest.h>

#include "EffectScriptSupport.h"
#include "ScriptTestSupport.h"
#include "script/Expression.h"

using Script = scripttest::OnePartScript;

namespace {

// Power 0 and decalage 5: every row moves five pixels right, the five on the left take the
// colour (5.8 truncated). The generator gives one value per row, 256 per frame.
TEST(EffectTrash, ShiftsEveryRowAndFillsWithTheColour) {
    Script s({"Trash tr { type = 0, power = 0, decalage = 5.8, color = rgb(1;2;3) }"});
    s.Frame(0);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 512; ++x) s.frame.At(x, y) = wPixel32(x & 255, y, x >> 8);
    RndSetSeed(1234);
    s.Frame(1);
    // 256 values drawn: the same seed as 256 draws from 1234.
    const uint32_t after = RndSeed();
    RndSetSeed(1234);
    for (int k = 0; k < 256; ++k) RndNext();
    EXPECT_EQ(RndSeed(), after);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 512; ++x) {
            const wPixel32 expected = x < 5 ? wPixel32(1, 2, 3) : wPixel32((x - 5) & 255, y, (x - 5) >> 8);
            ASSERT_EQ(s.frame.At(x, y), expected) << x << "," << y;
        }
}

// Kinds outside 0 ... 2 draw nothing and draw no random value.
TEST(EffectTrash, OtherKindsDrawNothing) {
    Script s({"Trash tr { type = 3, power = 10, decalage = 5, color = rgb(1;2;3) }"});
    s.Frame(0);
    s.frame.Clear(wPixel32(4, 4, 4));
    RndSetSeed(99);
    s.Frame(1);
    EXPECT_EQ(RndSeed(), 99u);
    EXPECT_EQ(s.frame.At(0, 0), wPixel32(4, 4, 4));
}

}  // namespace
