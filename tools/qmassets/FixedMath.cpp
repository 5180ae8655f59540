#include "FixedMath.h"

#include <array>

namespace {

// pi in 24.40 fixed point, rounded.
constexpr int64_t kPiQ40 = 3454217652358;
constexpr int kFracBits = 40;

// sin(x) for x in [0, pi/2] given in Q40, by its Taylor series; the terms fall below
// one unit of Q40 long before the loop ends.
int64_t TaylorSinQ40(int64_t x) {
    __int128 term = x;
    __int128 sum = x;
    for (int n = 1; n <= 14; ++n) {
        term = -term * x >> kFracBits;
        term = term * x >> kFracBits;
        term /= (2 * n) * (2 * n + 1);
        sum += term;
    }
    return static_cast<int64_t>(sum);
}

// One full turn of Q14 sines, built from the first quarter by symmetry so that
// sin(pi - a) = sin(a) and sin(a + pi) = -sin(a) hold exactly.
std::array<int16_t, kTurn> BuildSinTable() {
    std::array<int16_t, kTurn> table{};
    constexpr int quarter = kTurn / 4;
    for (int k = 0; k <= quarter; ++k) {
        const int64_t x = kPiQ40 * k / (kTurn / 2);
        const int64_t s = TaylorSinQ40(x);
        const int64_t rounded = (s + (int64_t(1) << (kFracBits - 15))) >> (kFracBits - 14);
        table[k] = static_cast<int16_t>(rounded);
        table[kTurn / 2 - k] = static_cast<int16_t>(rounded);
    }
    for (int k = 1; k < kTurn / 2; ++k) {
        table[kTurn / 2 + k] = static_cast<int16_t>(-table[k]);
    }
    table[kTurn / 2] = 0;
    return table;
}

const std::array<int16_t, kTurn>& SinTable() {
    static const std::array<int16_t, kTurn> table = BuildSinTable();
    return table;
}

}  // namespace

int SinQ14(int angle) {
    return SinTable()[static_cast<unsigned>(angle) & (kTurn - 1)];
}

int CosQ14(int angle) {
    return SinQ14(angle + kTurn / 4);
}

uint32_t ISqrt(uint64_t v) {
    uint64_t r = 0;
    uint64_t bit = uint64_t(1) << 62;
    while (bit > v) bit >>= 2;
    while (bit != 0) {
        if (v >= r + bit) {
            v -= r + bit;
            r = (r >> 1) + bit;
        } else {
            r >>= 1;
        }
        bit >>= 2;
    }
    return static_cast<uint32_t>(r);
}

int SmoothStep8(int t) {
    t = Clamp(t, 0, 256);
    // (3 t^2 * 256 - 2 t^3) / 65536 keeps every product inside 32 bits.
    return (3 * t * t * 256 - 2 * t * t * t) >> 16;
}

int SmoothRange8(int v, int lo, int hi) {
    if (v <= lo) return 0;
    if (v >= hi) return 256;
    return SmoothStep8((v - lo) * 256 / (hi - lo));
}
