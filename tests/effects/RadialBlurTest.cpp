#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "EffectsTestSupport.h"
#include "effects/RadialBlur.h"
#include "gfx2d/BlendKernels.h"

namespace {

// Every entry's four weights, each in all four lanes.
void SetWeights(wRadialBlur& b, int w0, int w1, int w2, int w3) {
    for (auto& e : b.table) {
        const int w[4] = {w0, w1, w2, w3};
        for (int i = 0; i < 4; ++i)
            for (int l = 0; l < 4; ++l) e[i][l] = static_cast<uint16_t>(w[i]);
    }
}

// The blur as the quadrants are described, one quadrant written out at a time, on a plain
// array: the oracle of the random test.
void ModelBlur(const wRadialBlur& b, const wSurface32& s, int cx, int cy) {
    const int W = s.width, H = s.height;
    if (W < 2 || H < 2 || W > b.width || H > b.height) return;
    cy = std::max(std::min(cy, H - 2), 1);
    cx = std::max(std::min(cx, W - 2), 1);
    auto pixel = [&](int x, int y, int hx, int vy, int i, int j) {
        const uint16_t (&w)[4][4] = b.table[b.map[j * b.width + i]];
        const wPixel32 n[4] = {s.At(x, y), s.At(hx, y), s.At(x, vy), s.At(hx, vy)};
        uint8_t out[4];
        for (int lane = 0; lane < 4; ++lane) {
            long sum = 0;
            for (int k = 0; k < 4; ++k) {
                const uint8_t bytes[4] = {n[k].b, n[k].g, n[k].r, n[k].a};
                sum += (bytes[lane] * w[k][lane]) & 0xffff;
            }
            out[lane] = static_cast<uint8_t>(std::min(sum, 65535L) / 256);
        }
        s.At(x, y) = wPixel32(out[2], out[1], out[0], out[3]);
    };
    for (int y = cy - 1; y >= 0; --y)  // above-right: left, below, below-left
        for (int x = cx; x < W; ++x) pixel(x, y, x - 1, y + 1, x - cx, cy - 1 - y);
    for (int y = cy - 1; y >= 0; --y)  // above-left: right, below, below-right
        for (int x = cx - 1; x >= 0; --x) pixel(x, y, x + 1, y + 1, cx - 1 - x, cy - 1 - y);
    for (int y = cy; y < H; ++y)  // below-left: right, above, above-right
        for (int x = cx - 1; x >= 0; --x) pixel(x, y, x + 1, y - 1, cx - 1 - x, y - cy);
    for (int y = cy; y < H; ++y)  // below-right: left, above, above-left
        for (int x = cx; x < W; ++x) pixel(x, y, x - 1, y - 1, x - cx, y - cy);
}

wRadialBlur SizedBlur(int w = 512, int h = 256) {
    wRadialBlur b;
    b.Init(w, h);
    return b;
}

TEST(RadialBlur, MapFoldsTheDirectionIntoSixtyFourEntries) {
    const wRadialBlur b = SizedBlur();
    EXPECT_EQ(b.MapAt(0, 0), 32);    // the diagonal: atan2(0.5, 0.5) = a quarter of 128
    EXPECT_EQ(b.MapAt(0, 255), 0);   // along the vertical axis
    EXPECT_EQ(b.MapAt(511, 0), 63);  // toward the horizontal axis
    EXPECT_EQ(b.MapAt(3, 1), 47);    // atan2(3.5, 1.5) = 1.16590 rad * 256 / 6.28312 = 47.50
    for (int j = 0; j < 256; ++j) {
        for (int i = 0; i < 512; ++i) {
            ASSERT_LE(b.MapAt(i, j), 63);
            if (i > 0) {
                ASSERT_GE(b.MapAt(i, j), b.MapAt(i - 1, j)) << i << "," << j;
            }
            if (j > 0) {
                ASSERT_LE(b.MapAt(i, j), b.MapAt(i, j - 1)) << i << "," << j;
            }
        }
    }
}

TEST(RadialBlur, TableOfTheIdentityKeepsOnlyThePixel) {
    wRadialBlur b;
    b.BuildTable(0, 0, 1, 0, 0);
    for (const auto& e : b.table) {
        for (int l = 0; l < 4; ++l) {
            EXPECT_EQ(e[0][l], 256);
            EXPECT_EQ(e[1][l], 0);
            EXPECT_EQ(e[2][l], 0);
            EXPECT_EQ(e[3][l], 0);
        }
    }
}

TEST(RadialBlur, TableWeighsTheNeighboursByDirection) {
    wRadialBlur b;
    // Entry 0 looks along the vertical axis: a = 0, b = 0.5 -> w0 = 0.5, w2 = 0.5, n = 256.
    b.BuildTable(0.5f, 0.5f, 1, 0, 0);
    EXPECT_EQ(b.table[0][0][0], 128);
    EXPECT_EQ(b.table[0][1][0], 0);
    EXPECT_EQ(b.table[0][2][0], 128);
    EXPECT_EQ(b.table[0][3][0], 0);
    // Power 1 keeps the brightness: the truncated weights sum to at most 256, at least 252.
    for (const auto& e : b.table) {
        const int sum = e[0][3] + e[1][3] + e[2][3] + e[3][3];
        EXPECT_LE(sum, 256);
        EXPECT_GE(sum, 252);
    }
    // Type 1 swaps the horizontal and vertical weights of type 0.
    wRadialBlur t0, t1;
    t0.BuildTable(0.3f, 0.7f, 1.2f, 0.25f, 0);
    t1.BuildTable(0.3f, 0.7f, 1.2f, 0.25f, 1);
    for (int k = 0; k < wRadialBlur::kEntries; ++k) {
        EXPECT_EQ(t0.table[k][0][0], t1.table[k][0][0]) << k;
        EXPECT_EQ(t0.table[k][1][0], t1.table[k][2][0]) << k;
        EXPECT_EQ(t0.table[k][2][0], t1.table[k][1][0]) << k;
        EXPECT_EQ(t0.table[k][3][0], t1.table[k][3][0]) << k;
    }
}

TEST(RadialBlur, TableOfAZeroSumIsDefined) {
    wRadialBlur b;
    b.BuildTable(0, 0, 1, -1, 0);  // w0 = 0: n is infinite, every weight is the conversion's 0x80000000
    EXPECT_EQ(b.table[5][0][0], 0);
}

// The four paths the blur can take: the reference and the packed path, each also through
// gRadialBlur's Apply with the scalar switch.
void ApplyBoth(const wRadialBlur& b, const wSurface32& s, int cx, int cy, bool scalar) {
    blend::SetForceScalar(scalar);
    b.Apply(s, cx, cy);
    blend::SetForceScalar(false);
}

TEST(RadialBlur, IdentityLeavesThePictureUnchanged) {
    wRadialBlur b = SizedBlur();
    b.BuildTable(0, 0, 1, 0, 0);
    const wSurface32 original = RandomPicture(512, 256, 7);
    for (bool scalar : {false, true}) {
        for (auto [cx, cy] : {std::pair{256, 128}, {0, 0}, {511, 255}, {-40, 900}, {100, 3}}) {
            wSurface32 s = Clone(original);
            ApplyBoth(b, s, cx, cy, scalar);
            EXPECT_EQ(FirstDifference(s, original), -1) << scalar << " " << cx << "," << cy;
        }
    }
}

TEST(RadialBlur, HalfPowerDarkensEveryPixelExactlyOnce) {
    wRadialBlur b = SizedBlur();
    b.BuildTable(0, 0, 0.5f, 0, 0);  // W0 = 128, no neighbour
    const wSurface32 original = RandomPicture(300, 200, 8);
    for (bool scalar : {false, true}) {
        wSurface32 s = Clone(original);
        ApplyBoth(b, s, 120, 50, scalar);
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                const wPixel32 o = original.At(x, y);
                ASSERT_EQ(s.At(x, y), wPixel32(o.r >> 1, o.g >> 1, o.b >> 1, o.a >> 1)) << x << "," << y;
            }
        }
    }
}

