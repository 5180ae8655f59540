#pragma once
// Integer building blocks of the sample synthesiser. Every byte of the module must be the
// same on every machine, so nothing here touches floating point: the sine table comes from a
// Taylor series in fixed point, noise from a seeded xorshift, envelopes from integer decay.

#include <cstdint>
#include <vector>

namespace qmcompose {

// Phases are 16-bit fractions of a turn (65536 = one turn); sines are Q15 (32767 ~ 1.0).
inline constexpr int kTurn = 65536;
int SineQ15(std::uint32_t phase);

// xorshift32: the noise of the drums.
class Prng {
public:
    explicit Prng(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // White noise, Q15.
    int Noise() { return static_cast<int>(Next() >> 16) - 32768; }

private:
    std::uint32_t state_;
};

// An exponential decay in Q16 (65536 = 1.0) that multiplies itself by a fixed factor every
// sample: Step() returns the current level and moves on. The factor is 1 - 1/samples, which
// falls to about 37% after `samples` steps (the time constant).
class Decay {
public:
    explicit Decay(int samples) : factor_(65536 - 65536 / (samples > 1 ? samples : 1)) {}
    int Step() {
        const int v = static_cast<int>(level_ >> 16);
        level_ = level_ * factor_ >> 16;
        return v;
    }

private:
    std::int64_t level_ = std::int64_t(65536) << 16;  // Q32
    std::int64_t factor_;
};

// One partial of an additive sound: `harmonic` times a base of `cycles` turns over the whole
// loop, with amplitude `weight` (any integer scale).
struct Partial {
    int cycles;
    int harmonic;
    int weight;
};

// Sum of partials over `length` points (a power of two, so that every partial closes the loop
// exactly): raw integer mix, scale of the weights times Q15.
std::vector<std::int64_t> Additive(int length, const std::vector<Partial>& partials);

// Band-limited sawtooth and square partials: `harmonics` harmonics, amplitude
// scale/harmonic, with a gentle roll-off above `bright` (a weight divided by harmonic/bright).
void AddSaw(std::vector<Partial>& out, int cycles, int harmonics, int bright, int scale);
void AddSquare(std::vector<Partial>& out, int cycles, int harmonics, int bright, int scale);

// Scales a mix so that its largest magnitude becomes `peak` (rounded to nearest), as 16-bit.
std::vector<std::int16_t> Normalize(const std::vector<std::int64_t>& mix, int peak);

// Linear fade to zero over the last `points` points, so a one-shot sample ends without a click.
void FadeTail(std::vector<std::int64_t>& mix, int points);

// A soft saturation of a Q15 value: x - x^3/3 on [-1, 1] scaled by 3/2, so 1.0 stays 1.0.
int SoftClipQ15(int x);

}  // namespace qmcompose
