#include "engine3d/Rasterizer.h"

#include <algorithm>
#include <climits>
#include <cstddef>

#include "engine3d/FixedPoint.h"
#include "engine3d/RenduListPoly.h"
#include "engine3d/SpanKernels.h"
#include "engine3d/TriangleSetup.h"
#include "gfx2d/Surface32.h"

namespace raster {

namespace {

constexpr int kMaxChannels = 4;

// The texture coordinates of the corners, one array of three per coordinate.
template <int N>
struct wChannels {
    const int32_t* ch[N > 0 ? N : 1];
};

// The coordinates an edge carries (16.16 texels, wrapping 32 bits): start values on its
// first row and steps per row. Unused ones are zero.
struct wEdgeCoordinates {
    uint32_t a[kMaxChannels];
    uint32_t da[kMaxChannels];
};

template <int N>
[[gnu::always_inline]] inline wEdgeCoordinates EdgeChannels(const w3dEdge& e, const wChannels<N>& ch) {
    wEdgeCoordinates r{};
    const uint32_t pre = static_cast<uint32_t>(e.prestep >> 8);
    for (int c = 0; c < N; ++c) {
        const int32_t* v = ch.ch[c];
        const int32_t d = setup::Step(int64_t(v[e.endIndex]) - v[e.startIndex], e.invDy);
        r.da[c] = static_cast<uint32_t>(d);
        r.a[c] = static_cast<uint32_t>(v[e.startIndex]) + pre * static_cast<uint32_t>(d >> 8);
    }
    return r;
}

// Span gradients (8.8 texels per pixel), from the long edge to the middle corner at the
// middle corner's y; the long edge's positions there computed like its start.
template <int N>
void Gradients(const w3dTriangleSetup& s, const wChannels<N>& ch, const wEdgeCoordinates& onLong, uint32_t* grad) {
    const int64_t dy = (int64_t(s.mid->sy) - s.top->sy) >> 8;
    const int64_t xLong = s.top->sx + dy * (s.longEdge.slope >> 8);
    const int64_t w = s.mid->sx - xLong;
    for (int c = 0; c < N; ++c) {
        const int64_t uLong = ch.ch[c][s.topIndex] + dy * (static_cast<int32_t>(onLong.da[c]) >> 8);
        const int64_t du = ch.ch[c][s.midIndex] - uLong;
        // double(du * 256) is double(du) * 256.0: scaling by a power of two commutes with
        // rounding, and |du| < 2^49 leaves room for the factor.
        grad[c] = w == 0 ? 0u : static_cast<uint32_t>(fixed::SatTrunc(double(du * 256) / double(w)));
    }
}

// One half of a triangle: rows [r0, r1) between the left and the right edge, given by their
// 16.16 x on row r0 and their slopes, and the coordinates the left edge carries.
struct wHalf {
    int r0, r1;
    int64_t left, leftSlope;
    int64_t right, rightSlope;
    wEdgeCoordinates coordinates;
};

// True when every span of the half lies within [0, width] without clamping: left x >= 0
// and right x >> 16 <= width on its first and last rows (the positions are linear in the
// row).
[[gnu::always_inline]] inline bool Inside(const wHalf& h, int width) {
    const int64_t last = h.r1 - h.r0 - 1;
    const int64_t l1 = h.left + last * h.leftSlope;
    const int64_t r1 = h.right + last * h.rightSlope;
    const int64_t rightEnd = (int64_t(width) + 1) << 16;
    return (h.left | l1) >= 0 && h.right < rightEnd && r1 < rightEnd;
}

// The rows of a half. Span: Start(half) takes the left edge's coordinates, Draw(d, n) fills
// n pixels from d on a span that starts at its left edge, DrawClipped(d, n, left) one whose
// left edge (16.16) may lie left of column 0, Step() moves the coordinates one row on.
// The walk works on a copy of the span: pixel stores may alias anything, so fields read
// through a reference would be reloaded after every store.
template <class Span>
[[gnu::always_inline]] inline void WalkHalf(const wHalf& h, const wSurface32& dest, const Span& proto) {
    Span span = proto;
    span.Start(h);
    const std::ptrdiff_t pitch = dest.pitch;
    wPixel32* row = dest.pixels + static_cast<std::ptrdiff_t>(h.r0) * pitch;
    int64_t l = h.left, r = h.right;
    const int64_t dl = h.leftSlope, dr = h.rightSlope;
    if (Inside(h, dest.width)) {
        std::ptrdiff_t rows = h.r1 - h.r0;
        do {
            const std::ptrdiff_t x0 = l >> 16, n = (r >> 16) - x0;
            l += dl, r += dr;
            if (n > 0) span.Draw(row + x0, n);
            span.Step();
            row += pitch;
        } while (--rows != 0);
        return;
    }
    const int64_t W = dest.width;
    for (int rows = h.r1 - h.r0; rows > 0; --rows, row += pitch) {
        const int64_t xl = l >> 16, xr = r >> 16;
        const int64_t x0 = xl < 0 ? 0 : xl;
        const int64_t x1 = xr > W ? W : xr;
        if (x1 > x0) span.DrawClipped(row + x0, static_cast<int>(x1 - x0), l);
        span.Step();
        l += dl, r += dr;
    }
}

bool CornerTooNear(const w3dpolygon& poly) {
    return poly.c0->cam.z < 1.0f || poly.c1->cam.z < 1.0f || poly.c2->cam.z < 1.0f;
}

// Sets the triangle up and walks the halves that have rows on the surface; the span learns
// the gradients first (Prepare). The long edge runs through both halves: in the second one
// it has moved on by the rows between their starts.
template <int N, class Span>
[[gnu::always_inline]] inline void FillTriangle(const w3dpolygon& poly, const wSurface32& dest,
                                                const wChannels<N>& ch, Span& span) {
    if (dest.Empty() || CornerTooNear(poly)) return;
    w3dTriangleSetup s;
    if (!SetupTriangle(poly, dest.width, dest.height, s)) return;
    const w3dEdge& L = s.longEdge;
    wEdgeCoordinates onLong{};
    if constexpr (N > 0) {
        onLong = EdgeChannels<N>(L, ch);
        uint32_t grad[kMaxChannels] = {};
        Gradients<N>(s, ch, onLong, grad);
        span.Prepare(grad);
    }
    wHalf h;
    if (s.FirstHalf()) {
        const w3dEdge& S = s.shortEdge;
        h.r0 = s.rowTop, h.r1 = s.rowMid;
        if (s.shortIsLeft) {
            h.left = S.x, h.leftSlope = S.slope, h.right = L.x, h.rightSlope = L.slope;
            if constexpr (N > 0) h.coordinates = EdgeChannels<N>(S, ch);
        } else {
            h.left = L.x, h.leftSlope = L.slope, h.right = S.x, h.rightSlope = S.slope;
            if constexpr (N > 0) h.coordinates = onLong;
        }
        WalkHalf(h, dest, span);
    }
    if (s.SecondHalf()) {
        const w3dEdge& C = s.lowEdge;
        const int64_t advance = s.rowSecond - s.rowTop;
        const int64_t longX = L.x + advance * L.slope;
        h.r0 = s.rowSecond, h.r1 = s.rowBottom;
        if (s.shortIsLeft) {
            h.left = C.x, h.leftSlope = C.slope, h.right = longX, h.rightSlope = L.slope;
            if constexpr (N > 0) h.coordinates = EdgeChannels<N>(C, ch);
        } else {
            h.left = longX, h.leftSlope = L.slope, h.right = C.x, h.rightSlope = C.slope;
            if constexpr (N > 0) h.coordinates = onLong;
            for (int c = 0; c < N; ++c) h.coordinates.a[c] += static_cast<uint32_t>(advance) * onLong.da[c];
        }
        WalkHalf(h, dest, span);
    }
}

bool Simd() { return blend::Level() != blend::wKernelLevel::Scalar; }

const wPixel32* Texture1(const w3dpolygon& poly) {
    return poly.owner && IsTexture256(poly.owner->texture1) ? poly.owner->texture1->pixels : nullptr;
}
const wPixel32* Texture2(const w3dpolygon& poly) {
    return poly.owner && IsTexture256(poly.owner->texture2) ? poly.owner->texture2->pixels : nullptr;
}

// The pixel operations of the fill routines.
enum class wOp { Fill, FillAdds, Texture, TextureAdds, Multi };
constexpr int Channels(wOp op) { return op == wOp::Multi ? 4 : (op == wOp::Texture || op == wOp::TextureAdds ? 2 : 0); }

// ---------------------------------------------------------------------------------------
// Spans of the scalar kernels: the coordinates of the left edge as plain words.

template <bool Adds>
struct wScalarFlat {
    wPixel32 colour;
    [[gnu::always_inline]] void Start(const wHalf&) {}
    [[gnu::always_inline]] void Step() {}
    [[gnu::always_inline]] void Draw(wPixel32* d, int n) const {
        if constexpr (Adds) {
            span::scalar::FillAdds(d, n, colour);
        } else {
            span::scalar::Fill(d, n, colour);
        }
    }
    [[gnu::always_inline]] void DrawClipped(wPixel32* d, int n, int64_t) const { Draw(d, n); }
};

template <wOp Op>
struct wScalarTexture {
    static constexpr int N = Channels(Op);
    const wPixel32* tex1;
    const wPixel32* tex2;
    uint32_t grad[kMaxChannels];
    uint32_t a[kMaxChannels];
    uint32_t da[kMaxChannels];

