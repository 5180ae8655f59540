// Ball outlines: the ball picture by hand, the paths from a scripted random source, the
// saturating sum, and the two bands drawn from the work surface.
#include <gtest/gtest.h>

#include <cmath>

#include "EffectsTestSupport.h"
#include "effects/BallField.h"
#include "gfx2d/Surface8.h"

namespace {

TEST(BallField, BallPictureByHand) {
    wBallField f;
    ScriptedRandom::Set({0});
    f.Init(8, 0, &ScriptedRandom::Draw);
    ASSERT_EQ(f.ball.size(), 64u);
    auto at = [&](int c, int q) { return int(f.ball[q * 8 + c]); };
    // R = 4: the centre (4, 4) is 255; (4, 2) is 2 away: 255 / 16 * 2 * 2 = 63.75 -> 63;
    // (5, 5) is sqrt 2 away: 255 / 16 * (4 - 1.414)^2 = 106.6 -> 106; (0, 0) is outside.
    EXPECT_EQ(at(4, 4), 255);
    EXPECT_EQ(at(4, 2), 63);
    EXPECT_EQ(at(2, 4), 63);
    EXPECT_EQ(at(5, 5), 106);
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(at(0, 4), 0);  // exactly R away
    // An odd side: R = 7 / 2 = 3, the centre at (3, 3).
    f.Init(7, 0, &ScriptedRandom::Draw);
    EXPECT_EQ(f.ball[3 * 7 + 3], 255);
    // Sides below 2 make nothing to draw (no division by a zero radius): side 1 a single
    // zero byte, the others no bytes at all; adding the ball leaves a surface of 7s as it was.
    for (int side : {1, 0, -5}) {
        f.Init(side, 3, &ScriptedRandom::Draw);
        const int kept = side > 0 ? side : 0;
        EXPECT_EQ(f.side, kept) << side;
        ASSERT_EQ(f.ball.size(), size_t(kept * kept)) << side;
        for (uint8_t b : f.ball) EXPECT_EQ(b, 0);
        EXPECT_EQ(f.paths.size(), 3u);
        wSurface8 work(5, 4);
        work.setcolor(7);
        for (int y = -1; y <= 2; ++y)
            for (int x = -1; x <= 2; ++x) f.AddBall(work, x, y);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) EXPECT_EQ(work.Row(y)[x], 7) << side << " " << x << "," << y;
    }
}

// Eight values per ball, in order: rate2, rate3, phase1, phase2, amplitude1, amplitude2,
// centre x, centre y.
TEST(BallField, PathsTakeEightRandomValuesEach) {
    wBallField f;
    ScriptedRandom::Set({32767, 16384, 0, 3277, 16384, 32767, 16384, 32767});
    f.Init(4, 2, &ScriptedRandom::Draw);
    EXPECT_EQ(ScriptedRandom::next, 16u);
    ASSERT_EQ(f.paths.size(), 2u);
    const wBallField::wPath& p = f.paths[0];
    EXPECT_FLOAT_EQ(p.rate2, 99 / 30.0f);   // (32767 * 100) >> 15 = 99
    EXPECT_FLOAT_EQ(p.rate3, 50 / 30.0f);
    EXPECT_FLOAT_EQ(p.phase1, 0.0f);
    EXPECT_FLOAT_EQ(p.phase2, 10 / 30.0f);  // (3277 * 100) >> 15 = 10
    EXPECT_FLOAT_EQ(p.amplitude1, 60.0f);   // (16384 * 80) >> 15 = 40, + 20
    EXPECT_FLOAT_EQ(p.amplitude2, 99.0f);   // 79 + 20
    EXPECT_FLOAT_EQ(p.centreX, 128.0f);
    EXPECT_FLOAT_EQ(p.centreY, 127.0f);
}

// One ball at t = 0 with phases 0: x = int(sin 0 * a1 + cx) = cx, y = int(cos 0 * a2 + cy)
// = a2 + cy. The work surface holds the ball there, the frame the two bands.
TEST(BallField, RunSumsTheBallsAndDrawsTheBands) {
    wBallField f;
    ScriptedRandom::Set({0, 0, 0, 0, 0, 0, 8192, 4096});  // a1 = a2 = 20, cx = 64, cy = 16
    f.Init(40, 2, &ScriptedRandom::Draw);                // both balls the same
    wSurface8 work(200, 100);
    work.setcolor(99);
    wSurface32 frame = SolidPicture(220, 120, wPixel32(7, 7, 7));
    const wPixel32 c1(255, 0, 0), c2(0, 0, 255);
    f.Run(work, frame, 0.0f, 5, 6, c1, c2);
    // Ball top-left at (64, 36): two balls add up, saturating at 255.
    for (int q = 0; q < 100; ++q)
        for (int c = 0; c < 200; ++c) {
            const int bc = c - 64, bq = q - 36;
            const int one = (bc >= 0 && bc < 40 && bq >= 0 && bq < 40) ? f.ball[bq * 40 + bc] : 0;
            ASSERT_EQ(work.pixels[q * 200 + c], std::min(255, 2 * one)) << c << "," << q;
        }
    int bands = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 220; ++x) {
            const int c = x - 5, q = y - 6;
            const int v = (c >= 0 && c < 200 && q >= 0 && q < 100) ? work.pixels[q * 200 + c] : -1;
            const wPixel32 expected = (v >= 65 && v <= 89) ? c1 : (v >= 21 && v <= 29) ? c2 : wPixel32(7, 7, 7);
            ASSERT_EQ(frame.At(x, y), expected) << x << "," << y;
            bands += !(expected == wPixel32(7, 7, 7));
        }
    EXPECT_GT(bands, 50);
}

// Balls placed across every edge of the work surface are cut, never written beside it.
TEST(BallField, BallsAreClippedToTheWorkSurface) {
    wBallField f;
    ScriptedRandom::Set({0});
    f.Init(10, 0, &ScriptedRandom::Draw);
    for (auto [x, y] : {std::pair{-5, -5}, {25, 3}, {-9, 15}, {3, 16}, {-10, 0}, {30, 20}, {INT32_MIN, 0}}) {
        wSurface8 work(30, 20);
        work.setcolor(0);
        f.AddBall(work, x, y);
        for (int q = 0; q < 20; ++q)
            for (int c = 0; c < 30; ++c) {
                const int64_t bc = int64_t(c) - x, bq = int64_t(q) - y;
                const bool in = bc >= 0 && bc < 10 && bq >= 0 && bq < 10;
                ASSERT_EQ(work.pixels[q * 30 + c], in ? f.ball[size_t(bq * 10 + bc)] : 0) << x << "," << y;
            }
    }
}

}  // namespace
