#pragma once
// Pictures in tests: seeded random fills and whole-picture comparison.

#include <cstdint>
#include <random>

#include "gfx2d/Surface32.h"
#include "gfx2d/Surface8.h"

inline void FillRandom(const wSurface32& s, std::mt19937& rng) {
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) s.At(x, y) = wPixel32::FromWord(static_cast<uint32_t>(rng()));
    }
}

inline void FillRandom(wSurface8& s, std::mt19937& rng) {
    for (int i = 0; i < s.width * s.height; ++i) s.pixels[i] = static_cast<unsigned char>(rng());
}

// True when the two pictures have the same size and every pixel is equal (rows by pitch).
inline bool SamePixels(const wSurface32& a, const wSurface32& b) {
    if (a.width != b.width || a.height != b.height) return false;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (!(a.At(x, y) == b.At(x, y))) return false;
        }
    }
    return true;
}

// How many pixels of backing outside its inner window (margin pixels in from every side)
// differ from marker: what a drawing into that window wrote where it must not.
inline int ChangedInMargin(const wSurface32& backing, int margin, wPixel32 marker) {
    int changed = 0;
    for (int y = 0; y < backing.height; ++y) {
        for (int x = 0; x < backing.width; ++x) {
            const bool inner = x >= margin && x < backing.width - margin && y >= margin && y < backing.height - margin;
            changed += !inner && !(backing.At(x, y) == marker);
        }
    }
    return changed;
}
