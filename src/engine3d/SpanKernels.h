#pragma once
// The span kernels of the fill rasterizers: each fills n pixels (n >= 1) of one destination
// row, starting at d. Every kernel exists as a plain scalar version, which states the pixel
// formula, and an SSE2 version; the rasterizer runs the SSE2 kernels unless
// blend::SetForceScalar (or a lower blend level) asks for the scalar ones, and the random
// rasterizer test holds both to the same bytes.
//
// Textures are 256 x 256 pixels in rows of 256. Coordinates inside a span are 8.8 texels,
// carried in 32 bits that wrap: texel (u, v) is row (v >> 8) & 255, column (u >> 8) & 255,
// and each pixel adds (du, dv) to (u, v), so a span repeats the texture every 256 texels.
// Only the low 16 bits of u and v ever choose a texel, and no carry runs from higher bits
// into lower ones, so the SSE2 kernels carry u and v in 16-bit lanes that wrap at 2^16.

#include <emmintrin.h>

#include <cstddef>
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

// The SSE2 kernels work on groups of four pixels. A span of four pixels or more is covered
// by whole groups from its start and one last group ending on its last pixel, which may
// overlap the one before it: the last group is worked out from the destination as it was
// before the span, so that overlapping pixels receive the same value twice. Spans of one
// to three pixels use one group with partial loads and stores.
namespace sse2 {

inline __m128i Load4(const wPixel32* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store4(wPixel32* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline __m128i Load1(const void* p) {
    int32_t w;
    std::memcpy(&w, p, 4);
    return _mm_cvtsi32_si128(w);
}
inline void Store1(wPixel32* p, __m128i v) {
    const int32_t w = _mm_cvtsi128_si32(v);
    std::memcpy(p, &w, 4);
}
inline __m128i Load2(const wPixel32* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
inline void Store2(wPixel32* p, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }

// The first n pixels (1 to 3) of a group.
[[gnu::always_inline]] inline __m128i LoadSome(const wPixel32* p, std::ptrdiff_t n) {
    if (n & 2) return n & 1 ? _mm_unpacklo_epi64(Load2(p), Load1(p + 2)) : Load2(p);
    return Load1(p);
}
[[gnu::always_inline]] inline void StoreSome(wPixel32* p, std::ptrdiff_t n, __m128i v) {
    if (n & 2) {
        Store2(p, v);
        if (n & 1) Store1(p + 2, _mm_unpackhi_epi64(v, v));
    } else {
        Store1(p, v);
    }
}

// Spans of one colour: overlapping stores, the first and last eight pixels and every four
// between, or the first and last four; spans of 2 or 3 pixels as two overlapping pairs.
[[gnu::always_inline]] inline void Fill(wPixel32* d, std::ptrdiff_t n, __m128i c) {
    if (n >= 8) {
        Store4(d, c);
        Store4(d + 4, c);
        Store4(d + n - 8, c);
        Store4(d + n - 4, c);
        if (n > 16) {
            for (std::ptrdiff_t i = 8; i < n - 8; i += 4) Store4(d + i, c);
        }
    } else if (n >= 4) {
        Store4(d, c);
        Store4(d + n - 4, c);
    } else if (n >= 2) {
        Store2(d, c);
        Store2(d + n - 2, c);
    } else {
        Store1(d, c);
    }
}

[[gnu::always_inline]] inline void FillAdds(wPixel32* d, std::ptrdiff_t n, __m128i c) {
    if (n < 4) {
        StoreSome(d, n, _mm_adds_epu8(LoadSome(d, n), c));
        return;
    }
    const __m128i last = _mm_adds_epu8(Load4(d + n - 4), c);
    for (std::ptrdiff_t i = 0; i < n - 4; i += 4) Store4(d + i, _mm_adds_epu8(Load4(d + i), c));
    Store4(d + n - 4, last);
}

// The coordinates of one texture over a group: 16-bit lanes u, v, u, v, ... for its four
// pixels, the first pixel in the low lanes. The per-pixel steps are constant over a
// triangle, so their multiples are worked out once.
struct wTexSteps {
    __m128i step1;  // (du, dv) in the lanes of every pixel
    __m128i ramp;   // 0, 1, 2, 3 times step1 in the lanes of pixels 0 to 3
    __m128i step4;  // 4 times step1: from one group to the next
};

// The 8.8 pair (u, v) as one 32-bit word: u in the low 16 bits, v in the high ones.
inline uint32_t PackUV(uint32_t u, uint32_t v) { return (v << 16) | (u & 0xFFFFu); }

inline wTexSteps TexSteps(uint32_t du, uint32_t dv) {
    const __m128i step1 = _mm_set1_epi32(static_cast<int>(PackUV(du, dv)));
    return {step1, _mm_mullo_epi16(step1, _mm_setr_epi16(0, 0, 1, 1, 2, 2, 3, 3)), _mm_slli_epi16(step1, 2)};
}

// The group of a span's first four pixels, from its start packed by PackUV.
inline __m128i TexGroup(__m128i packedStart, const wTexSteps& s) {
    return _mm_add_epi16(_mm_shuffle_epi32(packedStart, 0), s.ramp);
}
inline __m128i TexGroup(uint32_t packedStart, const wTexSteps& s) {
    return _mm_add_epi16(_mm_set1_epi32(static_cast<int>(packedStart)), s.ramp);
}

// The group k pixels further on.
[[gnu::always_inline]] inline __m128i TexAdvance(__m128i uv, std::ptrdiff_t k, const wTexSteps& s) {
    return _mm_add_epi16(uv, _mm_mullo_epi16(s.step1, _mm_set1_epi16(static_cast<int16_t>(k))));
}

// The four texels of a group: byte offsets (u >> 8) * 4 + (v >> 8) * 1024 in 32-bit lanes,
// read two to a general register.
[[gnu::always_inline]] inline __m128i Texels4(const wPixel32* tex, __m128i uv) {
    const __m128i offsets = _mm_madd_epi16(_mm_srli_epi16(uv, 8), _mm_set1_epi32(0x04000004));
    const uint64_t lo = static_cast<uint64_t>(_mm_cvtsi128_si64(offsets));
    const uint64_t hi = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(offsets, offsets)));
    const char* t = reinterpret_cast<const char*>(tex);
    const __m128i a = Load1(t + static_cast<uint32_t>(lo)), b = Load1(t + (lo >> 32));
    const __m128i c = Load1(t + static_cast<uint32_t>(hi)), e = Load1(t + (hi >> 32));
    return _mm_unpacklo_epi64(_mm_unpacklo_epi32(a, b), _mm_unpacklo_epi32(c, e));
}

// The texel; uv is the group of the span's first pixels.
[[gnu::always_inline]] inline void Texture(wPixel32* d, std::ptrdiff_t n, const wPixel32* tex, __m128i uv, const wTexSteps& s) {
    if (n < 4) {
        StoreSome(d, n, Texels4(tex, uv));
        return;
    }
    const __m128i last = Texels4(tex, TexAdvance(uv, n - 4, s));
    for (std::ptrdiff_t i = 0; i < n - 4; i += 4, uv = _mm_add_epi16(uv, s.step4)) Store4(d + i, Texels4(tex, uv));
    Store4(d + n - 4, last);
}

[[gnu::always_inline]] inline void TextureAdds(wPixel32* d, std::ptrdiff_t n, const wPixel32* tex, __m128i uv, const wTexSteps& s) {
    if (n < 4) {
        StoreSome(d, n, _mm_adds_epu8(LoadSome(d, n), Texels4(tex, uv)));
        return;
    }
    const __m128i last = _mm_adds_epu8(Load4(d + n - 4), Texels4(tex, TexAdvance(uv, n - 4, s)));
    for (std::ptrdiff_t i = 0; i < n - 4; i += 4, uv = _mm_add_epi16(uv, s.step4)) {
        Store4(d + i, _mm_adds_epu8(Load4(d + i), Texels4(tex, uv)));
    }
    Store4(d + n - 4, last);
}

[[gnu::always_inline]] inline __m128i MultiGroup(const wPixel32* tex1, __m128i uv1, const wPixel32* tex2, __m128i uv2, __m128i dest) {
    return _mm_adds_epu8(dest, _mm_adds_epu8(Texels4(tex1, uv1), Texels4(tex2, uv2)));
}

[[gnu::always_inline]] inline void MultiAddsAdds(wPixel32* d, std::ptrdiff_t n, const wPixel32* tex1, __m128i uv1, const wTexSteps& s1,
                          const wPixel32* tex2, __m128i uv2, const wTexSteps& s2) {
    if (n < 4) {
        StoreSome(d, n, MultiGroup(tex1, uv1, tex2, uv2, LoadSome(d, n)));
        return;
    }
    const __m128i last =
        MultiGroup(tex1, TexAdvance(uv1, n - 4, s1), tex2, TexAdvance(uv2, n - 4, s2), Load4(d + n - 4));
    for (std::ptrdiff_t i = 0; i < n - 4; i += 4) {
        Store4(d + i, MultiGroup(tex1, uv1, tex2, uv2, Load4(d + i)));
        uv1 = _mm_add_epi16(uv1, s1.step4);
        uv2 = _mm_add_epi16(uv2, s2.step4);
    }
    Store4(d + n - 4, last);
}

}  // namespace sse2

}  // namespace span