// Weights on one neighbour only show the quadrant order and the propagation: with the
// horizontal neighbour alone, the above-right quadrant takes the column left of the centre
// before the above-left quadrant reads it, and the smear runs to the edges.
TEST(RadialBlur, SmearPropagatesOutwardInQuadrantOrder) {
    wRadialBlur b = SizedBlur(64, 32);
    const wSurface32 original = RandomPicture(64, 32, 9);
    const int cx = 20, cy = 11;
    for (bool scalar : {false, true}) {
        SetWeights(b, 0, 256, 0, 0);
        wSurface32 s = Clone(original);
        ApplyBoth(b, s, cx, cy, scalar);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_EQ(s.At(x, y), original.At(y < cy ? cx - 1 : cx, y)) << x << "," << y;

        // The vertical neighbour alone: the rows above take row cy before it is rewritten,
        // the rows below then take what is above them.
        SetWeights(b, 0, 0, 256, 0);
        s = Clone(original);
        ApplyBoth(b, s, cx, cy, scalar);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) ASSERT_EQ(s.At(x, y), original.At(x, cy)) << x << "," << y;
    }
}

TEST(RadialBlur, CentreOutsideIsClampedOnePixelInside) {
    wRadialBlur b = SizedBlur();
    b.BuildTable(0.6f, 0.4f, 1, 0.1f, 0.3f);
    const wSurface32 original = RandomPicture(512, 256, 10);
    const struct {
        int cx, cy, ex, ey;
    } cases[] = {{-100, -5, 1, 1}, {0, 0, 1, 1}, {600, 300, 510, 254}, {511, 255, 510, 254}, {-1, 128, 1, 128}};
    for (const auto& c : cases) {
        wSurface32 outside = Clone(original), inside = Clone(original);
        b.Apply(outside, c.cx, c.cy);
        b.Apply(inside, c.ex, c.ey);
        EXPECT_EQ(FirstDifference(outside, inside), -1) << c.cx << "," << c.cy;
    }
}

