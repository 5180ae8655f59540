#include <gtest/gtest.h>

#include "platform/PositionWord.h"

using namespace platform;

TEST(PositionWord, PacksOrderLowAndScaledRowHigh) {
    EXPECT_EQ(MakePositionWord(3, 12, 10), (250u << 16) | 3u);
    EXPECT_EQ(MakePositionWord(46, 63, 0), (1260u << 16) | 46u);
    const std::uint32_t w = MakePositionWord(3, 12, 10);
    EXPECT_EQ(PositionOrder(w), 3);
    EXPECT_EQ(PositionScaledRow(w), 250);
    EXPECT_EQ(PositionRow(w), 12);
    EXPECT_EQ(PositionTwentieths(w), 10);
    EXPECT_EQ(MakePositionWord(0, 0, 0), 0u);
    EXPECT_EQ(PositionRow(MakePositionWord(255, 255, 19)), 255);
    EXPECT_EQ(PositionOrder(MakePositionWord(255, 255, 19)), 255);
}

TEST(PositionWord, TwentiethsOfTheRowPlayed) {
    struct Case {
        int tick;
        std::int64_t into;
        std::int64_t length;
        int speed;
        int expected;
    } cases[] = {
        {0, 0, 882, 6, 0},
        {0, 881, 882, 6, 3},     // 20 * 881 / 5292
        {1, 0, 882, 6, 3},       // 20/6 = 3.33
        {3, 0, 882, 6, 10},      // half a row
        {5, 881, 882, 6, 19},    // last sample of the row
        {5, 882, 882, 6, 20 - 1},
        {0, 441, 882, 1, 10},    // speed 1: within a single tick
        {7, 0, 882, 6, 19},      // pattern delay: ticks past the row's length stay at 19
        {12, 500, 882, 2, 19},
        {0, 100, 882, 0, 0},     // no speed: no fraction
        {0, 100, 0, 6, 0},       // open-ended stamp
        {2, -5, 882, 6, 6},      // before the tick: clamped to its start
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RowTwentieths(c.tick, c.into, c.length, c.speed), c.expected)
            << "tick " << c.tick << " into " << c.into << " speed " << c.speed;
    }
}
