// The textured triangle of the LightWave object, held to a plain per-pixel reference: edge
// functions with the top-left rule for coverage, the exact affine map for texels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine3d/TexturedTriangle.h"

namespace {

const wPixel32 kBackground(1, 2, 3, 4);

// Texel (u, v) holds r = u, g = v, b = 200, so a pixel tells which texel it came from.
wSurface32 CoordinateTexture() {
    wSurface32 t(256, 256);
    for (int v = 0; v < 256; ++v)
        for (int u = 0; u < 256; ++u) t.At(u, v) = wPixel32(u, v, 200, 0);
    return t;
}

int64_t EdgeFunction(const wTexturedCorner& a, const wTexturedCorner& b, int64_t x, int64_t y) {
    return (int64_t(b.x) - a.x) * (y - a.y) - (int64_t(b.y) - a.y) * (x - a.x);
}

// On an edge a point counts when the edge is a left edge or a horizontal top edge
// (triangle wound so that its area is positive, screen y downward).
bool EdgeTakes(const wTexturedCorner& a, const wTexturedCorner& b, int64_t x, int64_t y) {
    const int64_t e = EdgeFunction(a, b, x, y);
    if (e != 0) return e > 0;
    const int64_t dy = int64_t(b.y) - a.y, dx = int64_t(b.x) - a.x;
    return dy < 0 || (dy == 0 && dx > 0);
}

bool ReferenceCovers(wTexturedCorner a, wTexturedCorner b, wTexturedCorner c, int x, int y) {
    const int64_t area = EdgeFunction(a, b, c.x, c.y);
    if (area == 0) return false;
    if (area < 0) std::swap(b, c);
    return EdgeTakes(a, b, x, y) && EdgeTakes(b, c, x, y) && EdgeTakes(c, a, x, y);
}

// The exact texel coordinate at (x, y), before rounding.
double ReferenceTexel(const wTexturedCorner& a, const wTexturedCorner& b, const wTexturedCorner& c, int x, int y,
                      bool wantV) {
    const double area = double(EdgeFunction(a, b, c.x, c.y));
    const double wa = double(EdgeFunction(b, c, x, y)) / area;
    const double wb = double(EdgeFunction(c, a, x, y)) / area;
    const double wc = double(EdgeFunction(a, b, x, y)) / area;
    return wantV ? wa * a.v + wb * b.v + wc * c.v : wa * a.u + wb * b.u + wc * c.u;
}

// A window of w x h with a guard band of 3 pixels on every side in a wider surface.
struct Target {
    wSurface32 whole;
    wSurface32 window;
    Target(int w, int h) : whole(w + 6 + 5, h + 6) {
        whole.Clear(kBackground);
        window = wSurface32::Window(whole, 3, 3, 3 + w, 3 + h);
    }
    bool GuardUntouched() const {
        for (int y = 0; y < whole.height; ++y)
            for (int x = 0; x < whole.width; ++x) {
                const bool inside = x >= 3 && x < 3 + window.width && y >= 3 && y < 3 + window.height;
                if (!inside && !(whole.At(x, y) == kBackground)) return false;
            }
        return true;
    }
};

int WrapDistance(int a, int b) {
    const int d = std::abs(a - b) & 255;
    return std::min(d, 256 - d);
}

// Adds the number of pixels drawn to drawn.
void ExpectMatchesReference(const Target& t, const wTexturedCorner& a, const wTexturedCorner& b,
                            const wTexturedCorner& c, int texelTolerance, long& drawn) {
    ASSERT_TRUE(t.GuardUntouched());
    for (int y = 0; y < t.window.height; ++y)
        for (int x = 0; x < t.window.width; ++x) {
            const wPixel32 p = t.window.At(x, y);
            const bool covered = ReferenceCovers(a, b, c, x, y);
            ASSERT_EQ(!(p == kBackground), covered) << "pixel " << x << "," << y;
            if (!covered) continue;
            ++drawn;
            const int u = int(std::floor(ReferenceTexel(a, b, c, x, y, false) + 0.5));
            const int v = int(std::floor(ReferenceTexel(a, b, c, x, y, true) + 0.5));
            ASSERT_LE(WrapDistance(p.r, u), texelTolerance) << "u at " << x << "," << y;
            ASSERT_LE(WrapDistance(p.g, v), texelTolerance) << "v at " << x << "," << y;
        }
}

TEST(TexturedTriangle, CoverageAndTexelsMatchThePlainReferenceOnRandomTriangles) {
    std::mt19937 rng(20240611);
    const wSurface32 texture = CoordinateTexture();
    const int sizes[][2] = {{61, 37}, {512, 256}, {1, 1}, {17, 3}};
    long drawn = 0;
    for (int n = 0; n < 400; ++n) {
        const int w = sizes[n % 4][0], h = sizes[n % 4][1];
        // Most corners near the window, some far beyond every edge.
        const int spread = n % 5 == 0 ? 100000 : std::max(w, h) + 40;
        std::uniform_int_distribution<int> pos(-spread / 2, spread), texel(-300, 600);
        auto corner = [&] { return wTexturedCorner{pos(rng), pos(rng), texel(rng), texel(rng)}; };
        const wTexturedCorner a = corner(), b = corner(), c = corner();
        SCOPED_TRACE(n);
        Target t(w, h);
        DrawTexturedTriangle(t.window, texture, a, b, c);
        // The 16.16 gradients carry a rounding of at most half a step per pixel.
        ExpectMatchesReference(t, a, b, c, 1, drawn);
    }
    EXPECT_GT(drawn, 400 * 300);
}

TEST(TexturedTriangle, TrianglesSharingEdgesDrawEveryPixelOnceAndLeaveNoGap) {
    // A fan of twelve triangles around an inner point, over a dodecagon.
    const wTexturedCorner centre{101, 67, 0, 0};
    std::vector<wTexturedCorner> rim;
    for (int k = 0; k < 12; ++k) {
        const double a = k * 2 * M_PI / 12 + 0.3;
        rim.push_back({int(std::lround(101 + 90 * std::cos(a))), int(std::lround(67 + 60 * std::sin(a))), 0, 0});
    }
    wSurface32 texture(256, 256);
    texture.Clear(wPixel32(0, 0, 1, 0));
    std::vector<int> count(200 * 140, 0);
    for (int k = 0; k < 12; ++k) {
        wSurface32 frame(200, 140);
        frame.Clear(wPixel32(0, 0, 0, 0));
        DrawTexturedTriangle(frame, texture, centre, rim[size_t(k)], rim[size_t((k + 1) % 12)]);
        for (int y = 0; y < 140; ++y)
            for (int x = 0; x < 200; ++x) count[size_t(y * 200 + x)] += frame.At(x, y).b;
    }
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 200; ++x) {
            const int c = count[size_t(y * 200 + x)];
            ASSERT_LE(c, 1) << x << "," << y;
            // Strictly inside the polygon (inside every rim edge): drawn.
            bool inside = true;
            for (int k = 0; k < 12; ++k)
                inside = inside && EdgeFunction(rim[size_t(k)], rim[size_t((k + 1) % 12)], x, y) > 0;
            if (inside) {
                ASSERT_EQ(c, 1) << x << "," << y;
            }
        }
}

