// Breathing disc rows: the disc count of a segment against its formula over time, the
// discs of a segment placed as the formula says (drawn again with DrawCircleAdds at the
// listed centres), and the bounds on segments and radii.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "EffectsTestSupport.h"
#include "effects/DiscRows.h"

namespace {

const wPixel32 kBlack(0, 0, 0);

// n = sin(sin s + s) + sin(1.3 s + sin(s + 1) + 1) + 2 with s = i / 3 + t: at i = 0, t = 0,
// sin(0) + sin(sin 1 + 1) + 2 = 0.9636 + 2.
TEST(DiscRows, CountFollowsItsFormulaAndBreathes) {
    EXPECT_NEAR(wDiscRows::Count(0, 0.0f), std::sin(std::sin(1.0) + 1.0) + 2.0, 1e-6);
    EXPECT_NEAR(wDiscRows::Count(3, 0.5f), std::sin(std::sin(1.5) + 1.5) + std::sin(1.95 + std::sin(2.5) + 1.0) + 2.0,
                1e-5);
    float lo = 10, hi = -10;
    for (int step = 0; step < 2000; ++step) {
        const float n = wDiscRows::Count(0, step * 0.05f);
        EXPECT_GE(n, 0.0f);
        EXPECT_LE(n, 4.0f);
        lo = std::min(lo, n), hi = std::max(hi, n);
    }
    // Over time a segment swells from about one disc to four and shrinks again.
    EXPECT_LT(lo, 0.6f);
    EXPECT_GT(hi, 3.4f);
}

// Segment by segment: K = ceil(n) discs of radius r spaced by Taille, then one of radius
// (n - trunc n) r at K Taille; the next segment a Taille further down (or right).
void DrawByHand(wSurface32& s, const wDiscRows& rows, float t) {
    int px = rows.x, py = rows.y;
    for (int i = 0; i < rows.nb; ++i) {
        const float n = wDiscRows::Count(i, t);
        const float r = static_cast<float>((std::sin(i + t) + 3.0) * rows.rayon * 0.25);
        const int K = static_cast<int>(std::ceil(n));
        for (int k = 0; k <= K; ++k) {
            const float radius = k < K ? r : (n - std::trunc(n)) * r;
            const float along = k * rows.taille;
            if (rows.dir == 0) {
                s.DrawCircleAdds(along + px, float(py), radius, rows.colour);
            } else {
                s.DrawCircleAdds(float(px), along + py, radius, rows.colour);
            }
        }
        if (rows.dir == 0) {
            py = static_cast<int>(py + rows.taille);
        } else {
            px = static_cast<int>(px + rows.taille);
        }
    }
}

TEST(DiscRows, SegmentsPlaceTheirDiscsAsTheFormulaSays) {
    for (int dir : {0, 1, 7}) {
        for (float t : {0.0f, 1.3f, 9.0f}) {
            wDiscRows rows;
            rows.dir = dir, rows.x = 20, rows.y = 15, rows.nb = 6, rows.taille = 21.5f, rows.rayon = 14;
            rows.colour = wPixel32(40, 30, 20);
            wSurface32 got = SolidPicture(256, 200, kBlack), expected = SolidPicture(256, 200, kBlack);
            rows.Draw(got, t);
            DrawByHand(expected, rows, t);
            EXPECT_TRUE(SamePixels(got, expected)) << dir << " " << t;
            long lit = 0;
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 256; ++x) lit += got.At(x, y).r > 0;
            EXPECT_GT(lit, 500);
        }
    }
}

