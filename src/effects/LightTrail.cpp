/*
 * Runs the light-trail recurrence over every row of a surface, either one byte at a time or four
 * rows at once with SSE2, and LightTrail picks between the two through blend::ForceScalar. Sse2
 * takes rows in groups of four and passes each group to TrailFourRows; the rows left after the
 * last full group go through the scalar row with a zero carry. Inside a group, Transpose4 turns
 * four loaded pixels of each row into four columns, so one carry register, one 32-bit lane per
 * row, can step from left to right. The columns past the last multiple of four then continue in
 * TrailRowScalar from the carries that were stored.
 */
#include "effects/LightTrail.h"

#include <emmintrin.h>

#include "gfx2d/BlendKernels.h"
#include "gfx2d/Surface32.h"

namespace {

// Saturating byte subtraction: for example, d = 3 and s = 5 give 0 instead of wrapping.
inline uint8_t SubSat(unsigned d, unsigned s) { return static_cast<uint8_t>(d > s ? d - s : 0); }

// One row from column x0 on, carry given per byte lane (b, g, r, a).
void TrailRowScalar(wPixel32* row, int x0, int width, int type, uint8_t fade, uint8_t carry[4]) {
    for (int x = x0; x < width; ++x) {
        uint8_t* p = &row[x].b;
        for (int k = 0; k < 4; ++k) {
            if (type == 1) {
                // Worked example: carry 200, pixel 100 and fade 10 give min(255, 300) - 10 = 245,
                // which becomes both the pixel and the next carry.
                carry[k] = SubSat(blend::AddSat(carry[k], p[k]), fade);
                p[k] = carry[k];
            } else {
                // The unbrightened value is kept because the next carry is built from it, not from
                // the pixel just written.
                const uint8_t old = p[k];
                p[k] = blend::AddSat(old, carry[k]);
                // Worked example: carry 0x30, old pixel 0x0F and fade 0x10 give (0x30 | 0x0F) -
                // 0x10 = 0x2F.
                carry[k] = SubSat(carry[k] | old, fade);
            }
        }
    }
}

// r0..r3 hold four pixels of four rows; afterwards each holds one column of the four rows
// (and the other way round: the transpose is its own inverse).
inline void Transpose4(__m128i& r0, __m128i& r1, __m128i& r2, __m128i& r3) {
    // t0 is r0[0], r1[0], r0[1], r1[1], so the 64-bit unpack with t1 gathers pixel 0 of all four
    // rows into r0.
    const __m128i t0 = _mm_unpacklo_epi32(r0, r1), t1 = _mm_unpacklo_epi32(r2, r3);
    const __m128i t2 = _mm_unpackhi_epi32(r0, r1), t3 = _mm_unpackhi_epi32(r2, r3);
    r0 = _mm_unpacklo_epi64(t0, t1);
    r1 = _mm_unpackhi_epi64(t0, t1);
    r2 = _mm_unpacklo_epi64(t2, t3);
    r3 = _mm_unpackhi_epi64(t2, t3);
}

template <bool Type1>
inline void TrailColumn(__m128i& column, __m128i& carry, __m128i fade) {
    // The same recurrence as TrailRowScalar, applied to all 16 bytes at once: one column across
    // four rows.
    if constexpr (Type1) {
        carry = _mm_subs_epu8(_mm_adds_epu8(carry, column), fade);
        column = carry;
    } else {
        const __m128i old = column;
        column = _mm_adds_epu8(old, carry);
        carry = _mm_subs_epu8(_mm_or_si128(carry, old), fade);
    }
}

// Four rows at once, four columns per step; the columns left over go through the scalar
// row with each row's carry.
template <bool Type1>
void TrailFourRows(wPixel32* rows[4], int width, int type, uint8_t fade) {
    const __m128i f = _mm_set1_epi8(static_cast<char>(fade));
    __m128i carry = _mm_setzero_si128();
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        __m128i c0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[0] + x));
        __m128i c1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[1] + x));
        __m128i c2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[2] + x));
        __m128i c3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[3] + x));
        Transpose4(c0, c1, c2, c3);
        // The columns must go in this order, because each column's carry comes from the one to its
        // left.
        TrailColumn<Type1>(c0, carry, f);
        TrailColumn<Type1>(c1, carry, f);
        TrailColumn<Type1>(c2, carry, f);
        TrailColumn<Type1>(c3, carry, f);
        Transpose4(c0, c1, c2, c3);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rows[0] + x), c0);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rows[1] + x), c1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rows[2] + x), c2);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rows[3] + x), c3);
    }
    // When the width is a multiple of four, no scalar tail is left.
    if (x == width) return;
    alignas(16) uint8_t carries[16];
    // Bytes 4r to 4r + 3 of the carry register are row r's lanes (b, g, r, a), matching rows[r],
    // so each row's scalar tail resumes with its own carry.
    _mm_store_si128(reinterpret_cast<__m128i*>(carries), carry);
    for (int r = 0; r < 4; ++r) TrailRowScalar(rows[r], x, width, type, fade, carries + 4 * r);
}

}  // namespace

namespace lighttrail {

void Scalar(wSurface32& s, int type, uint8_t fade) {
    // An empty surface has no rows to scan.
    if (s.Empty()) return;
    for (int y = 0; y < s.height; ++y) {
        uint8_t carry[4] = {0, 0, 0, 0};
        TrailRowScalar(s.Row(y), 0, s.width, type, fade, carry);
    }
}

void Sse2(wSurface32& s, int type, uint8_t fade) {
    if (s.Empty()) return;
    int y = 0;
    // Only full groups of four rows take the packed path.
    for (; y + 4 <= s.height; y += 4) {
        wPixel32* rows[4] = {s.Row(y), s.Row(y + 1), s.Row(y + 2), s.Row(y + 3)};
        if (type == 1) {
            TrailFourRows<true>(rows, s.width, type, fade);
        } else {
            TrailFourRows<false>(rows, s.width, type, fade);
        }
    }
    // These are the 0 to 3 rows left over; each starts with a zero carry, just as in Scalar.
    for (; y < s.height; ++y) {
        uint8_t carry[4] = {0, 0, 0, 0};
        TrailRowScalar(s.Row(y), 0, s.width, type, fade, carry);
    }
}

}  // namespace lighttrail

void LightTrail(wSurface32& s, int type, uint8_t fade) {
    // Both paths give the same bytes; the scalar one is taken only when the blend kernels are
    // forced to scalar.
    if (blend::ForceScalar()) {
        lighttrail::Scalar(s, type, fade);
    } else {
        lighttrail::Sse2(s, type, fade);
    }
}
