#pragma once
// Small conversions shared by the effects and their script objects.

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