    void Prepare(const uint32_t* g) {
        for (int c = 0; c < N; ++c) grad[c] = g[c];
    }
    [[gnu::always_inline]] void Start(const wHalf& h) {
        for (int c = 0; c < N; ++c) a[c] = h.coordinates.a[c], da[c] = h.coordinates.da[c];
    }
    [[gnu::always_inline]] void Step() {
        for (int c = 0; c < N; ++c) a[c] += da[c];
    }
    // Columns left of 0 advance the coordinates as if they had been drawn.
    [[gnu::always_inline]] void DrawClipped(wPixel32* d, int n, int64_t left) const {
        const uint32_t hidden = left < 0 ? static_cast<uint32_t>(-(left >> 8)) : 0u;
        uint32_t s[kMaxChannels];
        for (int c = 0; c < N; ++c) s[c] = (a[c] + hidden * grad[c]) >> 8;
        Run(d, n, s);
    }
    [[gnu::always_inline]] void Draw(wPixel32* d, int n) const {
        uint32_t s[kMaxChannels];
        for (int c = 0; c < N; ++c) s[c] = a[c] >> 8;
        Run(d, n, s);
    }
    span::wTexWalk Walk(const uint32_t* s, int c) const { return {s[c], s[c + 1], grad[c], grad[c + 1]}; }
    [[gnu::always_inline]] void Run(wPixel32* d, int n, const uint32_t* s) const {
        if constexpr (Op == wOp::Texture) span::scalar::Texture(d, n, tex1, Walk(s, 0));
        if constexpr (Op == wOp::TextureAdds) span::scalar::TextureAdds(d, n, tex1, Walk(s, 0));
        if constexpr (Op == wOp::Multi) span::scalar::MultiAddsAdds(d, n, tex1, Walk(s, 0), tex2, Walk(s, 2));
    }
};

// ---------------------------------------------------------------------------------------
// Spans of the SSE2 kernels: the coordinates of the left edge in one register (u1, v1, u2,
// v2 in 32-bit lanes, shifted left by 8 so that the 8.8 start of a span, bits 8 to 23, is
// the high half of each lane), the per-pixel steps of each texture worked out once per
// triangle.

template <bool Adds>
struct wSse2Flat {
    __m128i colour;
    [[gnu::always_inline]] void Start(const wHalf&) {}
    [[gnu::always_inline]] void Step() {}
    [[gnu::always_inline]] void Draw(wPixel32* d, std::ptrdiff_t n) const {
        if constexpr (Adds) {
            span::sse2::FillAdds(d, n, colour);
        } else {
            span::sse2::Fill(d, n, colour);
        }
    }
    [[gnu::always_inline]] void DrawClipped(wPixel32* d, int n, int64_t) const { Draw(d, n); }
};

template <wOp Op>
struct wSse2Texture {
    static constexpr int N = Channels(Op);
    const wPixel32* tex1;
    const wPixel32* tex2;
    uint32_t grad[kMaxChannels];
    span::sse2::wTexSteps steps1, steps2;
    __m128i a, da;

