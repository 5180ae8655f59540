// The rules of the fill rasterizers on small triangles whose spans can be worked out by
// hand: right triangles with a vertical edge and slopes of whole pixels per row, so that
// the 16.16 stepping is exact and the oracle is plain arithmetic.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Engine3dTestSupport.h"
#include "engine3d/Rasterizer.h"
#include "engine3d/RenduListPoly.h"

namespace {

using e3dtest::Framed;
using e3dtest::kPx;
using e3dtest::ScreenTriangle;

const wPixel32 kBlack(0, 0, 0, 0);
const wPixel32 kInk(10, 20, 30, 40);

int32_t Fx(double v) { return static_cast<int32_t>(std::lround(v * kPx)); }

// Pixels of a view that differ from fill.
int Painted(const wSurface32& s, wPixel32 fill = kBlack) {
    int n = 0;
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) n += !(s.At(x, y) == fill);
    }
    return n;
}

// A right triangle with its vertical edge at x = left from y = top to y = bottom, whose other
// edge leaves the top corner with slope px pixels per row (positive: to the right).
// The expected span of row r (top < r <= bottom): [floor(left), floor(left + (r - top) slope)),
// clipped to the surface.
struct RowRuleCase {
    double left, top, bottom;
    int slope;
};

TEST(Rasterizer, RowRuleAndTruncatedSpanEnds) {
    const RowRuleCase cases[] = {
        {2, 2.0, 6.0, 1},    // starts exactly on row 2: row 2 left out; ends on row 6: drawn
        {2, 2.5, 6.5, 1},    // fractional ends: rows 3 to 6
        {2, 2.99, 5.0, 2},   // rows 3 to 5
        {2.75, 1.0, 9.0, 3}, // left edge inside a pixel: the pixel holding it is drawn
        {-4, -3.5, 4.0, 2},  // starts above and left of the surface
        {5, 7.0, 30.0, 1},   // runs below the surface: stops at the last row
        {5, 4.0, 4.0, 1},    // one row high: nothing
    };
    const int W = 21, H = 12;
    for (const RowRuleCase& c : cases) {
        const double dy = c.bottom - c.top;
        // Corners: top of the vertical edge, its bottom, and the far end of the sloped edge.
        ScreenTriangle t(Fx(c.left), Fx(c.top), Fx(c.left), Fx(c.bottom), Fx(c.left + dy * c.slope), Fx(c.bottom));
        t.poly.outside = t.poly.SideTest();
        t.poly.colour = kInk;
        Framed f(W, H);
        raster::DrawFlat(t.poly, f.view);
        for (int r = 0; r < H; ++r) {
            for (int x = 0; x < W; ++x) {
                const bool rowIn = c.top < r && r <= c.bottom;
                const double right = c.left + (r - c.top) * c.slope;
                const bool in = rowIn && x >= std::floor(c.left) && x < std::floor(right);
                EXPECT_EQ(f.view.At(x, r) == kInk, in)
                    << "left " << c.left << " top " << c.top << " bottom " << c.bottom << " pixel " << x << "," << r;
            }
        }
        // Nothing outside the window.
        EXPECT_EQ(Painted(f.backing), Painted(f.view));
    }
}

TEST(Rasterizer, DegenerateAndOutsideTrianglesDrawNothing) {
    struct {
        const char* what;
        double p[6];
    } cases[] = {
        {"all corners on one y", {1, 3.5, 9, 3.5, 15, 3.5}},
        {"two equal corners", {4, 2, 4, 2, 10, 9}},
        {"left of the surface", {-30, 1, -2, 1, -30, 9}},
        {"right of the surface", {21, 1, 40, 1, 21, 9}},
        {"above the surface", {1, -20, 15, -20, 1, -0.5}},
        {"below the surface", {1, 12.5, 15, 12.5, 1, 30}},
    };
    for (const auto& c : cases) {
        ScreenTriangle t(Fx(c.p[0]), Fx(c.p[1]), Fx(c.p[2]), Fx(c.p[3]), Fx(c.p[4]), Fx(c.p[5]));
        for (uint8_t outside : {0, 1}) {
            t.poly.outside = outside;
            t.poly.colour = kInk;
            Framed f(20, 12);
            raster::DrawFlat(t.poly, f.view);
            raster::reference::DrawFlat(t.poly, f.view);
            EXPECT_EQ(Painted(f.backing), 0) << c.what;
        }
    }
}

