#pragma once
// Small conversions shared by the effects and their script objects.

#include <cmath>
#include <cstdint>

// Truncation toward zero, defined for every value: not-a-number and values outside the
// 32-bit range give INT32_MIN, as the processor's conversion instruction does.
inline int32_t TruncToInt32(double v) {
    if (!(v > -2147483649.0 && v < 2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// a - b and a + b wrapping at 32 bits (16.16 map coordinates wrap around the map).
inline int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// v truncated toward zero and reduced modulo 2^32 into the 32-bit range (map coordinates
// far along a ray wrap around the map); not-a-number and infinities give 0.
inline int32_t WrapToInt32(double v) {
    if (!std::isfinite(v)) return 0;
    double r = std::fmod(std::trunc(v), 4294967296.0);  // (-2^32, 2^32)
    if (r >= 2147483648.0) r -= 4294967296.0;
    if (r < -2147483648.0) r += 4294967296.0;
    return static_cast<int32_t>(r);
}
