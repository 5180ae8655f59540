#pragma once
// Helpers of the effect tests: seeded random pictures, windows with a pitch larger than
// their width, and whole-array comparison.

#include <cstdint>
#include <ostream>
#include <random>

#include "gfx2d/Surface32.h"

inline void PrintTo(const wPixel32& p, std::ostream* os) {
    *os << "(r " << int(p.r) << ", g " << int(p.g) << ", b " << int(p.b) << ", a " << int(p.a) << ")";
}

inline void FillRandom(const wSurface32& s, std::mt19937& rng) {
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) s.At(x, y) = wPixel32::FromWord(static_cast<uint32_t>(rng()));
}

inline wSurface32 RandomPicture(int w, int h, uint32_t seed) {
    wSurface32 s(w, h);
    std::mt19937 rng(seed);
    FillRandom(s, rng);
    return s;
}

// A copy with pixels of its own.
inline wSurface32 Clone(const wSurface32& s) {
    wSurface32 c(s.width, s.height);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) c.At(x, y) = s.At(x, y);
    return c;
}

// Index of the first pixel that differs, or -1; the surfaces must be of one size.
inline int FirstDifference(const wSurface32& a, const wSurface32& b) {
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!(a.At(x, y) == b.At(x, y))) return y * a.width + x;
    return -1;
}