TEST(Rasterizer, OnlyTheSideNamedByTheOutsideFlagIsFilled) {
    // (2, 2) -> (12, 2) -> (2, 10) turns clockwise on the screen: its outer side shows.
    ScreenTriangle t(Fx(2), Fx(2), Fx(12), Fx(2), Fx(2), Fx(10));
    ASSERT_TRUE(t.poly.SideTest());
    t.poly.colour = kInk;
    Framed outer(16, 12), inner(16, 12);
    t.poly.outside = 1;
    raster::DrawFlat(t.poly, outer.view);
    t.poly.outside = 0;
    raster::DrawFlat(t.poly, inner.view);
    EXPECT_GT(Painted(outer.view), 30);
    EXPECT_EQ(Painted(inner.backing), 0);
    // The same corners in the other order turn the other way and fill only from inside.
    ScreenTriangle back(Fx(2), Fx(2), Fx(2), Fx(10), Fx(12), Fx(2));
    EXPECT_FALSE(back.poly.SideTest());
    back.poly.colour = kInk;
    back.poly.outside = 0;
    Framed f(16, 12);
    raster::DrawFlat(back.poly, f.view);
    EXPECT_TRUE(SamePixels(f.backing, outer.backing));
}

TEST(Rasterizer, FlatAddsSaturatesEveryByte) {
    struct {
        wPixel32 dest, colour, want;
    } cases[] = {
        {{100, 50, 0, 0}, {200, 200, 200, 0}, {255, 250, 200, 0}},
        {{1, 2, 3, 100}, {4, 5, 6, 200}, {5, 7, 9, 255}},
        {{255, 255, 255, 255}, {0, 0, 0, 0}, {255, 255, 255, 255}},
    };
    for (const auto& c : cases) {
        ScreenTriangle t(Fx(0), Fx(0), Fx(20), Fx(0), Fx(0), Fx(20));
        t.poly.outside = t.poly.SideTest();
        t.poly.colour = c.colour;
        for (auto draw : {raster::DrawFlatAdds, raster::reference::DrawFlatAdds}) {
            Framed f(9, 7, 2, c.dest);
            draw(t.poly, f.view);
            EXPECT_EQ(f.view.At(3, 3), c.want);
            EXPECT_EQ(f.backing.At(0, 0), c.dest);  // outside the window
        }
    }
}

TEST(Rasterizer, GouraudFillsLikeFlat) {
    EXPECT_EQ(w3dRenduListPoly::RoutineOfType(w3dRenduListPoly::kGouraud), &raster::DrawFlat);
    for (int type : {0, 7, 8, 10}) EXPECT_EQ(w3dRenduListPoly::RoutineOfType(type), nullptr) << type;
}

TEST(Rasterizer, TrianglesWithACornerNearerThanOneAreNotFilled) {
    ScreenTriangle t(Fx(0), Fx(0), Fx(20), Fx(0), Fx(0), Fx(20));
    t.poly.outside = t.poly.SideTest();
    t.poly.colour = kInk;
    t.v[2].cam.z = 0.999f;
    Framed f(10, 10);
    raster::DrawFlat(t.poly, f.view);
    raster::DrawFlatAdds(t.poly, f.view);
    EXPECT_EQ(Painted(f.backing), 0);
    t.v[2].cam.z = 1.0f;
    raster::DrawFlat(t.poly, f.view);
    EXPECT_GT(Painted(f.backing), 0);
}

// A texture whose texel (u, v) reads back its coordinates: r = u, g = v.
wSurface32 CoordinateTexture() {
    wSurface32 t(256, 256);
    for (int v = 0; v < 256; ++v) {
        for (int u = 0; u < 256; ++u) t.At(u, v) = wPixel32(u, v, 7, 0);
    }
    return t;
}

// A textured right triangle with its vertical edge at x = left, from y = 0 to y = 20, and
// its top edge to x = left + 40; the map is u = (x - left) scale, v = y texels.
struct MappedTriangle {
    ScreenTriangle t;
    w3dRenduListPoly owner;
    MappedTriangle(int left, int scale, const wSurface32* texture)
        : t(Fx(left), Fx(0), Fx(left + 40), Fx(0), Fx(left), Fx(20)) {
        t.poly.outside = t.poly.SideTest();
        t.Map1(0, 0, 40 * scale * kPx, 0, 0, 20 * kPx);
        owner.texture1 = texture;
        t.poly.owner = &owner;
    }
};

TEST(Rasterizer, TextureFollowsTheMapOneTexelPerPixel) {
    const wSurface32 tex = CoordinateTexture();
    MappedTriangle m(3, 1, &tex);
    for (auto draw : {raster::DrawTexture, raster::reference::DrawTexture}) {
        Framed f(50, 24);
        draw(m.t.poly, f.view);
        // Row r (1 <= r <= 20) spans [3, 3 + 40 - 2r); pixel x shows texel (x - 3, r).
        for (int r = 1; r <= 20; ++r) {
            for (int x = 3; x < 43 - 2 * r; ++x) EXPECT_EQ(f.view.At(x, r), wPixel32(x - 3, r, 7, 0)) << x << "," << r;
        }
        EXPECT_EQ(Painted(f.backing), 20 * 40 - 2 * 210);
    }
}

