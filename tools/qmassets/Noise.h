#pragma once
#include <cstdint>

// Periodic value noise: random values on a square lattice, joined by smooth-step
// interpolation. The lattice wraps every `period` pixels, so a picture whose size is a
// multiple of the period tiles without a seam.
//
// Values are Q8 fractions of one (0 .. 255, 256 would be one) unless the name says 16.
class PeriodicNoise {
public:
    // period: pixels after which the noise repeats (a power of two: 256 or 512 here).
    // seed: picks the lattice values.
    PeriodicNoise(int period, uint32_t seed) : period_(period), seed_(seed) {}

    // One octave with lattice cells of `cell` pixels (cell divides the period).
    int Octave(int x, int y, int cell, uint32_t octaveSeed) const {
        return Octave16(x, y, cell, octaveSeed) >> 8;
    }
    // The same with 16-bit precision (0 .. 65535), for smooth height fields.
    int Octave16(int x, int y, int cell, uint32_t octaveSeed) const;
    // Sum of `octaves` octaves, the first with cells of `cell` pixels, each next one with
    // half the cell and `persistence`/256 of the previous weight; normalised to 0 .. 255.
    int Fractal(int x, int y, int cell, int octaves, int persistence = 128) const;
    // Ridged variant: sharp crests where the noise crosses its middle value.
    int Ridged(int x, int y, int cell, int octaves) const;
    // Like Fractal, but every second octave is read along the diagonals, at (x + y, y - x):
    // the lattice's horizontal and vertical grain no longer lines up from octave to octave.
    // The diagonal reading keeps the period, since both sums move by whole periods when x
    // or y does.
    // 16-bit result (0 .. 65535).
    int FractalTwisted16(int x, int y, int cell, int octaves, int persistence = 128) const;

private:
    int period_;
    uint32_t seed_;
};
