#pragma once
// The span kernels of the fill rasterizers: each fills n pixels of one destination row,
// starting at d. Every kernel exists as a plain scalar version, which states the pixel
// formula, and an SSE2 version (four pixels per step, the same formula on the tail); the
// rasterizer runs the SSE2 kernels unless blend::SetForceScalar (or a lower blend level)
// asks for the scalar ones, and the random rasterizer test holds both to the same bytes.
//
// Textures are 256 x 256 pixels in rows of 256. Coordinates inside a span are 8.8 texels,
// carried in 32 bits that wrap: texel (u, v) is row (v >> 8) & 255, column (u >> 8) & 255,
// and each pixel adds (du, dv) to (u, v), so a span repeats the texture every 256 texels.

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

#include "gfx2d/BlendKernels.h"
#include "gfx2d/Pixel32.h"

namespace span {

// Texture coordinates of a span: start (u, v) and per-pixel step (du, dv), all 8.8.
struct wTexWalk {
    uint32_t u, v;
    uint32_t du, dv;
};

// Index of the texel at 8.8 coordinates (u, v) in a 256 x 256 texture.
inline uint32_t TexelIndex(uint32_t u, uint32_t v) { return (v & 0xFF00u) | ((u >> 8) & 0xFFu); }

// The next texel of a walk; the walk moves one pixel on.
inline wPixel32 NextTexel(const wPixel32* tex, wTexWalk& t) {
    const wPixel32 p = tex[TexelIndex(t.u, t.v)];
    t.u += t.du;
    t.v += t.dv;
    return p;
}

// d + s per byte, saturated at 255 (all four bytes).
inline wPixel32 AddsPixel(wPixel32 d, wPixel32 s) {
    return wPixel32(blend::AddSat(d.r, s.r), blend::AddSat(d.g, s.g), blend::AddSat(d.b, s.b),
                    blend::AddSat(d.a, s.a));
}

namespace scalar {

// The colour, two pixels (64 bits) per store, one odd pixel at the end.
inline void Fill(wPixel32* d, int n, wPixel32 c) {
    const uint64_t pair = uint64_t(c.Word()) * 0x100000001ull;
    int i = 0;
    for (; i + 2 <= n; i += 2) std::memcpy(d + i, &pair, 8);
    if (i < n) d[i] = c;
}

// d + c per byte, saturated.
inline void FillAdds(wPixel32* d, int n, wPixel32 c) {
    for (int i = 0; i < n; ++i) d[i] = AddsPixel(d[i], c);
}

// The texel.
inline void Texture(wPixel32* d, int n, const wPixel32* tex, wTexWalk t) {
    for (int i = 0; i < n; ++i) d[i] = NextTexel(tex, t);
}

// d + texel per byte, saturated.
inline void TextureAdds(wPixel32* d, int n, const wPixel32* tex, wTexWalk t) {
    for (int i = 0; i < n; ++i) d[i] = AddsPixel(d[i], NextTexel(tex, t));
}

// d + (texel1 + texel2 saturated) per byte, saturated.
inline void MultiAddsAdds(wPixel32* d, int n, const wPixel32* tex1, wTexWalk t1, const wPixel32* tex2,
                          wTexWalk t2) {
    for (int i = 0; i < n; ++i) {
        const wPixel32 s = AddsPixel(NextTexel(tex1, t1), NextTexel(tex2, t2));
        d[i] = AddsPixel(d[i], s);
    }
}

}  // namespace scalar

namespace sse2 {

inline __m128i Load4(const wPixel32* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store4(wPixel32* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline __m128i Load1(const wPixel32* p) {
    int32_t w;
    std::memcpy(&w, p, 4);
    return _mm_cvtsi32_si128(w);
}
inline void Store1(wPixel32* p, __m128i v) {
    const int32_t w = _mm_cvtsi128_si32(v);
    std::memcpy(p, &w, 4);
}
// Four texels of a walk in one register, the first in the low lane.
inline __m128i NextTexels4(const wPixel32* tex, wTexWalk& t) {
    const __m128i a = Load1(tex + TexelIndex(t.u, t.v));
    const __m128i b = Load1(tex + TexelIndex(t.u + t.du, t.v + t.dv));
    const __m128i c = Load1(tex + TexelIndex(t.u + 2 * t.du, t.v + 2 * t.dv));
    const __m128i e = Load1(tex + TexelIndex(t.u + 3 * t.du, t.v + 3 * t.dv));
    t.u += 4 * t.du;
    t.v += 4 * t.dv;
    return _mm_unpacklo_epi64(_mm_unpacklo_epi32(a, b), _mm_unpacklo_epi32(c, e));
}
inline __m128i NextTexel1(const wPixel32* tex, wTexWalk& t) {
    const __m128i a = Load1(tex + TexelIndex(t.u, t.v));
    t.u += t.du;
    t.v += t.dv;
    return a;
}

// Overlapping stores: the first and last four pixels, and every four between; spans of 2 or
// 3 pixels as two overlapping pairs. Few branches, whatever the span length.
inline void Fill(wPixel32* d, int n, wPixel32 c) {
    const __m128i v = _mm_set1_epi32(static_cast<int>(c.Word()));
    if (n >= 4) {
        Store4(d, v);
        for (int i = 4; i < n - 4; i += 4) Store4(d + i, v);
        Store4(d + n - 4, v);
    } else if (n >= 2) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d), v);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d + n - 2), v);
    } else if (n == 1) {
        d[0] = c;
    }
}

inline void FillAdds(wPixel32* d, int n, wPixel32 c) {
    const __m128i v = _mm_set1_epi32(static_cast<int>(c.Word()));
    int i = 0;
    for (; i + 4 <= n; i += 4) Store4(d + i, _mm_adds_epu8(Load4(d + i), v));
    for (; i < n; ++i) Store1(d + i, _mm_adds_epu8(Load1(d + i), v));
}

inline void Texture(wPixel32* d, int n, const wPixel32* tex, wTexWalk t) {
    int i = 0;
    for (; i + 4 <= n; i += 4) Store4(d + i, NextTexels4(tex, t));
    for (; i < n; ++i) d[i] = NextTexel(tex, t);
}

inline void TextureAdds(wPixel32* d, int n, const wPixel32* tex, wTexWalk t) {
    int i = 0;
    for (; i + 4 <= n; i += 4) Store4(d + i, _mm_adds_epu8(Load4(d + i), NextTexels4(tex, t)));
    for (; i < n; ++i) Store1(d + i, _mm_adds_epu8(Load1(d + i), NextTexel1(tex, t)));
}

inline void MultiAddsAdds(wPixel32* d, int n, const wPixel32* tex1, wTexWalk t1, const wPixel32* tex2,
                          wTexWalk t2) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_adds_epu8(NextTexels4(tex1, t1), NextTexels4(tex2, t2));
        Store4(d + i, _mm_adds_epu8(Load4(d + i), s));
    }
    for (; i < n; ++i) {
        const __m128i s = _mm_adds_epu8(NextTexel1(tex1, t1), NextTexel1(tex2, t2));
        Store1(d + i, _mm_adds_epu8(Load1(d + i), s));
    }
}

}  // namespace sse2

}  // namespace span
