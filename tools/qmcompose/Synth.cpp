/*
 * Computes a Q15 quarter-wave sine table once, from a fixed-point Taylor series, and SineQ15 folds
 * any 16-bit phase into that quarter by symmetry. Additive sums sine partials through SineQ15 into
 * a 64-bit mix. AddSaw and AddSquare append the partials that feed it. FadeTail shapes that mix
 * before Normalize turns it into 16-bit samples, and SoftClipQ15 saturates single values.
 */
#include "Synth.h"

#include <array>
#include <algorithm>
#include <cstdlib>

namespace qmcompose {
namespace {

// pi/2 in Q30, rounded.
constexpr std::int64_t kHalfPiQ30 = 1686629713;

// sin(x) for x in [0, pi/2] (Q30) by its Taylor series, in Q30: every step is an exact integer
// operation, the terms shrink fast enough that ten of them leave no error worth a Q15 bit.
std::int64_t TaylorSineQ30(std::int64_t x) {
    // x2 is x squared brought back to Q30, and each pass turns the last term into the next by
    // multiplying by -x^2/((2n)(2n+1)); n = 1 gives -x^3/6, n = 2 gives +x^5/120.
    const std::int64_t x2 = (x * x) >> 30;
    std::int64_t term = x;
    std::int64_t sum = x;
    for (int n = 1; n <= 10; ++n) {
        term = -(term * x2 >> 30) / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

// A quarter turn of the sine, 16385 points (0 .. pi/2 inclusive), Q15.
const std::array<std::int16_t, 16385>& QuarterTable() {
    static const std::array<std::int16_t, 16385> table = [] {
        std::array<std::int16_t, 16385> t{};
        for (int k = 0; k <= 16384; ++k) {
            // k = 16384 maps exactly onto kHalfPiQ30, and the +8192 rounds the division to
            // nearest.
            const std::int64_t x = (k * kHalfPiQ30 + 8192) / 16384;
            // Adding 2^14 before the shift rounds Q30 to Q15; sin(pi/2) rounds to 32768, which
            // does not fit int16, hence the clamp.
            std::int64_t v = (TaylorSineQ30(x) + (1 << 14)) >> 15;
            if (v > 32767) v = 32767;
            t[k] = static_cast<std::int16_t>(v);
        }
        return t;
    }();
    return table;
}

}  // namespace

int SineQ15(std::uint32_t phase) {
    const int p = static_cast<int>(phase & 0xFFFF);
    const auto& q = QuarterTable();
    // Quarters by symmetry: p = 20000 reads q[12768], p = 40000 gives -q[7232]; p = 16384 reaches
    // the second branch and reads q[16384].
    if (p < 16384) return q[p];
    if (p < 32768) return q[32768 - p];
    if (p < 49152) return -q[p - 32768];
    return -q[65536 - p];
}

std::vector<std::int64_t> Additive(int length, const std::vector<Partial>& partials) {
    std::vector<std::int64_t> mix(length, 0);
    for (const Partial& p : partials) {
        // Phase of point i: i * cycles * harmonic turns / length, in 1/65536 of a turn.
        const std::int64_t turns = static_cast<std::int64_t>(p.cycles) * p.harmonic;
        for (int i = 0; i < length; ++i) {
            // Example: length 1024, cycles 1, harmonic 3, i = 256 gives 256*3*65536/1024 = 49152,
            // three quarters of a turn.
            const std::uint32_t phase = static_cast<std::uint32_t>((i * turns * kTurn / length) & 0xFFFF);
            mix[i] += static_cast<std::int64_t>(SineQ15(phase)) * p.weight;
        }
    }
    return mix;
}

void AddSaw(std::vector<Partial>& out, int cycles, int harmonics, int bright, int scale) {
    for (int h = 1; h <= harmonics; ++h) {
        int w = scale / h;
        // Above `bright` the weight is cut again by bright/h: scale 1000, bright 4, h = 8 gives
        // 125, then 62.
        if (h > bright) w = w * bright / h;
        // Odd harmonics positive, even ones negative: the alternating signs of a sawtooth series.
        out.push_back({cycles, h, (h & 1) ? w : -w});
    }
}

void AddSquare(std::vector<Partial>& out, int cycles, int harmonics, int bright, int scale) {
    for (int h = 1; h <= harmonics; h += 2) {
        int w = scale / h;
        if (h > bright) w = w * bright / h;
        out.push_back({cycles, h, w});
    }
}

std::vector<std::int16_t> Normalize(const std::vector<std::int64_t>& mix, int peak) {
    // top starts at 1, so an all-zero mix divides by 1 and stays zero.
    std::int64_t top = 1;
    for (std::int64_t v : mix) top = std::max(top, v < 0 ? -v : v);
    std::vector<std::int16_t> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        const std::int64_t scaled = mix[i] * peak;
        const std::int64_t half = top / 2;
        // Rounds half away from zero the same for both signs, so a mix and its negation normalize
        // to negated samples.
        out[i] = static_cast<std::int16_t>(scaled >= 0 ? (scaled + half) / top : -((-scaled + half) / top));
    }
    return out;
}

void FadeTail(std::vector<std::int64_t>& mix, int points) {
    const int n = static_cast<int>(mix.size());
    if (points > n) points = n;
    for (int i = 0; i < points; ++i) {
        std::int64_t& v = mix[n - points + i];
        // The factors run from points/points down to 1/points; with 4 points: 4/4, 3/4, 2/4, 1/4.
        v = v * (points - i) / points;
    }
}

int SoftClipQ15(int x) {
    // At or past ±1.0 the output is pinned to ±32767.
    if (x >= 32768) return 32767;
    if (x <= -32768) return -32767;
    // Dividing after each multiply keeps x^3 in Q15; x = 16384 (0.5) gives x3 = 4096 and y =
    // (49152 - 4096)/2 = 22528, about 0.69.
    const std::int64_t x3 = static_cast<std::int64_t>(x) * x / 32768 * x / 32768;
    const std::int64_t y = (3 * static_cast<std::int64_t>(x) - x3) / 2;
    return static_cast<int>(std::clamp<std::int64_t>(y, -32767, 32767));
}

}  // namespace qmcompose