// The count of discs drawn in a segment breathes: segment 0 at a time when n is near 1
// shows fewer lit pixels than at a time when n is near 4.
TEST(DiscRows, DiscCountOfASegmentBreathesWithTime) {
    float tLow = 0, tHigh = 0, lo = 10, hi = -10;
    for (int step = 0; step < 400; ++step) {
        const float n = wDiscRows::Count(0, step * 0.05f);
        if (n < lo) lo = n, tLow = step * 0.05f;
        if (n > hi) hi = n, tHigh = step * 0.05f;
    }
    auto discs = [](float t) {
        wDiscRows rows;
        rows.x = 10, rows.y = 50, rows.nb = 1, rows.taille = 40, rows.rayon = 12;  // r 6 ... 12
        rows.colour = wPixel32(1, 0, 0);
        wSurface32 s = SolidPicture(300, 100, kBlack);
        rows.Draw(s, t);
        // Count the separate discs along row 50: runs of lit pixels.
        int runs = 0;
        for (int x = 0; x < 300; ++x) runs += s.At(x, 50).r && (x == 0 || !s.At(x - 1, 50).r);
        return runs;
    };
    // ceil(n) whole discs, and the partial one when it is big enough to cover a pixel.
    for (auto [t, n] : {std::pair{tLow, lo}, {tHigh, hi}}) {
        EXPECT_GE(discs(t), static_cast<int>(std::ceil(n))) << t;
        EXPECT_LE(discs(t), static_cast<int>(std::ceil(n)) + 1) << t;
    }
    EXPECT_GT(discs(tHigh), discs(tLow) + 1);
}

// nb beyond the bound, huge radii and spacings: the frame is drawn inside the window and
// the call returns.
TEST(DiscRows, SegmentsAndRadiiAreBounded) {
    wDiscRows rows;
    rows.nb = 1e9f, rows.taille = 0, rows.rayon = 1e9f, rows.colour = wPixel32(1, 1, 1);
    rows.x = 256, rows.y = 128;
    {
        // Radii capped at 1024 about the middle: whole discs have no span inside the window,
        // but the partial discs smaller than 256 do.
        Guarded g(512, 256, kBlack);
        rows.Draw(g.view, 0.0f);
        EXPECT_TRUE(g.GuardIntact());
        EXPECT_NE(g.view.At(256, 128), kBlack);
    }
    {
        // Spacing 1e30: only the first disc of the first segment, radius (sin 0 + 3) 3 / 4 =
        // 2.25 at (256, 128), is anywhere near; the rest are far off to the right or below.
        rows.nb = 1e9f, rows.taille = 1e30f, rows.rayon = 3;
        Guarded g(512, 256, kBlack);
        rows.Draw(g.view, 0.0f);
        EXPECT_TRUE(g.GuardIntact());
        int lit = 0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 512; ++x) {
                const wPixel32 p = g.view.At(x, y);
                if (p == kBlack) continue;
                ++lit;
                EXPECT_EQ(p, wPixel32(1, 1, 1)) << x << "," << y;
                EXPECT_LE(std::abs(x - 256), 3) << x << "," << y;
                EXPECT_LE(std::abs(y - 128), 3) << x << "," << y;
            }
        EXPECT_GT(lit, 0);
    }
    {
        rows.nb = NAN;
        Guarded g(512, 256, kBlack);
        rows.Draw(g.view, 0.0f);
        EXPECT_TRUE(SamePixels(g.backing, Guarded(512, 256, kBlack).backing));
    }
    // Segments drawn: exactly kMaxSegments, one a row down a strip taller than that: any nb
    // beyond it draws what nb = kMaxSegments draws, and one fewer draws less.
    auto strip = [&](float nb) {
        wSurface32 s = SolidPicture(8, wDiscRows::kMaxSegments + 20, kBlack);
        rows.nb = nb, rows.taille = 1, rows.rayon = 2, rows.x = 0, rows.y = 0, rows.dir = 0;
        rows.Draw(s, 0.0f);
        return s;
    };
    const wSurface32 bounded = strip(float(wDiscRows::kMaxSegments));
    EXPECT_EQ(FirstDifference(strip(1e9f), bounded), -1);
    EXPECT_EQ(FirstDifference(strip(float(wDiscRows::kMaxSegments + 1)), bounded), -1);
    EXPECT_NE(FirstDifference(strip(float(wDiscRows::kMaxSegments - 1)), bounded), -1);
    for (int y = wDiscRows::kMaxSegments + 3; y < bounded.height; ++y) EXPECT_EQ(bounded.At(0, y), kBlack) << y;
}

}  // namespace