    void Prepare(const uint32_t* g) {
        for (int c = 0; c < N; ++c) grad[c] = g[c];
        steps1 = span::sse2::TexSteps(g[0], g[1]);
        steps2 = N > 2 ? span::sse2::TexSteps(g[2], g[3]) : steps1;
    }
    [[gnu::always_inline]] void Start(const wHalf& h) {
        a = _mm_slli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(h.coordinates.a)), 8);
        da = _mm_slli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(h.coordinates.da)), 8);
    }
    [[gnu::always_inline]] void Step() { a = _mm_add_epi32(a, da); }
    [[gnu::always_inline]] void DrawClipped(wPixel32* d, int n, int64_t left) const {
        if (left >= 0) {
            Draw(d, n);
            return;
        }
        // Columns left of 0 advance the coordinates as if they had been drawn.
        // Only the low 24 bits of the coordinates choose texels.
        const uint32_t hidden = static_cast<uint32_t>(-(left >> 8));
        uint32_t s[kMaxChannels];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(s), _mm_srli_epi32(a, 8));
        for (int c = 0; c < N; ++c) s[c] = (s[c] + hidden * grad[c]) >> 8;
        Run(d, n, span::sse2::TexGroup(span::sse2::PackUV(s[0], s[1]), steps1),
            span::sse2::TexGroup(span::sse2::PackUV(s[2], s[3]), steps2));
    }
    [[gnu::always_inline]] void Draw(wPixel32* d, std::ptrdiff_t n) const {
        // The 8.8 starts, the high halves of the lanes: u and v of the first texture paired in
        // lane 0, of the second in lane 2.
        const __m128i uv1 = span::sse2::TexGroup(_mm_shufflelo_epi16(a, _MM_SHUFFLE(3, 3, 3, 1)), steps1);
        __m128i uv2 = uv1;
        if constexpr (N > 2) {
            uv2 = _mm_add_epi16(_mm_shuffle_epi32(_mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 1)), 0xAA), steps2.ramp);
        }
        Run(d, n, uv1, uv2);
    }
    [[gnu::always_inline]] void Run(wPixel32* d, std::ptrdiff_t n, __m128i uv1, __m128i uv2) const {
        if constexpr (Op == wOp::Texture) span::sse2::Texture(d, n, tex1, uv1, steps1);
        if constexpr (Op == wOp::TextureAdds) span::sse2::TextureAdds(d, n, tex1, uv1, steps1);
        if constexpr (Op == wOp::Multi) span::sse2::MultiAddsAdds(d, n, tex1, uv1, steps1, tex2, uv2, steps2);
    }
};

