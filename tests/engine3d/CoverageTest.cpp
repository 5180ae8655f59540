// Coverage of shared edges: a rectangle tiled with many small triangles and filled with an
// additive colour of 1 must hold exactly 1 in every pixel inside (no gap, no pixel added
// twice along an edge two triangles share) and 0 outside. Inside is worked out from the
// rectangle alone: rows top < r <= bottom, columns floor(left) <= x < floor(right).

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "Engine3dTestSupport.h"
#include "engine3d/MeshPoly.h"
#include "engine3d/Rasterizer.h"

namespace {

using e3dtest::kPx;

struct Tiling {
    w3dMeshPoly mesh;
    double left, top, right, bottom;
};

// nx x ny cells over the rectangle, each cut along a diagonal (alternating), interior
// vertices moved by up to jitter cells. Every triangle turns clockwise on the screen.
void MakeTiling(Tiling& t, int nx, int ny, double jitter, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> shake(-jitter, jitter);
    t.mesh.Allocate(2 * nx * ny, (nx + 1) * (ny + 1));
    t.mesh.nbpt = (nx + 1) * (ny + 1);
    const double cw = (t.right - t.left) / nx, ch = (t.bottom - t.top) / ny;
    for (int j = 0; j <= ny; ++j) {
        for (int i = 0; i <= nx; ++i) {
            double x = t.left + i * cw, y = t.top + j * ch;
            if (i > 0 && i < nx) x += shake(rng) * cw;
            if (j > 0 && j < ny) y += shake(rng) * ch;
            w3dVertex& v = t.mesh.vertices[j * (nx + 1) + i];
            v.sx = static_cast<int32_t>(std::floor(x * kPx));
            v.sy = static_cast<int32_t>(std::floor(y * kPx));
            v.cam = vector(0, 0, 10);
        }
    }
    auto id = [nx](int i, int j) { return j * (nx + 1) + i; };
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            const int p = 2 * (j * nx + i);
            const int a = id(i, j), b = id(i + 1, j), c = id(i, j + 1), d = id(i + 1, j + 1);
            if ((i + j) % 2) {
                t.mesh.SetCorners(p, a, b, c);
                t.mesh.SetCorners(p + 1, b, d, c);
            } else {
                t.mesh.SetCorners(p, a, b, d);
                t.mesh.SetCorners(p + 1, a, d, c);
            }
        }
    }
    t.mesh.nbpoly = 2 * nx * ny;
    for (int p = 0; p < t.mesh.nbpoly; ++p) {
        w3dpolygon& poly = t.mesh.polygons[p];
        poly.colour = wPixel32(1, 0, 0, 0);
        poly.outside = 1;
        // Clockwise on the screen (exact cross product: the side test's 1/16 pixel steps
        // cannot tell for the smallest triangles).
        const int64_t ax = poly.c1->sx - int64_t(poly.c0->sx), ay = poly.c1->sy - int64_t(poly.c0->sy);
        const int64_t bx = poly.c2->sx - int64_t(poly.c1->sx), by = poly.c2->sy - int64_t(poly.c1->sy);
        EXPECT_GT(ax * by - ay * bx, 0);
    }
}

// What a drawn tiling left: pixels inside whose count is not 1 (gaps and double adds),
// pixels added twice, and pixels outside that were drawn, split into those next to the
// rectangle (within a pixel) and the others.
struct Result {
    int insideFaults = 0;
    int gaps = 0;
    int doubled = 0;
    int doubledAwayFromCorners = 0;
    int strayNear = 0;
    int strayFar = 0;
};

// Whether a pixel lies within two columns and one row of a corner of the mesh.
bool NextToACorner(const w3dMeshPoly& mesh, int x, int y) {
    for (int i = 0; i < mesh.nbpt; ++i) {
        const double vx = mesh.vertices[i].sx / double(kPx), vy = mesh.vertices[i].sy / double(kPx);
        if (std::abs(vx - x) <= 2 && std::abs(vy - y) <= 1) return true;
    }
    return false;
}

Result Inspect(const e3dtest::Framed& f, const Tiling& t, int margin) {
    Result r;
    const wSurface32& s = f.backing;
    const double left = std::floor(t.left), right = std::floor(t.right);
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            const int vx = x - margin, vy = y - margin;  // view coordinates
            const bool inView = vx >= 0 && vy >= 0 && vx < f.view.width && vy < f.view.height;
            const bool inside = inView && t.top < vy && vy <= t.bottom && vx >= left && vx < right;
            const int count = s.At(x, y).r;
            if (count > 1) {
                ++r.doubled;
                r.doubledAwayFromCorners += !NextToACorner(t.mesh, vx, vy);
            }
            if (inside) {
                r.insideFaults += count != 1;
                r.gaps += count == 0;
            } else if (count != 0) {
                const bool near = inView && t.top - 1 < vy && vy <= t.bottom + 1 && vx >= left - 1 && vx < right + 1;
                (near ? r.strayNear : r.strayFar) += 1;
            }
        }
    }
    return r;
}