TEST(Rasterizer, LeftClippedColumnsAdvanceTheTexture) {
    const wSurface32 tex = CoordinateTexture();
    MappedTriangle m(-5, 1, &tex);
    for (auto draw : {raster::DrawTexture, raster::reference::DrawTexture}) {
        Framed f(50, 24);
        draw(m.t.poly, f.view);
        // Drawn from column 0 with the texture of column 5 of the triangle.
        for (int r = 1; r <= 20; ++r) {
            for (int x = 0; x < 35 - 2 * r; ++x) EXPECT_EQ(f.view.At(x, r), wPixel32(x + 5, r, 7, 0)) << x << "," << r;
        }
        EXPECT_EQ(Painted(f.backing), Painted(f.view));
    }
}

TEST(Rasterizer, TextureCoordinatesWrapEvery256Texels) {
    const wSurface32 tex = CoordinateTexture();
    // u from 0 to 40 * 8 = 320 texels over 40 pixels: 8 texels per pixel, the texture
    // repeats every 32 pixels.
    MappedTriangle m(0, 8, &tex);
    for (auto draw : {raster::DrawTexture, raster::reference::DrawTexture}) {
        Framed f(50, 24);
        draw(m.t.poly, f.view);
        for (int x = 0; x < 38; ++x) EXPECT_EQ(f.view.At(x, 1).r, (8 * x) & 255) << x;
        for (int x = 0; x + 32 < 38; ++x) EXPECT_EQ(f.view.At(x, 1), f.view.At(x + 32, 1)) << x;
    }
}

TEST(Rasterizer, AdditiveTexturesSaturate) {
    wSurface32 t1(256, 256), t2(256, 256);
    t1.Clear(wPixel32(200, 10, 0, 1));
    t2.Clear(wPixel32(100, 20, 255, 2));
    MappedTriangle m(0, 1, &t1);
    m.owner.texture2 = &t2;
    for (int k = 0; k < 3; ++k) m.t.poly.map2U[k] = m.t.poly.map1U[k], m.t.poly.map2V[k] = m.t.poly.map1V[k];
    const wPixel32 dest(10, 100, 3, 4);
    Framed adds(50, 24, 3, dest), multi(50, 24, 3, dest);
    raster::DrawTextureAdds(m.t.poly, adds.view);
    raster::DrawMultiAddsAdds(m.t.poly, multi.view);
    EXPECT_EQ(adds.view.At(1, 2), wPixel32(210, 110, 3, 5));
    EXPECT_EQ(multi.view.At(1, 2), wPixel32(255, 130, 255, 7));
    EXPECT_EQ(adds.backing.At(0, 0), dest);
}

TEST(Rasterizer, TexturesThatAreNot256By256AreNeverRead) {
    wSurface32 wide(512, 256), tall(256, 300), framed(300, 256);
    const wSurface32 window = wSurface32::Window(framed, 0, 0, 256, 256);  // pitch 300
    const wSurface32* const textures[] = {nullptr, &wide, &tall, &window};
    for (const wSurface32* t : textures) {
        MappedTriangle m(0, 1, t);
        Framed f(50, 24);
        raster::DrawTexture(m.t.poly, f.view);
        raster::DrawTextureAdds(m.t.poly, f.view);
        raster::DrawMultiAddsAdds(m.t.poly, f.view);
        EXPECT_EQ(Painted(f.backing), 0);
    }
}

TEST(Rasterizer, WireframeDrawsTheThreeEdges) {
    ScreenTriangle t(Fx(2), Fx(2), Fx(10.7), Fx(2), Fx(2), Fx(8.2));
    t.poly.colour = kInk;
    Framed f(14, 12);
    raster::DrawWireframe(t.poly, f.view);
    for (int x = 2; x <= 10; ++x) EXPECT_EQ(f.view.At(x, 2), kInk) << x;  // top edge
    for (int y = 2; y <= 8; ++y) EXPECT_EQ(f.view.At(2, y), kInk) << y;   // left edge
    EXPECT_EQ(f.view.At(6, 5), kInk);                                     // on the diagonal
    EXPECT_EQ(f.view.At(4, 4), kBlack);                                   // inside: not filled
    EXPECT_EQ(Painted(f.backing), Painted(f.view));
}

}  // namespace