// ---------------------------------------------------------------------------------------
// The routines at each level.

template <class Span>
[[gnu::always_inline]] inline void Flat(const w3dpolygon& poly, const wSurface32& dest, Span span) {
    FillTriangle<0>(poly, dest, {}, span);
}

template <wOp Op, class Span>
[[gnu::always_inline]] inline void Textured(const w3dpolygon& poly, const wSurface32& dest) {
    Span span;
    span.tex1 = Texture1(poly);
    span.tex2 = nullptr;
    if (!span.tex1) return;
    if constexpr (Op == wOp::Multi) {
        span.tex2 = Texture2(poly);
        if (!span.tex2) return;
        FillTriangle<4>(poly, dest, {{poly.map1U, poly.map1V, poly.map2U, poly.map2V}}, span);
    } else {
        FillTriangle<2>(poly, dest, {{poly.map1U, poly.map1V}}, span);
    }
}

__m128i Colour4(const w3dpolygon& poly) { return _mm_set1_epi32(static_cast<int>(poly.colour.Word())); }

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
    if (Simd()) {
        Flat(poly, dest, wSse2Flat<false>{Colour4(poly)});
    } else {
        Flat(poly, dest, wScalarFlat<false>{poly.colour});
    }
}

void DrawFlatAdds(const w3dpolygon& poly, const wSurface32& dest) {
    if (Simd()) {
        Flat(poly, dest, wSse2Flat<true>{Colour4(poly)});
    } else {
        Flat(poly, dest, wScalarFlat<true>{poly.colour});
    }
}

void DrawTexture(const w3dpolygon& poly, const wSurface32& dest) {
    Simd() ? Textured<wOp::Texture, wSse2Texture<wOp::Texture>>(poly, dest)
           : Textured<wOp::Texture, wScalarTexture<wOp::Texture>>(poly, dest);
}

void DrawTextureAdds(const w3dpolygon& poly, const wSurface32& dest) {
    Simd() ? Textured<wOp::TextureAdds, wSse2Texture<wOp::TextureAdds>>(poly, dest)
           : Textured<wOp::TextureAdds, wScalarTexture<wOp::TextureAdds>>(poly, dest);
}

void DrawMultiAddsAdds(const w3dpolygon& poly, const wSurface32& dest) {
    Simd() ? Textured<wOp::Multi, wSse2Texture<wOp::Multi>>(poly, dest)
           : Textured<wOp::Multi, wScalarTexture<wOp::Multi>>(poly, dest);
}

}  // namespace raster
