/*
 * Adds a sprite's r, g and b into a destination with saturation, optionally fading the sprite
 * first by level / 255. Each entry point first calls ClipSprite and returns if the sprite does not
 * overlap the destination. The SSE2 versions then go through Rows, which applies a four-pixel
 * kernel while four pixels still fit in the clipped row and a per-pixel lambda for the rest.
 * AddRgb and AddRgbFaded choose the scalar or SSE2 version through blend::ForceScalar.
 */
#include "effects/ParticleSprite.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdint>

#include "gfx2d/BlendKernels.h"

namespace sprite {

namespace {

// The part of the sprite placed with its top-left at (x0, y0) that lies on the
// destination: n pixels of rows rows, from sprite pixel (sx, sy) to destination (dx, dy).
struct Clip {
    int sx, sy, dx, dy, n, rows;
};

bool ClipSprite(const wSurface32& dst, const wSurface32& s, int x, int y, Clip& c) {
    if (dst.Empty() || s.Empty()) return false;
    // The 64-bit arithmetic keeps x - w / 2 and x0 + width from overflowing for any int position.
    // Worked example: a 16-wide sprite at x = 3 gives x0 = -5, left = 0 and sx = 5, so only its
    // last 11 columns can land on the destination.
    const int64_t x0 = int64_t{x} - s.width / 2, y0 = int64_t{y} - s.height / 2;
    const int64_t left = std::max<int64_t>(x0, 0), top = std::max<int64_t>(y0, 0);
    const int64_t right = std::min<int64_t>(x0 + s.width, dst.width);
    const int64_t bottom = std::min<int64_t>(y0 + s.height, dst.height);
    // A sprite lying wholly off an edge gives an empty span; c is left unwritten and the caller
    // draws nothing.
    if (left >= right || top >= bottom) return false;
    c = {static_cast<int>(left - x0), static_cast<int>(top - y0), static_cast<int>(left), static_cast<int>(top),
         static_cast<int>(right - left), static_cast<int>(bottom - top)};
    return true;
}

// d + s is at most 510 for bytes, so the min alone brings it back into a byte.
inline uint8_t AddSat(int d, int s) { return static_cast<uint8_t>(std::min(255, d + s)); }

// The sprite's fourth byte is cleared before a saturating byte add, so the destination's
// is kept.
inline __m128i AddFour(__m128i d, __m128i s) { return _mm_adds_epu8(d, _mm_and_si128(s, _mm_set1_epi32(0x00ffffff))); }

// (s * level) / 255 on each byte: 16-bit products (at most 65025), and x / 255 as
// (x * 0x8081) >> 23, which is exact up to 65535.
inline __m128i FadeFour(__m128i s, __m128i level) {
    // Each byte is widened to 16 bits, and byte times level is at most 65025, which fits in an
    // unsigned 16-bit lane.
    const __m128i zero = _mm_setzero_si128();
    const __m128i k = _mm_set1_epi16(static_cast<short>(0x8081));
    // mulhi_epu16 by 0x8081 gives (x * 0x8081) >> 16, and the shift by 7 makes the total 23. For
    // example, 255 * 255 = 65025 gives 255. The fourth byte is faded too, but AddFour clears it
    // afterwards.
    const __m128i lo = _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), level), k), 7);
    const __m128i hi = _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), level), k), 7);
    return _mm_packus_epi16(lo, hi);
}

template <class Four, class One>
void Rows(const wSurface32& dst, const wSurface32& s, const Clip& c, Four four, One one) {
    for (int r = 0; r < c.rows; ++r) {
        wPixel32* d = dst.Row(c.dy + r) + c.dx;
        const wPixel32* p = s.Row(c.sy + r) + c.sx;
        int i = 0;
        // Unaligned 16-byte loads and stores, four pixels at a time, while four still fit in the
        // clipped span.
        for (; i + 4 <= c.n; i += 4) {
            const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
            const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), four(dv, sv));
        }
        // The 0 to 3 pixels left in the row take the per-pixel lambda, which must give the same
        // bytes as the four-pixel kernel.
        for (; i < c.n; ++i) one(d[i], p[i]);
    }
}

}  // namespace

void AddRgbScalar(const wSurface32& dst, const wSurface32& s, int x, int y) {
    Clip c;
    if (!ClipSprite(dst, s, x, y, c)) return;
    for (int r = 0; r < c.rows; ++r) {
        wPixel32* d = dst.Row(c.dy + r) + c.dx;
        const wPixel32* p = s.Row(c.sy + r) + c.sx;
        for (int i = 0; i < c.n; ++i) {
            d[i].r = AddSat(d[i].r, p[i].r);
            d[i].g = AddSat(d[i].g, p[i].g);
            d[i].b = AddSat(d[i].b, p[i].b);
        }
    }
}

void AddRgbFadedScalar(const wSurface32& dst, const wSurface32& s, int level, int x, int y) {
    Clip c;
    if (!ClipSprite(dst, s, x, y, c)) return;
    // A negative level adds nothing, and anything above 255 adds the sprite unfaded.
    level = std::clamp(level, 0, 255);
    for (int r = 0; r < c.rows; ++r) {
        wPixel32* d = dst.Row(c.dy + r) + c.dx;
        const wPixel32* p = s.Row(c.sy + r) + c.sx;
        for (int i = 0; i < c.n; ++i) {
            // The quotient is truncated: 200 * 128 / 255 = 25600 / 255 = 100.
            d[i].r = AddSat(d[i].r, p[i].r * level / 255);
            d[i].g = AddSat(d[i].g, p[i].g * level / 255);
            d[i].b = AddSat(d[i].b, p[i].b * level / 255);
        }
    }
}

void AddRgbSse2(const wSurface32& dst, const wSurface32& s, int x, int y) {
    Clip c;
    if (!ClipSprite(dst, s, x, y, c)) return;
    // The tail lambda writes only r, g and b, so the destination's fourth byte is kept, as AddFour
    // keeps it.
    Rows(dst, s, c, AddFour, [](wPixel32& d, const wPixel32& p) {
        d.r = AddSat(d.r, p.r);
        d.g = AddSat(d.g, p.g);
        d.b = AddSat(d.b, p.b);
    });
}

void AddRgbFadedSse2(const wSurface32& dst, const wSurface32& s, int level, int x, int y) {
    Clip c;
    if (!ClipSprite(dst, s, x, y, c)) return;
    level = std::clamp(level, 0, 255);
    // The clamped level is broadcast to every 16-bit lane, to multiply the widened sprite bytes in
    // FadeFour.
    const __m128i lv = _mm_set1_epi16(static_cast<short>(level));
    Rows(
        dst, s, c, [lv](__m128i d, __m128i p) { return AddFour(d, FadeFour(p, lv)); },
        [level](wPixel32& d, const wPixel32& p) {
            d.r = AddSat(d.r, p.r * level / 255);
            d.g = AddSat(d.g, p.g * level / 255);
            d.b = AddSat(d.b, p.b * level / 255);
        });
}

// Both choices give the same bytes; the scalar one is used only when the blend kernels are forced
// to scalar.
void AddRgb(const wSurface32& dst, const wSurface32& s, int x, int y) {
    if (blend::ForceScalar()) {
        AddRgbScalar(dst, s, x, y);
    } else {
        AddRgbSse2(dst, s, x, y);
    }
}

void AddRgbFaded(const wSurface32& dst, const wSurface32& s, int level, int x, int y) {
    if (blend::ForceScalar()) {
        AddRgbFadedScalar(dst, s, level, x, y);
    } else {
        AddRgbFadedSse2(dst, s, level, x, y);
    }
}

}  // namespace sprite
