// The plain fill rasterizer: the fast routines of Rasterizer.cpp are held to it byte for
// byte. It is written straight from the rules, without the fast path's incremental walk:
// every row of the surface is tested against both halves of the triangle, every edge
// position is computed from its start for that row, and every texture coordinate from the
// span's start for that pixel, in 64 bits.

#include <algorithm>
#include <cstdint>

#include "engine3d/FixedPoint.h"
#include "engine3d/Rasterizer.h"
#include "engine3d/RenduListPoly.h"
#include "gfx2d/Surface32.h"

namespace raster::reference {

namespace {

enum class Mode { Flat, FlatAdds, Texture, TextureAdds, Multi };

int64_t Row(int64_t y) { return (y >> 16) + 1; }

uint8_t AddByte(int a, int b) { return static_cast<uint8_t>(std::min(255, a + b)); }
wPixel32 Adds(wPixel32 d, wPixel32 s) {
    return wPixel32(AddByte(d.r, s.r), AddByte(d.g, s.g), AddByte(d.b, s.b), AddByte(d.a, s.a));
}

// An edge from corner s (upper) to corner e.
struct Edge {
    int s, e;
};

struct Triangle {
    const w3dVertex* v[3];
    const int32_t* ch[4];  // texture coordinates per corner, 16.16
    int channels;
};

float InvDy(const Triangle& t, Edge e) {
    return 65536.0f / static_cast<float>(int64_t(t.v[e.e]->sy) - t.v[e.s]->sy);
}

int64_t Trunc(float v) { return fixed::SatTrunc(v); }

// The first row an edge serves and the 16.16 distance down to it from its start.
void FirstRow(const Triangle& t, Edge e, int64_t& row, int64_t& prestep) {
    const int64_t y = t.v[e.s]->sy;
    row = Row(y);
    prestep = 0x10000 - (y & 0xFFFF);
    if (row < 0) {
        row = 0;
        prestep = -y;
    }
}

// A value that starts at a on the edge's start and grows by trunc(delta invDy) per row, at row r.
int64_t AlongEdge(const Triangle& t, Edge e, int64_t a, int64_t delta, int64_t r) {
    int64_t first, prestep;
    FirstRow(t, e, first, prestep);
    const int64_t step = Trunc(static_cast<float>(delta) * InvDy(t, e));
    return a + (prestep >> 8) * (step >> 8) + (r - first) * step;
}

int64_t EdgeX(const Triangle& t, Edge e, int64_t r) {
    return AlongEdge(t, e, t.v[e.s]->sx, int64_t(t.v[e.e]->sx) - t.v[e.s]->sx, r);
}

int64_t EdgeChannel(const Triangle& t, Edge e, int c, int64_t r) {
    return AlongEdge(t, e, t.ch[c][e.s], int64_t(t.ch[c][e.e]) - t.ch[c][e.s], r);
}

void Fill(const w3dpolygon& poly, const wSurface32& dest, Mode mode) {
    if (dest.Empty()) return;
    Triangle t{{poly.c0, poly.c1, poly.c2}, {poly.map1U, poly.map1V, poly.map2U, poly.map2V}, 0};
    for (const w3dVertex* c : t.v) {
        if (c->cam.z < 1.0f) return;
    }
    const wSurface32* tex1 = poly.owner ? poly.owner->texture1 : nullptr;
    const wSurface32* tex2 = poly.owner ? poly.owner->texture2 : nullptr;
    if (mode == Mode::Texture || mode == Mode::TextureAdds) {
        if (!IsTexture256(tex1)) return;
        t.channels = 2;
    }
    if (mode == Mode::Multi) {
        if (!IsTexture256(tex1) || !IsTexture256(tex2)) return;
        t.channels = 4;
    }

    // Bounding box from the sentinels, and the top corner (the first of the smallest sy).
    int64_t minX = 2147000000, minY = 2147000000, maxX = -2147000000, maxY = -2147000000;
    int top = 0;
    for (int k = 0; k < 3; ++k) {
        minX = std::min<int64_t>(minX, t.v[k]->sx);
        maxX = std::max<int64_t>(maxX, t.v[k]->sx);
        maxY = std::max<int64_t>(maxY, t.v[k]->sy);
        if (t.v[k]->sy < minY) minY = t.v[k]->sy, top = k;
    }
    if ((minX >> 16) > dest.width || (minY >> 16) > dest.height || (maxX >> 16) < 0 || maxY < 0) return;

    // Seen from its outer side (clockwise on the screen) the corner before the top starts
    // the left edge; from its inner side the corner after it.
    const int before = (top + 2) % 3, after = (top + 1) % 3;
    const int leftCorner = poly.outside ? before : after;
    const int rightCorner = poly.outside ? after : before;
    const bool midIsLeft = t.v[leftCorner]->sy <= t.v[rightCorner]->sy;
    const int mid = midIsLeft ? leftCorner : rightCorner;
    const int bottom = midIsLeft ? rightCorner : leftCorner;
    const Edge longEdge{top, bottom}, shortEdge{top, mid}, lowEdge{mid, bottom};

    // Span gradients at the middle corner's y.
    int64_t grad[4] = {0, 0, 0, 0};
    {
        const int64_t dy = (int64_t(t.v[mid]->sy) - t.v[top]->sy) >> 8;
        const float inv = InvDy(t, longEdge);
        const int64_t xLong = t.v[top]->sx + dy * (Trunc(float(int64_t(t.v[bottom]->sx) - t.v[top]->sx) * inv) >> 8);
        const int64_t w = t.v[mid]->sx - xLong;
        for (int c = 0; c < t.channels; ++c) {
            const int64_t step = Trunc(float(int64_t(t.ch[c][bottom]) - t.ch[c][top]) * inv);
            const int64_t uLong = t.ch[c][top] + dy * (step >> 8);
            if (w != 0) grad[c] = fixed::SatTrunc(double(t.ch[c][mid] - uLong) * 256.0 / double(w));
        }
    }

    int64_t firstTop, firstMid, unused;
    FirstRow(t, shortEdge, firstTop, unused);
    FirstRow(t, lowEdge, firstMid, unused);
    const int64_t rowMid = Row(t.v[mid]->sy), rowBottom = Row(t.v[bottom]->sy);
    for (int64_t r = 0; r < dest.height; ++r) {
        Edge left, right;
        if (r >= firstTop && r < rowMid) {
            left = midIsLeft ? shortEdge : longEdge;
            right = midIsLeft ? longEdge : shortEdge;
        } else if (r >= firstMid && r < rowBottom) {
            left = midIsLeft ? lowEdge : longEdge;
            right = midIsLeft ? longEdge : lowEdge;
        } else {
            continue;
        }
        const int64_t L = EdgeX(t, left, r), R = EdgeX(t, right, r);
        const int64_t x0 = std::max<int64_t>(L >> 16, 0), x1 = std::min<int64_t>(R >> 16, dest.width);
        // Texture coordinates modulo 2^64: only their low 24 bits choose texels.
        uint64_t start[4];
        for (int c = 0; c < t.channels; ++c) {
            start[c] = static_cast<uint64_t>(EdgeChannel(t, left, c, r));
            if (L < 0) start[c] += static_cast<uint64_t>(-(L >> 8)) * static_cast<uint64_t>(grad[c]);
            start[c] >>= 8;
        }
        for (int64_t x = x0; x < x1; ++x) {
            wPixel32& d = dest.At(static_cast<int>(x), static_cast<int>(r));
            auto texel = [&](const wSurface32* tex, int c) {
                const uint64_t i = static_cast<uint64_t>(x - x0);
                const uint64_t u = start[c] + i * static_cast<uint64_t>(grad[c]);
                const uint64_t v = start[c + 1] + i * static_cast<uint64_t>(grad[c + 1]);
                return tex->At(static_cast<int>((u >> 8) & 255), static_cast<int>((v >> 8) & 255));
            };
            switch (mode) {
                case Mode::Flat: d = poly.colour; break;
                case Mode::FlatAdds: d = Adds(d, poly.colour); break;
                case Mode::Texture: d = texel(tex1, 0); break;
                case Mode::TextureAdds: d = Adds(d, texel(tex1, 0)); break;
                case Mode::Multi: d = Adds(d, Adds(texel(tex1, 0), texel(tex2, 2))); break;
            }
        }
    }
}

}  // namespace

void DrawFlat(const w3dpolygon& poly, const wSurface32& dest) { Fill(poly, dest, Mode::Flat); }
void DrawFlatAdds(const w3dpolygon& poly, const wSurface32& dest) { Fill(poly, dest, Mode::FlatAdds); }
void DrawTexture(const w3dpolygon& poly, const wSurface32& dest) { Fill(poly, dest, Mode::Texture); }
void DrawTextureAdds(const w3dpolygon& poly, const wSurface32& dest) { Fill(poly, dest, Mode::TextureAdds); }
void DrawMultiAddsAdds(const w3dpolygon& poly, const wSurface32& dest) { Fill(poly, dest, Mode::Multi); }

}  // namespace raster::reference
