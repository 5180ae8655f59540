#include "engine3d/FastSqrt.h"

#include <bit>
#include <cstddef>

namespace {

// floor(sqrt(n)) of a 64-bit integer, by bits.
constexpr uint64_t IntegerSqrt(uint64_t n) {
    uint64_t root = 0;
    for (uint64_t bit = uint64_t(1) << 62; bit != 0; bit >>= 2) {
        if (n >= root + bit) {
            n -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
    }
    return root;
}

// The mantissa bits of the correctly rounded sqrt(v) for v = (128 + low7) / 128 * 2^e,
// e = 0 or 1: sqrt(v) * 2^23 = sqrt(N) with N = (128 + low7) << (39 + e), rounded to the
// nearest (a square root of an integer that is not a square is never a tie).
constexpr uint32_t SqrtMantissa(int i) {
    const uint64_t e = (i & 128) ? 0 : 1;
    const uint64_t n = (uint64_t(128 + (i & 127))) << (39 + e);
    uint64_t s = IntegerSqrt(n);
    if ((2 * s + 1) * (2 * s + 1) < 4 * n) ++s;  // round to nearest
    return static_cast<uint32_t>(s - (uint64_t(1) << 23));
}

constexpr std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> t{};
    for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = SqrtMantissa(i);
    return t;
}

}  // namespace

constinit const std::array<uint32_t, 256> kFastSqrtTable = MakeTable();
static_assert(MakeTable()[128] == 0);         // sqrt(1)
static_assert(MakeTable()[0] == 0x3504F3);    // sqrt(2) = 0x3FB504F3

float fastsqrt(float v) {
    const uint32_t b = std::bit_cast<uint32_t>(v);
    const uint32_t exponent = (((b - 0x3F800000u) >> 1) + 0x3F800000u) & 0x7F800000u;
    const uint32_t mantissa = kFastSqrtTable[(b >> 16) & 0xFF];
    return std::bit_cast<float>(exponent | mantissa);
}
