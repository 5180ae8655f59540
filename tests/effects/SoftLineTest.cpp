// The soft line: a short line followed by hand, the plain diagonals, rows and columns, the
// clipping against the first and last rows, and nothing ever written off the surface.
#include <gtest/gtest.h>

#include <random>

#include "EffectsTestSupport.h"
#include "effects/SoftLine.h"

namespace {

const wPixel32 kBlack(0, 0, 0);
const wPixel32 kWhite(255, 255, 255);

wPixel32 Grey(int v) { return wPixel32(v, v, v); }

// (0, 1) to (4, 2): dx 4, dy 1, k = 65280 / 4 = 16320, a from 32640:
//   step 0: a = 48960, f = 191: (0, 1) gets 190, (0, 0) gets 63
//   step 1: a = 65280, f = 255: (1, 1) gets 254, (1, 0) gets 0
//   step 2: a = 81600 > 65280, a = 16320, down a row, f = 63: (2, 2) 62, (2, 1) 191
//   step 3: a = 32640, f = 127: (3, 2) 126, (3, 1) 127
TEST(SoftLine, ShallowLineFollowedByHand) {
    wSurface32 s = SolidPicture(8, 4, kBlack);
    DrawSoftLine(s, 0, 1, 4, 2, kWhite);
    const int expected[4][8] = {{63, 0, 0, 0, 0, 0, 0, 0},
                                {190, 254, 191, 127, 0, 0, 0, 0},
                                {0, 0, 62, 126, 0, 0, 0, 0},
                                {0, 0, 0, 0, 0, 0, 0, 0}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(s.At(x, y), Grey(expected[y][x])) << x << "," << y;
}

// A steep line steps along rows; the other pixel is still one row back toward the start.
// (1, 1) to (2, 5): dy 4 major, dx 1, k = 16320; the same fractions as above.
TEST(SoftLine, SteepLineWritesTheRowBehind) {
    wSurface32 s = SolidPicture(4, 8, kBlack);
    DrawSoftLine(s, 1, 1, 2, 5, wPixel32(200, 0, 100, 0));
    auto at = [&](int x, int y) { return s.At(x, y); };
    // step 0 at (1, 1): f 191 -> 200*191>>8 = 149, 100*191>>8 = 74; row back (1, 0): f 64.
    EXPECT_EQ(at(1, 1), wPixel32(149 + 0, 0, 74 + 0));
    EXPECT_EQ(at(1, 0), wPixel32(50, 0, 25));
    // step 1 at (1, 2), f 255: 199, 99; the row back (1, 1) gains 0.
    EXPECT_EQ(at(1, 2), wPixel32(199, 0, 99));
    // step 2: a wraps, x moves to 2; (2, 3) f 63 (49, 24) and (2, 2) f 192.
    EXPECT_EQ(at(2, 2), wPixel32(150, 0, 75));
    // step 3 at (2, 4), f 127; (2, 3) gains f 128 on top.
    EXPECT_EQ(at(2, 4), wPixel32(99, 0, 49));
    EXPECT_EQ(at(2, 3), wPixel32(49 + 100, 0, 24 + 50));
    EXPECT_EQ(at(2, 5), kBlack);  // the last end is not reached
}

TEST(SoftLine, AddsWithSaturationInEveryLane) {
    wSurface32 s = SolidPicture(8, 4, wPixel32(100, 200, 250, 250));
    DrawSoftLine(s, 0, 1, 4, 2, wPixel32(255, 255, 255, 255));
    EXPECT_EQ(s.At(1, 1), wPixel32(255, 255, 255, 255));  // f 255
    EXPECT_EQ(s.At(0, 0), wPixel32(163, 255, 255, 255));  // f 64: 100 + 63
}

// Diagonals, rows and columns are written with the colour, first end in, last end out.
TEST(SoftLine, DiagonalsRowsAndColumnsAreWrittenPlain) {
    struct Case {
        int x1, y1, x2, y2;
        std::vector<std::pair<int, int>> pixels;
    } cases[] = {
        {1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}}},
        {5, 5, 2, 2, {{5, 5}, {4, 4}, {3, 3}}},
        {6, 1, 3, 4, {{6, 1}, {5, 2}, {4, 3}}},
        {2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        {6, 3, 3, 3, {{6, 3}, {5, 3}, {4, 3}}},
        {4, 1, 4, 5, {{4, 1}, {4, 2}, {4, 3}, {4, 4}}},
        {4, 5, 4, 2, {{4, 5}, {4, 4}, {4, 3}}},
        {3, 3, 3, 3, {}},
    };
    const wPixel32 k(9, 8, 7, 6);
    for (const Case& c : cases) {
        wSurface32 s = SolidPicture(8, 8, wPixel32(100, 100, 100));
        DrawSoftLine(s, c.x1, c.y1, c.x2, c.y2, k);
        wSurface32 expected = SolidPicture(8, 8, wPixel32(100, 100, 100));
        for (auto [x, y] : c.pixels) expected.At(x, y) = k;
        EXPECT_TRUE(SamePixels(s, expected)) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

// Lines wholly on the first or last row are dropped; ends above or below move onto them.
TEST(SoftLine, FirstAndLastRowsClipTheLine) {
    const wPixel32 k(50, 60, 70);
    for (auto [y1, y2] : {std::pair{0, 0}, {-3, 0}, {7, 7}, {7, 12}, {-5, -1}, {9, 20}}) {
        wSurface32 s = SolidPicture(8, 8, kBlack);
        DrawSoftLine(s, 1, y1, 6, y2, k);
        EXPECT_TRUE(SamePixels(s, SolidPicture(8, 8, kBlack))) << y1 << " " << y2;
    }
    // (3, -4) to (3, 4): the top end moves to (3, 0), then a plain column of 4 pixels.
    wSurface32 s = SolidPicture(8, 8, kBlack);
    DrawSoftLine(s, 3, -4, 3, 4, k);
    for (int y = 0; y < 8; ++y) EXPECT_EQ(s.At(3, y), y < 4 ? k : kBlack) << y;
    // (-4, -4) to (4, 4) clipped at x = 0 (to (0, 0)), then y = 0: a diagonal from (0, 0).
    wSurface32 d = SolidPicture(8, 8, kBlack);
    DrawSoftLine(d, -4, -4, 4, 4, k);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(d.At(i, i), i < 4 ? k : kBlack) << i;
}

// A line along the first or the last row: the pixel one row back would be off the surface
// and is left out. The surface is a window: the rows around it must stay as they were.
TEST(SoftLine, NeverWritesTheRowOutsideTheSurface) {
    struct Case {
        int x1, y1, x2, y2;
    } cases[] = {{0, 0, 20, 1}, {20, 1, 0, 0}, {0, 7, 20, 6}, {20, 6, 0, 7}, {0, 0, 1, 7}, {1, 7, 0, 0},
                 {-30, -2, 40, 9}, {40, 9, -30, -2}, {0, 1, 30, 0}, {2, 6, 30, 7}};
    for (const Case& c : cases) {
        Guarded g(24, 8, kBlack);
        DrawSoftLine(g.view, c.x1, c.y1, c.x2, c.y2, kWhite);
        EXPECT_TRUE(g.GuardIntact()) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

// Any ends at all, huge ones included: only the window is written.
TEST(SoftLine, RandomLinesStayInsideTheSurface) {
    std::mt19937 rng(77);
    const int spans[] = {3, 40, 5000, 2000000000};
    for (int n = 0; n < 3000; ++n) {
        const int w = 1 + int(rng() % 17), h = 1 + int(rng() % 9);
        Guarded g(w, h, kBlack);
        const int span = spans[rng() % 4];
        std::uniform_int_distribution<int> d(-span, span);
        const int x1 = d(rng), y1 = d(rng), x2 = d(rng), y2 = d(rng);
        DrawSoftLine(g.view, x1, y1, x2, y2, kWhite);
        ASSERT_TRUE(g.GuardIntact()) << w << "x" << h << " " << x1 << "," << y1 << " " << x2 << "," << y2;
    }
}

}  // namespace
