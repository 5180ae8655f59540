// The lit grid: cell drawing checked on grids whose pixels are known by hand, the ripple's
// symmetry and period, and the bubbles' flat picture around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "EffectsTestSupport.h"
#include "effects/LitGrid.h"

namespace {

constexpr int32_t kTexel = 65536;

// Texel (u, v) of the test picture: r = u, g = v, b = u ^ v.
wSurface32 CoordinatePicture(int side = 256) {
    wSurface32 s(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) s.At(x, y) = wPixel32(x & 255, y & 255, (x ^ y) & 255, 77);
    return s;
}

wPixel32 Lit(wPixel32 t, int add) {
    auto c = [add](int v) { return std::min(255, v + add); };
    return wPixel32(c(t.r), c(t.g), c(t.b), 0);
}

// u = half a texel per pixel across, v = one texel per pixel down, offset by 10 texels;
// light grows by one per pixel across. Every pixel is then known: steps are exact.
TEST(LitGrid, LinearGridShowsThePictureStretchedAndLitByHand) {
    wLitGrid g;
    for (int i = 0; i < wLitGrid::kColumns; ++i)
        for (int j = 0; j < wLitGrid::kRows; ++j) {
            const int k = wLitGrid::Index(i, j);
            g.u[k] = i * 8 * kTexel / 2 + 10 * kTexel;
            g.v[k] = j * 8 * kTexel;
            g.light[k] = i * 8 * 256;
        }
    const wSurface32 pic = CoordinatePicture();
    wSurface32 frame = SolidPicture(512, 256, wPixel32(1, 1, 1, 1));
    g.Draw(frame, pic);
    for (int y = 0; y < 256; y += 7)
        for (int x = 0; x < 512; x += 3) {
            const wPixel32 t = pic.At((x / 2 + 10) & 255, y);
            ASSERT_EQ(frame.At(x, y), Lit(t, std::min(255, x))) << x << "," << y;
        }
}

// Negative light adds nothing (never wraps into a bright byte); the fourth byte is 0; the
// coordinates wrap every 256 texels, negative ones too.
TEST(LitGrid, NegativeLightAddsNothingAndCoordinatesWrap) {
    wLitGrid g;
    for (int k = 0; k < wLitGrid::kPoints; ++k) {
        g.u[k] = -3 * kTexel;  // texel 253
        g.v[k] = 300 * kTexel;  // texel 44
        g.light[k] = -5000;
    }
    const wSurface32 pic = CoordinatePicture();
    wSurface32 frame(512, 256);
    g.Draw(frame, pic);
    EXPECT_EQ(frame.At(0, 0), wPixel32(253, 44, 253 ^ 44, 0));
    EXPECT_EQ(frame.At(511, 255), wPixel32(253, 44, 253 ^ 44, 0));
}

// The cell steps are (difference) >> 3: a cell from 0 to 7 texels over 8 pixels steps by
// 7/8 texel, in 16.16, exactly.
TEST(LitGrid, CellsStepByAnEighthOfTheirEdges) {
    wLitGrid g;
    for (int i = 0; i < wLitGrid::kColumns; ++i)
        for (int j = 0; j < wLitGrid::kRows; ++j) {
            const int k = wLitGrid::Index(i, j);
            g.u[k] = i * 7 * kTexel;
            g.v[k] = j * 3 * kTexel;
        }
    const wSurface32 pic = CoordinatePicture();
    wSurface32 frame(512, 256);
    g.Draw(frame, pic);
    for (int x = 0; x < 16; ++x) {
        const int u = (x / 8) * 7 * kTexel + (x % 8) * (7 * kTexel >> 3);
        EXPECT_EQ(frame.At(x, 13).r, (u >> 16) & 255) << x;
        const int v = (13 / 8) * 3 * kTexel + (13 % 8) * (3 * kTexel >> 3);
        EXPECT_EQ(frame.At(x, 13).g, (v >> 16) & 255) << x;
    }
}

// The SSE2 path against the plain one on random grids (coordinates anywhere, light below 0
// and above 255 * 256), destinations and pictures that are windows of larger arrays
// (pitch > width, odd offsets): the same bytes over the whole destination array.
TEST(LitGrid, Sse2PathMatchesThePlainPathOnRandomGrids) {
    std::mt19937 rng(99);
    for (int n = 0; n < 12; ++n) {
        wLitGrid g;
        const int spread = n % 3 == 0 ? 1 << 30 : 1 << 24;
        std::uniform_int_distribution<int32_t> coordinate(-spread, spread), light(-70000, 70000);
        for (int k = 0; k < wLitGrid::kPoints; ++k) g.u[k] = coordinate(rng), g.v[k] = coordinate(rng), g.light[k] = light(rng);
        const int left = int(rng() % 5), top = int(rng() % 3);
        wSurface32 picBacking(256 + left + int(rng() % 7), 256 + top + 1);
        FillRandom(picBacking, rng);
        const wSurface32 pic = wSurface32::Window(picBacking, left, top, left + 256, top + 256);
        wSurface32 backing(512 + 3 + int(rng() % 5), 256 + 2);
        FillRandom(backing, rng);
        wSurface32 plain = Clone(backing), fast = Clone(backing);
        wSurface32 a = wSurface32::Window(plain, 1, 1, 513, 257), b = wSurface32::Window(fast, 1, 1, 513, 257);
        g.DrawScalar(a, pic);
        g.DrawSse2(b, pic);
        ASSERT_TRUE(SamePixels(plain, fast)) << "case " << n;
    }
}

// Too small a destination or picture, or a window of the frame: nothing drawn, nothing
// written beside.
TEST(LitGrid, DrawsNothingWhenThePicturesDoNotFit) {
    wLitGrid g;
    g.Ripple(1.0f);
    const wSurface32 pic = CoordinatePicture();
    const wSurface32 smallPic = CoordinatePicture(255);
    Guarded narrow(511, 256, wPixel32(5, 5, 5));
    g.Draw(narrow.view, pic);
    EXPECT_TRUE(narrow.GuardIntact());
    EXPECT_EQ(narrow.view.At(10, 10), wPixel32(5, 5, 5));
    Guarded frame(512, 256, wPixel32(5, 5, 5));
    g.Draw(frame.view, smallPic);
    EXPECT_EQ(frame.view.At(10, 10), wPixel32(5, 5, 5));
    g.Draw(frame.view, pic);  // fits: written, and only inside
    EXPECT_TRUE(frame.GuardIntact());
    EXPECT_FALSE(frame.view.At(10, 10) == wPixel32(5, 5, 5));
}

// The ripple is centred between columns 32 and 33 and rows 16 and 17: mirrored points
// (i <-> 65 - i, j <-> 33 - j) have mirrored coordinates around texel 128 and the same light.
TEST(LitGrid, RippleIsSymmetricAboutTheCentre) {
    wLitGrid g;
    g.Ripple(2.7f);
    const int32_t centre = 128 * kTexel;
    for (int i = 1; i < wLitGrid::kColumns; ++i)
        for (int j = 1; j < wLitGrid::kRows; ++j) {
            const int k = wLitGrid::Index(i, j), m = wLitGrid::Index(65 - i, 33 - j);
            EXPECT_NEAR(g.u[k] - centre, centre - g.u[m], 2) << i << "," << j;
            EXPECT_NEAR(g.v[k] - centre, centre - g.v[m], 2) << i << "," << j;
            EXPECT_NEAR(g.light[k], g.light[m], 1) << i << "," << j;
        }
}

// Hand values at the corner point (0, 0), phase 0: p = (-1.25, -0.634615), r = 1.401869,
// w = 9.813083, cos w = -0.925552, sin w = -0.378620;
// u = ((cos w (p/r) 17 + 256 p) 0.37 + 128) 65536, light = (0.5 sin w + 0.52)^2 25600.
TEST(LitGrid, RippleCornerPointByHand) {
    wLitGrid g;
    g.Ripple(0.0f);
    const int k = wLitGrid::Index(0, 0);
    EXPECT_NEAR(g.u[k] / 65536.0, (-0.925552 * (-1.25 / 1.401869) * 17 + 256 * -1.25) * 0.37 + 128, 1e-3);
    EXPECT_NEAR(g.v[k] / 65536.0, (-0.925552 * (-0.634615 / 1.401869) * 17 + 256 * -0.634615) * 0.37 + 128, 1e-3);
    EXPECT_NEAR(g.light[k], (0.5 * -0.378620 + 0.52) * (0.5 * -0.378620 + 0.52) * 25600, 1.5);
}

// The light always lies within what (0.5 sin w + 0.52)^2 can give: 0.0004 ... 1.0404.
TEST(LitGrid, RippleLightStaysInItsRange) {
    wLitGrid g;
    for (float w0 : {0.0f, 1.0f, 100.0f, -7.5f}) {
        g.Ripple(w0);
        for (int k = 0; k < wLitGrid::kPoints; ++k) {
            EXPECT_GE(g.light[k], 10);
            EXPECT_LE(g.light[k], 26634);
        }
    }
}

// Away from the bubbles the picture lies flat: half a texel per pixel, unlit. Somewhere
// on the frame a bubble lights the picture. Neighbouring points never jump (no seam): a
// lens squeezes the picture at most twice at its rim, so even three overlapping bubbles
// keep neighbours (4 texels apart when flat) within 32 texels.
TEST(LitGrid, BubblesLeaveTheRestOfThePictureFlat) {
    wLitGrid g;
    for (float t : {0.0f, 17.0f, 250.0f, 4000.0f}) {
        g.Bubbles(t);
        int lit = 0, flat = 0;
        for (int i = 0; i < wLitGrid::kColumns; ++i)
            for (int j = 0; j < wLitGrid::kRows; ++j) {
                const int k = wLitGrid::Index(i, j);
                if (g.light[k] > 0) {
                    ++lit;
                } else if (i + 1 < wLitGrid::kColumns && g.light[wLitGrid::Index(i + 1, j)] == 0) {
                    // Both ends unlit and away from a bubble: exactly 4 texels apart.
                    const int32_t du = g.u[wLitGrid::Index(i + 1, j)] - g.u[k];
                    if (std::abs(du - 4 * kTexel) <= 1) ++flat;
                }
                if (i + 1 < wLitGrid::kColumns) {
                    EXPECT_LT(std::abs(g.u[wLitGrid::Index(i + 1, j)] - g.u[k]), 33 * kTexel) << t;
                }
                if (j + 1 < wLitGrid::kRows) {
                    EXPECT_LT(std::abs(g.v[wLitGrid::Index(i, j + 1)] - g.v[k]), 33 * kTexel) << t;
                }
            }
        EXPECT_GT(lit, 20) << t;
        EXPECT_GT(flat, wLitGrid::kPoints / 3) << t;
    }
}

}  // namespace