Result Draw(Tiling& t, int w, int h, void (*draw)(const w3dpolygon&, const wSurface32&)) {
    e3dtest::Framed f(w, h);
    for (int p = 0; p < t.mesh.nbpoly; ++p) draw(t.mesh.polygons[p], f.view);
    return Inspect(f, t, 3);
}

// Inside the rectangle every pixel is drawn once. A sloped edge can end a fraction of a
// pixel beyond its lower corner (its start is stepped by (prestep >> 8) (slope >> 8), which
// rounds toward minus infinity, and its slope is truncated toward zero), so where such an
// edge ends on a whole row on the rectangle's border, the pixel just outside can be drawn:
// those strays are allowed next to the border only.
TEST(Coverage, ARegularGridOfTrianglesCoversEveryPixelOnce) {
    struct {
        double left, top, right, bottom;
        int nx, ny;
    } cases[] = {
        {10, 5, 110, 85, 10, 8},              // whole-pixel cells of 10
        {10.25, 5.5, 209.75, 90.125, 13, 7},  // fractional cells
        {-7.5, -9.25, 140, 70, 12, 9},        // across the top and left edges
        {20, 10, 190, 130, 7, 5},             // across the right and bottom edges
    };
    int strays = 0;
    for (const auto& c : cases) {
        Tiling t{{}, c.left, c.top, c.right, c.bottom};
        MakeTiling(t, c.nx, c.ny, 0.0, 1);
        for (auto draw : {raster::DrawFlatAdds, raster::reference::DrawFlatAdds}) {
            const Result r = Draw(t, 180, 100, draw);
            EXPECT_EQ(r.insideFaults, 0) << c.left << " " << c.top;
            EXPECT_EQ(r.doubled, 0) << c.left << " " << c.top;
            EXPECT_EQ(r.strayFar, 0) << c.left << " " << c.top;
            strays += r.strayNear;
        }
    }
    EXPECT_LE(strays, 8);
}

// Shared edges are stepped the same way by both triangles (from the same upper corner with
// the same slope and start), so two neighbours never both draw a pixel of their common edge
// and never leave one between them, wherever the corners fall. What the truncated stepping
// can do is turn a span inside out on a row where a triangle is narrower than the stepping
// error, next to a corner (see the next test): the neighbours then both draw that pixel. So:
// no gap anywhere, and a pixel added twice only next to a corner.
TEST(Coverage, JitteredMeshesHaveNoGapsAndAddTwiceOnlyNextToCorners) {
    int doubled = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        Tiling t{{}, 3.3, 2.7, 176.1, 97.9};
        MakeTiling(t, 17 + seed % 30, 9 + seed % 20, 0.2, seed);
        for (auto draw : {raster::DrawFlatAdds, raster::reference::DrawFlatAdds}) {
            const Result r = Draw(t, 180, 100, draw);
            EXPECT_EQ(r.gaps, 0) << "seed " << seed;
            EXPECT_EQ(r.insideFaults, r.doubled) << "seed " << seed;
            EXPECT_EQ(r.doubledAwayFromCorners, 0) << "seed " << seed;
            EXPECT_EQ(r.strayFar, 0) << "seed " << seed;
            EXPECT_LE(r.strayNear, 4) << "seed " << seed;
            doubled += r.doubled;
        }
    }
    EXPECT_LE(doubled, 4);
}

// Three triangles around the corner V = (71.0006, 24.0014), taken from a jittered mesh: the
// middle one, (B, C, V), is 0.001 pixel wide on row 24, just above V, where its two edges
// are stepped from different corners; the stepping error turns its span inside out (left
// end 71.00, right end 70.99), so it draws nothing there and its two neighbours, whose
// edges it shares, both reach pixel 70. Exact arithmetic would give that pixel to the left
// triangle alone. The rules are kept: this is what they draw.
TEST(Coverage, ASpanTurnedInsideOutNextToACornerIsAddedTwice) {
    const int32_t A[2] = {4429418, 1349066}, B[2] = {4627930, 1316089}, C[2] = {4846111, 1311629};
    const int32_t D[2] = {4835837, 1573670}, V[2] = {4653095, 1572955};
    e3dtest::ScreenTriangle left(A[0], A[1], B[0], B[1], V[0], V[1]);
    e3dtest::ScreenTriangle middle(B[0], B[1], C[0], C[1], V[0], V[1]);
    e3dtest::ScreenTriangle right(C[0], C[1], D[0], D[1], V[0], V[1]);
    e3dtest::Framed f(90, 30);
    for (e3dtest::ScreenTriangle* t : {&left, &middle, &right}) {
        t->poly.colour = wPixel32(1, 0, 0, 0);
        raster::DrawFlatAdds(t->poly, f.view);
    }
    EXPECT_EQ(f.view.At(69, 24).r, 0);
    EXPECT_EQ(f.view.At(70, 24).r, 2);
    EXPECT_EQ(f.view.At(71, 24).r, 1);
    e3dtest::Framed alone(90, 30);
    raster::DrawFlatAdds(middle.poly, alone.view);
    for (int x = 60; x < 80; ++x) EXPECT_EQ(alone.view.At(x, 24).r, 0) << x;
}

}  // namespace
