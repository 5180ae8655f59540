#pragma once
// Light trails ("tirelum"): every row of a surface is scanned from left to right with a
// carry that starts at 0 in each row; bright pixels smear to their right and the smear
// fades by a fixed amount per pixel. Byte lanes (b, g, r and the fourth byte alike) are
// independent; L is the fade, one byte.
//
//   type 1:      carry = max(0, min(255, carry + pixel) - L); the pixel becomes the carry
//   other types: the pixel becomes min(255, pixel + carry);
//                then carry = max(0, (carry | old pixel) - L)
//
// A row's carry depends on every pixel before it, so the fast path runs four rows side by
// side (one row per 32-bit lane of an SSE2 register, four columns at a time through a
// 4 x 4 transpose); the plain per-byte version is the reference it is tested against.

#include <cstdint>

class wSurface32;

// Runs the trails over the whole surface with the fastest path.
void LightTrail(wSurface32& s, int type, uint8_t fade);

namespace lighttrail {
void Scalar(wSurface32& s, int type, uint8_t fade);
void Sse2(wSurface32& s, int type, uint8_t fade);
}  // namespace lighttrail
