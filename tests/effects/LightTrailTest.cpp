// Light trails: hand-followed rows, the fade of 255, and the four-rows-at-once path held to
// a plain model and to the scalar path on random windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "EffectsTestSupport.h"
#include "effects/LightTrail.h"
#include "gfx2d/BlendKernels.h"

namespace {

using Path = void (*)(wSurface32&, int, uint8_t);
const Path kPaths[] = {&lighttrail::Scalar, &lighttrail::Sse2, &LightTrail};

// One row of four pixels whose lanes carry different values, followed by hand.
TEST(LightTrail, RowsFollowTheCarryByHand) {
    for (Path run : kPaths) {
        wSurface32 s(4, 2);
        // Lane b: 100 0 0 50; lane g: 0 200 0 0; lane r: 255 255 0 0; lane a: 30 0 0 0.
        const wPixel32 row[4] = {wPixel32(255, 0, 100, 30), wPixel32(255, 200, 0, 0), wPixel32(0, 0, 0, 0),
                                 wPixel32(0, 0, 50, 0)};
        for (int y = 0; y < 2; ++y) std::copy(row, row + 4, s.Row(y));
        wSurface32 other = Clone(s);
        // Type 1, fade 30: carry = max(0, min(255, carry + pixel) - 30), the pixel the carry.
        run(s, 1, 30);
        const wPixel32 trail[4] = {wPixel32(225, 0, 70, 0), wPixel32(225, 170, 40, 0), wPixel32(195, 140, 10, 0),
                                   wPixel32(165, 110, 30, 0)};
        for (int y = 0; y < 2; ++y)  // the carry starts again at 0 on the second row
            for (int x = 0; x < 4; ++x) EXPECT_EQ(s.At(x, y), trail[x]) << x << "," << y;
        // Other types, fade 30: pixel + carry; then carry = max(0, (carry | old) - 30).
        run(other, 0, 30);
        const wPixel32 glow[4] = {wPixel32(255, 0, 100, 30), wPixel32(255, 200, 70, 0), wPixel32(225, 170, 40, 0),
                                  wPixel32(195, 140, 60, 0)};
        for (int x = 0; x < 4; ++x) EXPECT_EQ(other.At(x, 1), glow[x]) << x;
    }
}

// Type 1 with a fade of 255 leaves max(0, pixel - 255) in every lane: black everywhere,
// a byte of 255 included.
TEST(LightTrail, TypeOneWithPower255LeavesBlack) {
    std::mt19937 rng(5);
    for (Path run : kPaths) {
        wSurface32 s(37, 9);
        FillRandom(s, rng);
        s.At(3, 3) = wPixel32(255, 255, 255, 255);
        run(s, 1, 255);
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) ASSERT_EQ(s.At(x, y), wPixel32(0, 0, 0, 0)) << x << "," << y;
    }
}

// The lane formulas, pixel by pixel, byte by byte.
void Model(wSurface32& s, int type, uint8_t fade) {
    for (int y = 0; y < s.height; ++y) {
        int carry[4] = {0, 0, 0, 0};
        for (int x = 0; x < s.width; ++x) {
            uint8_t* p = &s.At(x, y).b;
            for (int k = 0; k < 4; ++k) {
                if (type == 1) {
                    carry[k] = std::max(0, std::min(255, carry[k] + p[k]) - fade);
                    p[k] = static_cast<uint8_t>(carry[k]);
                } else {
                    const int old = p[k];
                    p[k] = static_cast<uint8_t>(std::min(255, old + carry[k]));
                    carry[k] = std::max(0, (carry[k] | old) - fade);
                }
            }
        }
    }
}

// Windows of odd and even sizes inside larger arrays (pitch > width): every path gives the
// model's bytes over the whole array, so nothing is written outside the window either.
TEST(LightTrail, EveryPathMatchesTheModelOnRandomWindows) {
    std::mt19937 rng(2024);
    for (int n = 0; n < 400; ++n) {
        const int w = 1 + int(rng() % 23), h = 1 + int(rng() % 11);
        const int left = int(rng() % 4), top = int(rng() % 3), right = int(rng() % 4), bottom = int(rng() % 3);
        wSurface32 backing(w + left + right, h + top + bottom);
        FillRandom(backing, rng);
        const int type = int(rng() % 3);
        const uint8_t fade = rng() % 4 == 0 ? uint8_t(rng() % 3) : uint8_t(rng());
        wSurface32 expected = Clone(backing);
        wSurface32 window = wSurface32::Window(expected, left, top, left + w, top + h);
        Model(window, type, fade);
        for (Path run : kPaths) {
            wSurface32 got = Clone(backing);
            wSurface32 view = wSurface32::Window(got, left, top, left + w, top + h);
            run(view, type, fade);
            ASSERT_TRUE(SamePixels(got, expected)) << "case " << n << " " << w << "x" << h << " type " << type;
        }
    }
}

// The empty surface, and windows of no width or no height over a picture: nothing is
// written, the picture around them stays as it was.
TEST(LightTrail, EmptySurfaceIsLeftAlone) {
    const wSurface32 backing = RandomPicture(8, 6, 4);
    const int windows[][4] = {{2, 1, 2, 5}, {1, 3, 7, 3}, {0, 0, 0, 0}, {8, 6, 8, 6}};
    for (Path run : kPaths) {
        wSurface32 empty;
        run(empty, 1, 3);
        EXPECT_TRUE(empty.Empty());
        wSurface32 got = Clone(backing);
        for (const auto& w : windows) {
            wSurface32 view = wSurface32::Window(got, w[0], w[1], w[2], w[3]);
            run(view, 1, 3);
            run(view, 0, 3);
        }
        EXPECT_TRUE(SamePixels(got, backing));
    }
}

}  // namespace