TEST(TexturedTriangle, AMappingOfOneTexelPerPixelCopiesTheTexture) {
    Target t(96, 90);
    const wTexturedCorner a{10, 10, 3, 5}, b{74, 10, 67, 5}, c{10, 74, 3, 69};
    DrawTexturedTriangle(t.window, CoordinateTexture(), a, b, c);
    ASSERT_TRUE(t.GuardUntouched());
    int drawn = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 96; ++x) {
            if (t.window.At(x, y) == kBackground) continue;
            ++drawn;
            ASSERT_EQ(t.window.At(x, y), wPixel32(x - 7, y - 5, 200, 0)) << x << "," << y;
        }
    // Rows 10..73 with 64 - (y - 10) pixels each (the hypotenuse excluded).
    EXPECT_EQ(drawn, 64 * 65 / 2);
}

TEST(TexturedTriangle, TexelCoordinatesWrapEvery256) {
    wSurface32 frame(512, 8);
    frame.Clear(kBackground);
    DrawTexturedTriangle(frame, CoordinateTexture(), {0, 0, 0, 7}, {512, 0, 512, 7}, {0, 600, 0, 7});
    EXPECT_EQ(frame.At(10, 1).r, 10);
    EXPECT_EQ(frame.At(266, 1).r, 10);
    EXPECT_EQ(frame.At(300, 1).g, 7);
}

TEST(TexturedTriangle, NothingIsDrawnForFlatTrianglesSmallTexturesOrFarCorners) {
    const wSurface32 texture = CoordinateTexture();
    struct Case {
        const char* what;
        wTexturedCorner a, b, c;
        int textureSize;
    };
    const Case cases[] = {
        {"all corners on one row", {0, 5, 0, 0}, {30, 5, 0, 0}, {50, 5, 0, 0}, 256},
        {"corners on one line", {0, 0, 0, 0}, {10, 10, 0, 0}, {20, 20, 0, 0}, 256},
        {"a texture of 255 x 256", {0, 0, 0, 0}, {30, 0, 0, 0}, {0, 30, 0, 0}, 255},
        {"a corner beyond the coordinate range", {0, 0, 0, 0}, {2000000000, 0, 0, 0}, {0, 30, 0, 0}, 256},
        {"wholly above the surface", {0, -50, 0, 0}, {30, -50, 0, 0}, {0, 0, 0, 0}, 256},
        {"wholly right of the surface", {40, 0, 0, 0}, {90, 0, 0, 0}, {40, 30, 0, 0}, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Target t(40, 30);
        const wSurface32 tex = c.textureSize == 256 ? texture : wSurface32::Window(texture, 0, 0, 255, 256);
        DrawTexturedTriangle(t.window, tex, c.a, c.b, c.c);
        for (int y = 0; y < t.whole.height; ++y)
            for (int x = 0; x < t.whole.width; ++x) ASSERT_EQ(t.whole.At(x, y), kBackground);
    }
}

}  // namespace
