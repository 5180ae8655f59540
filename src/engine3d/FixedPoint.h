#pragma once
// Fixed-point helpers of the 3D engine. Screen positions and texture coordinates are 16.16
// (16 integer bits, 16 fraction bits); texture steps inside a span are 8.8.
//
// Every conversion from a float goes through the saturating truncations below: a value out
// of the int range gives the nearest end of the range and not-a-number gives 0, so a frame
// with infinite or undefined values never meets undefined behaviour; what it draws is then
// clamped like any other triangle.

#include <emmintrin.h>

#include <climits>
#include <cstdint>

namespace fixed {

constexpr int kShift = 16;                  // 16.16
constexpr int32_t kOne = 1 << kShift;       // 1.0 in 16.16
constexpr int32_t kFractionMask = kOne - 1;

// Truncation toward zero, saturated to [INT_MIN, INT_MAX]; not-a-number gives 0. The
// processor's truncating conversion answers INT_MIN for every value it cannot represent
// (and for -2^31 itself), so only that answer needs a second look.
inline int32_t SatTruncOutOfRange(double v) {
    if (v > 0.0) return INT_MAX;
    return v == v ? INT_MIN : 0;
}
inline int32_t SatTrunc(double v) {
    const int32_t t = _mm_cvttsd_si32(_mm_set_sd(v));
    return t != INT_MIN ? t : SatTruncOutOfRange(v);
}
inline int32_t SatTrunc(float v) {
    const int32_t t = _mm_cvttss_si32(_mm_set_ss(v));
    return t != INT_MIN ? t : SatTruncOutOfRange(v);
}

// The first whole row strictly below a 16.16 y: (y >> 16) + 1.
inline int32_t RowBelow(int32_t y) { return (y >> kShift) + 1; }

}  // namespace fixed
