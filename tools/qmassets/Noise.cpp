/*
 * Value noise that repeats every period_ pixels. Octave16 hashes the four lattice corners around a
 * point and blends them with smoothed in-cell fractions. Fractal, Ridged and FractalTwisted16 sum
 * several such octaves, halving the cell each time and dividing by the summed weights, so the
 * result stays in one octave's range.
 */
#include "Noise.h"

#include "FixedMath.h"
#include "Prng.h"

namespace {

// Maps any v into 0 .. n - 1, negatives included: Wrap(-1, 256) is 255, where plain % would give
// -1.
int Wrap(int v, int n) {
    return ((v % n) + n) % n;
}

}  // namespace

int PeriodicNoise::Octave16(int x, int y, int cell, uint32_t octaveSeed) const {
    const int cells = period_ / cell;
    const int cx = Wrap(x, period_) / cell;
    const int cy = Wrap(y, period_) / cell;
    // Position inside the cell, Q8.
    const int fx = SmoothStep8(Wrap(x, period_) % cell * 256 / cell);
    const int fy = SmoothStep8(Wrap(y, period_) % cell * 256 / cell);
    const uint32_t seed = seed_ * 31u + octaveSeed;
    // A corner value is the hash's top 16 bits, 0 .. 65535. The corner index wraps at cells, so at
    // cx = cells - 1 the right neighbour is column 0 and the noise joins at the period.
    auto value = [&](int ix, int iy) {
        return static_cast<int>(
            HashPoint(static_cast<uint32_t>(Wrap(ix, cells)), static_cast<uint32_t>(Wrap(iy, cells)), seed) >>
            16);
    };
    const int top = Lerp8(value(cx, cy), value(cx + 1, cy), fx);
    const int bottom = Lerp8(value(cx, cy + 1), value(cx + 1, cy + 1), fx);
    return Lerp8(top, bottom, fy);
}

int PeriodicNoise::Fractal(int x, int y, int cell, int octaves, int persistence) const {
    int sum = 0;
    int weightSum = 0;
    int weight = 256;
    // The loop stops early once cell falls below 1: cell 4 with 5 octaves reads cells 4, 2 and 1
    // only. With persistence 128 the weights run 256, 128, 64.
    for (int o = 0; o < octaves && cell >= 1; ++o) {
        sum += Octave(x, y, cell, static_cast<uint32_t>(o)) * weight;
        weightSum += weight;
        weight = weight * persistence >> 8;
        cell /= 2;
    }
    return weightSum ? sum / weightSum : 0;
}

int PeriodicNoise::Ridged(int x, int y, int cell, int octaves) const {
    int sum = 0;
    int weightSum = 0;
    int weight = 256;
    for (int o = 0; o < octaves && cell >= 1; ++o) {
        const int v = Octave(x, y, cell, static_cast<uint32_t>(o) + 100);
        // Folds v around its middle: 127 and 128 give 255, while 0 and 255 give 1. Squaring then
        // narrows the crests. The seed offset of 100 keeps this lattice apart from Fractal's.
        const int d = 255 - 2 * (v > 127 ? v - 128 : 127 - v);  // 255 on the crest
        sum += (d * d >> 8) * weight;
        weightSum += weight;
        weight >>= 1;
        cell /= 2;
    }
    return weightSum ? sum / weightSum : 0;
}

int PeriodicNoise::FractalTwisted16(int x, int y, int cell, int octaves, int persistence) const {
    int64_t sum = 0;
    int weightSum = 0;
    int weight = 256;
    for (int o = 0; o < octaves && cell >= 1; ++o) {
        // Odd octaves read rotated coordinates. The seed offset of 200 separates these lattices
        // from those of the other sums.
        const int v = (o & 1) ? Octave16(x + y, y - x, cell, static_cast<uint32_t>(o) + 200)
                              : Octave16(x, y, cell, static_cast<uint32_t>(o) + 200);
        sum += static_cast<int64_t>(v) * weight;
        weightSum += weight;
        weight = weight * persistence >> 8;
        cell /= 2;
    }
    return weightSum ? static_cast<int>(sum / weightSum) : 0;
}
