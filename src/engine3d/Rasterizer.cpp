#include "engine3d/Rasterizer.h"

#include <array>
#include <cstddef>

#include "engine3d/FixedPoint.h"
#include "engine3d/RenduListPoly.h"
#include "engine3d/SpanKernels.h"
#include "engine3d/TriangleSetup.h"
#include "gfx2d/Surface32.h"

namespace raster {

namespace {

constexpr int kMaxChannels = 4;

// An edge being walked row by row: x (16.16, 64 bits) and, for the left edge, the texture
// coordinates (16.16, wrapping 32 bits).
struct wEdgeWalk {
    int64_t x;
    int64_t dx;
    uint32_t a[kMaxChannels];
    uint32_t da[kMaxChannels];
};

// Per-corner values of the carried texture coordinates.
template <int N>
using wChannels = std::array<const int32_t*, N>;

int32_t EdgeStep(int64_t delta, float invDy) { return fixed::SatTrunc(static_cast<float>(delta) * invDy); }

// Starts the walk of an edge at its first row; the texture coordinates only when the edge
// carries them (a left edge, or the long edge, which the gradients read).
template <int N>
void StartWalk(wEdgeWalk& w, const w3dEdge& e, const wChannels<N>& ch, bool channels) {
    const int32_t slope = EdgeStep(int64_t(e.end->sx) - e.start->sx, e.invDy);
    const int64_t pre = e.prestep >> 8;
    w.x = e.start->sx + pre * (slope >> 8);
    w.dx = slope;
    if (!channels) return;
    for (int c = 0; c < N; ++c) {
        const int32_t d = EdgeStep(int64_t(ch[c][e.endIndex]) - ch[c][e.startIndex], e.invDy);
        w.da[c] = static_cast<uint32_t>(d);
        w.a[c] = static_cast<uint32_t>(ch[c][e.startIndex]) + static_cast<uint32_t>(pre) * static_cast<uint32_t>(d >> 8);
    }
}

// Span gradients (8.8 texels per pixel), from the long edge to the middle corner at the
// middle corner's y; the long edge's steps are those of its walk.
template <int N>
void Gradients(const w3dTriangleSetup& s, const wChannels<N>& ch, const wEdgeWalk& longWalk, uint32_t* grad) {
    const w3dEdge& L = LongEdge(s);
    const w3dVertex* top = L.start;
    const w3dVertex* mid = s.edgeC.start;
    const int top_i = L.startIndex, mid_i = s.edgeC.startIndex;
    const int64_t dy = (int64_t(mid->sy) - top->sy) >> 8;
    const int64_t xLong = top->sx + dy * (static_cast<int32_t>(longWalk.dx) >> 8);
    const int64_t w = mid->sx - xLong;
    for (int c = 0; c < N; ++c) {
        const int64_t uLong = ch[c][top_i] + dy * (static_cast<int32_t>(longWalk.da[c]) >> 8);
        const int64_t du = ch[c][mid_i] - uLong;
        grad[c] = w == 0 ? 0u : static_cast<uint32_t>(fixed::SatTrunc(double(du) * 256.0 / double(w)));
    }
}

// Rows [r0, r1) between the left and right edges. span(d, n, a) fills n pixels from d with
// the 8.8 coordinates a of its first pixel. The walk runs on local copies (pixel stores may
// alias anything, so fields read through references would be reloaded after every store)
// and writes the edges back at the end.
template <int N, class Span>
void WalkRows(int r0, int r1, wEdgeWalk& left, wEdgeWalk& right, const wSurface32& dest, const uint32_t* grad,
              Span& span) {
    if (r0 >= r1) return;
    wEdgeWalk l = left;
    int64_t rx = right.x;
    const int64_t rdx = right.dx;
    uint32_t g[kMaxChannels];
    for (int c = 0; c < N; ++c) g[c] = grad[c];
    wPixel32* row = dest.pixels + static_cast<std::ptrdiff_t>(r0) * dest.pitch;
    const std::ptrdiff_t pitch = dest.pitch;
    const int64_t W = dest.width;
    for (int y = r0; y < r1; ++y, row += pitch) {
        const int64_t xl = l.x >> 16, xr = rx >> 16;
        const int64_t x0 = xl < 0 ? 0 : xl;
        const int64_t x1 = xr > W ? W : xr;
        if (x1 > x0) {
            uint32_t a[kMaxChannels];
            for (int c = 0; c < N; ++c) {
                a[c] = l.a[c];
                if (l.x < 0) a[c] += static_cast<uint32_t>(uint64_t(-(l.x >> 8)) * uint64_t(int64_t(int32_t(g[c]))));
                a[c] >>= 8;
            }
            span(row + x0, static_cast<int>(x1 - x0), a);
        }
        l.x += l.dx;
        rx += rdx;
        for (int c = 0; c < N; ++c) l.a[c] += l.da[c];
    }
    left = l;
    right.x = rx;
}

bool CornerTooNear(const w3dpolygon& poly) {
    return poly.c0->cam.z < 1.0f || poly.c1->cam.z < 1.0f || poly.c2->cam.z < 1.0f;
}

// Sets the triangle up and walks both halves; span receives the gradients.
template <int N, class Span>
void FillTriangle(const w3dpolygon& poly, const wSurface32& dest, const wChannels<N>& ch, Span span) {
    if (dest.Empty() || CornerTooNear(poly)) return;
    w3dTriangleSetup s;
    if (!SetupTriangle(poly, dest.width, dest.height, s)) return;
    // Spans run from the left edge, which carries the texture coordinates: the long edge
    // (side 1) or the short edge and then edgeC (side 2).
    const bool shortIsLeft = s.side == 2;
    wEdgeWalk longW{}, shortW{};
    StartWalk<N>(longW, LongEdge(s), ch, N > 0);
    StartWalk<N>(shortW, ShortEdge(s), ch, N > 0 && shortIsLeft);
    uint32_t grad[kMaxChannels] = {};
    if constexpr (N > 0) Gradients<N>(s, ch, longW, grad);
    auto run = [&](wPixel32* d, int n, const uint32_t* a) { span(d, n, a, grad); };
    wEdgeWalk& left = shortIsLeft ? shortW : longW;
    wEdgeWalk& right = shortIsLeft ? longW : shortW;
    WalkRows<N>(s.rowTop, s.rowMid, left, right, dest, grad, run);
    StartWalk<N>(shortW, s.edgeC, ch, N > 0 && shortIsLeft);
    WalkRows<N>(s.rowSecond, s.rowBottom, left, right, dest, grad, run);
}

bool Simd() { return blend::Level() != blend::wKernelLevel::Scalar; }

const wPixel32* Texture1(const w3dpolygon& poly) {
    return poly.owner && IsTexture256(poly.owner->texture1) ? poly.owner->texture1->pixels : nullptr;
}
const wPixel32* Texture2(const w3dpolygon& poly) {
    return poly.owner && IsTexture256(poly.owner->texture2) ? poly.owner->texture2->pixels : nullptr;
}

span::wTexWalk Walk(const uint32_t* a, const uint32_t* grad, int c) { return {a[c], a[c + 1], grad[c], grad[c + 1]}; }

// The span kernels of one level, as a type the routines below are written over.
struct ScalarKernels {
    static void Fill(wPixel32* d, int n, wPixel32 c) { span::scalar::Fill(d, n, c); }
    static void FillAdds(wPixel32* d, int n, wPixel32 c) { span::scalar::FillAdds(d, n, c); }
    static void Texture(wPixel32* d, int n, const wPixel32* t, span::wTexWalk w) { span::scalar::Texture(d, n, t, w); }
    static void TextureAdds(wPixel32* d, int n, const wPixel32* t, span::wTexWalk w) {
        span::scalar::TextureAdds(d, n, t, w);
    }
    static void MultiAddsAdds(wPixel32* d, int n, const wPixel32* t1, span::wTexWalk w1, const wPixel32* t2,
                              span::wTexWalk w2) {
        span::scalar::MultiAddsAdds(d, n, t1, w1, t2, w2);
    }
};
struct Sse2Kernels {
    static void Fill(wPixel32* d, int n, wPixel32 c) { span::sse2::Fill(d, n, c); }
    static void FillAdds(wPixel32* d, int n, wPixel32 c) { span::sse2::FillAdds(d, n, c); }
    static void Texture(wPixel32* d, int n, const wPixel32* t, span::wTexWalk w) { span::sse2::Texture(d, n, t, w); }
    static void TextureAdds(wPixel32* d, int n, const wPixel32* t, span::wTexWalk w) {
        span::sse2::TextureAdds(d, n, t, w);
    }
    static void MultiAddsAdds(wPixel32* d, int n, const wPixel32* t1, span::wTexWalk w1, const wPixel32* t2,
                              span::wTexWalk w2) {
        span::sse2::MultiAddsAdds(d, n, t1, w1, t2, w2);
    }
};

using wNoCoordinates = const uint32_t*;

template <class K>
void Flat(const w3dpolygon& poly, const wSurface32& dest) {
    const wPixel32 c = poly.colour;
    FillTriangle<0>(poly, dest, {}, [c](wPixel32* d, int n, wNoCoordinates, wNoCoordinates) { K::Fill(d, n, c); });
}

template <class K>
void FlatAdds(const w3dpolygon& poly, const wSurface32& dest) {
    const wPixel32 c = poly.colour;
    FillTriangle<0>(poly, dest, {}, [c](wPixel32* d, int n, wNoCoordinates, wNoCoordinates) { K::FillAdds(d, n, c); });
}

template <class K>
void Texture(const w3dpolygon& poly, const wSurface32& dest) {
    const wPixel32* t = Texture1(poly);
    if (!t) return;
    FillTriangle<2>(poly, dest, {poly.map1U, poly.map1V}, [t](wPixel32* d, int n, const uint32_t* a, const uint32_t* g) {
        K::Texture(d, n, t, Walk(a, g, 0));
    });
}

template <class K>
void TextureAdds(const w3dpolygon& poly, const wSurface32& dest) {
    const wPixel32* t = Texture1(poly);
    if (!t) return;
    FillTriangle<2>(poly, dest, {poly.map1U, poly.map1V}, [t](wPixel32* d, int n, const uint32_t* a, const uint32_t* g) {
        K::TextureAdds(d, n, t, Walk(a, g, 0));
    });
}

template <class K>
void MultiAddsAdds(const w3dpolygon& poly, const wSurface32& dest) {
    const wPixel32* t1 = Texture1(poly);
    const wPixel32* t2 = Texture2(poly);
    if (!t1 || !t2) return;
    const wChannels<4> ch = {poly.map1U, poly.map1V, poly.map2U, poly.map2V};
    FillTriangle<4>(poly, dest, ch, [t1, t2](wPixel32* d, int n, const uint32_t* a, const uint32_t* g) {
        K::MultiAddsAdds(d, n, t1, Walk(a, g, 0), t2, Walk(a, g, 2));
    });
}

}  // namespace

bool IsTexture256(const wSurface32* t) {
    return t && t->pixels && t->width == 256 && t->height == 256 && t->pitch == 256;
}

void DrawWireframe(const w3dpolygon& poly, const wSurface32& dest) {
    // DrawLine belongs to a mutable surface: a borrowed view of the same pixels.
    wSurface32 out = wSurface32::Borrow(dest.pixels, dest.width, dest.height, dest.pitch);
    const w3dVertex* c[3] = {poly.c0, poly.c1, poly.c2};
    for (int k = 0; k < 3; ++k) {
        const w3dVertex& a = *c[k];
        const w3dVertex& b = *c[(k + 1) % 3];
        out.DrawLine(a.sx >> 16, a.sy >> 16, b.sx >> 16, b.sy >> 16, poly.colour);
    }
}

void DrawFlat(const w3dpolygon& poly, const wSurface32& dest) {
    Simd() ? Flat<Sse2Kernels>(poly, dest) : Flat<ScalarKernels>(poly, dest);
}

void DrawFlatAdds(const w3dpolygon& poly, const wSurface32& dest) {
    Simd() ? FlatAdds<Sse2Kernels>(poly, dest) : FlatAdds<ScalarKernels>(poly, dest);
}

void DrawTexture(const w3dpolygon& poly, const wSurface32& dest) {
    Simd() ? Texture<Sse2Kernels>(poly, dest) : Texture<ScalarKernels>(poly, dest);
}

void DrawTextureAdds(const w3dpolygon& poly, const wSurface32& dest) {
    Simd() ? TextureAdds<Sse2Kernels>(poly, dest) : TextureAdds<ScalarKernels>(poly, dest);
}

void DrawMultiAddsAdds(const w3dpolygon& poly, const wSurface32& dest) {
    Simd() ? MultiAddsAdds<Sse2Kernels>(poly, dest) : MultiAddsAdds<ScalarKernels>(poly, dest);
}

}  // namespace raster
