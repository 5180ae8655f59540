#pragma once
// Helpers of the 3D engine tests: triangles placed directly in screen coordinates, pictures
// with a pitch larger than their width, and pixel printing.

#include <cstdint>
#include <ostream>
#include <random>

#include "engine3d/Polygon.h"
#include "engine3d/RenduListPoly.h"
#include "TestPictures.h"
#include "gfx2d/Surface32.h"

inline void PrintTo(const wPixel32& p, std::ostream* os) {
    *os << "(r " << int(p.r) << ", g " << int(p.g) << ", b " << int(p.b) << ", a " << int(p.a) << ")";
}

namespace e3dtest {

constexpr int32_t kPx = 1 << 16;  // one pixel in 16.16

// A triangle of its own three vertices, drawn straight from screen coordinates (16.16).
// Corners at camera depth 10 unless set otherwise. Not copyable: the record points at its
// own vertices.
struct ScreenTriangle {
    w3dVertex v[3];
    w3dpolygon poly;

    ScreenTriangle(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool outside = true) {
        const int32_t xy[3][2] = {{x0, y0}, {x1, y1}, {x2, y2}};
        for (int k = 0; k < 3; ++k) {
            v[k].sx = xy[k][0];
            v[k].sy = xy[k][1];
            v[k].cam = vector(0, 0, 10);
        }
        poly.c0 = &v[0], poly.c1 = &v[1], poly.c2 = &v[2];
        poly.i0 = 0, poly.i1 = 1, poly.i2 = 2;
        poly.outside = outside ? 1 : 0;
    }
    ScreenTriangle(const ScreenTriangle&) = delete;
    ScreenTriangle& operator=(const ScreenTriangle&) = delete;

    void Map1(int32_t u0, int32_t v0, int32_t u1, int32_t v1, int32_t u2, int32_t v2) {
        poly.map1U[0] = u0, poly.map1U[1] = u1, poly.map1U[2] = u2;
        poly.map1V[0] = v0, poly.map1V[1] = v1, poly.map1V[2] = v2;
    }
};

// A window of w x h pixels inside a larger picture (margins on every side), so that pitch
// exceeds width and any write outside the window shows in the backing picture.
struct Framed {
    wSurface32 backing;
    wSurface32 view;
    Framed(int w, int h, int margin = 3, wPixel32 fill = wPixel32(0, 0, 0, 0))
        : backing(w + 2 * margin, h + 2 * margin) {
        backing.Clear(fill);
        view = wSurface32::Window(backing, margin, margin, margin + w, margin + h);
    }
};

// A 256 x 256 picture of random pixels.
inline wSurface32 RandomTexture(uint32_t seed) {
    wSurface32 t(256, 256);
    std::mt19937 rng(seed);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) t.At(x, y) = wPixel32::FromWord(static_cast<uint32_t>(rng()));
    }
    return t;
}

}  // namespace e3dtest