TEST(RadialBlur, DestinationsTheMapDoesNotCoverAreLeftAlone) {
    wRadialBlur b = SizedBlur();
    SetWeights(b, 100, 50, 50, 50);
    const struct {
        int w, h;
    } sizes[] = {{513, 256}, {512, 257}, {1, 100}, {100, 1}};
    for (const auto& z : sizes) {
        const wSurface32 original = RandomPicture(z.w, z.h, 11);
        wSurface32 s = Clone(original);
        b.Apply(s, z.w / 2, z.h / 2);
        EXPECT_EQ(FirstDifference(s, original), -1) << z.w << "x" << z.h;
    }
    wRadialBlur unsized;
    SetWeights(unsized, 100, 50, 50, 50);
    const wSurface32 original = RandomPicture(40, 30, 12);
    wSurface32 s = Clone(original);
    unsized.Apply(s, 20, 15);
    EXPECT_EQ(FirstDifference(s, original), -1);
}

// Seeded random blurs: random tables (weights that wrap past 16 bits and sums that
// saturate included), random centres inside, on and beyond every edge, windows of odd and
// even widths with a pitch larger than the width. The packed path and the reference must
// give the model's bytes over the whole backing array.
TEST(RadialBlur, PackedPathAndReferenceMatchTheModelOnRandomCases) {
    for (int seed = 0; seed < 600; ++seed) {
        std::mt19937 rng(static_cast<uint32_t>(seed));
        wRadialBlur b = SizedBlur(80, 40);
        if (seed % 3 == 0) {
            for (auto& e : b.table)
                for (auto& w : e) {
                    const uint16_t v = static_cast<uint16_t>(rng() % 5 == 0 ? rng() : rng() % 300);
                    for (auto& l : w) l = v;
                }
        } else {
            std::uniform_real_distribution<float> u(-0.5f, 1.5f);
            b.BuildTable(u(rng), u(rng), u(rng) + 0.5f, u(rng) * 0.5f, u(rng));
        }
        const int w = 2 + static_cast<int>(rng() % 79), h = 2 + static_cast<int>(rng() % 39);
        const int left = static_cast<int>(rng() % 4), top = static_cast<int>(rng() % 3);
        const wSurface32 backing = RandomPicture(w + left + static_cast<int>(rng() % 4), h + top + 2, rng());
        const int cx = static_cast<int>(rng() % (w + 10)) - 5, cy = static_cast<int>(rng() % (h + 10)) - 5;

        wSurface32 expected = Clone(backing);
        ModelBlur(b, wSurface32::Window(expected, left, top, left + w, top + h), cx, cy);
        for (bool scalar : {false, true}) {
            wSurface32 got = Clone(backing);
            ApplyBoth(b, wSurface32::Window(got, left, top, left + w, top + h), cx, cy, scalar);
            ASSERT_EQ(FirstDifference(got, expected), -1) << "seed " << seed << (scalar ? " scalar" : " packed");
        }
        wSurface32 ref = Clone(backing);
        RadialBlurReference(b, wSurface32::Window(ref, left, top, left + w, top + h), cx, cy);
        ASSERT_EQ(FirstDifference(ref, expected), -1) << "seed " << seed << " reference";
    }
}

}  // namespace
