#pragma once
// Helpers of the effect tests: pictures made in the test (solid or seeded random), windows
// with a guard band, whole-array comparison, and a random source of known values.

#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include "TestPictures.h"
#include "gfx2d/Surface32.h"

inline void PrintTo(const wPixel32& p, std::ostream* os) {
    *os << "(r " << int(p.r) << ", g " << int(p.g) << ", b " << int(p.b) << ", a " << int(p.a) << ")";
}

inline wSurface32 SolidPicture(int w, int h, wPixel32 p) {
    wSurface32 s(w, h);
    s.Clear(p);
    return s;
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

// A picture inside a larger backing array whose border (the guard) holds a colour of its
// own: drawing on the window must leave the guard as it was.
struct Guarded {
    static constexpr int kGuard = 3;
    static constexpr wPixel32 kGuardColour{1, 2, 3, 4};
    wSurface32 backing;
    wSurface32 view;

    Guarded(int w, int h, wPixel32 inside) : backing(w + 2 * kGuard, h + 2 * kGuard) {
        backing.Clear(kGuardColour);
        view = wSurface32::Window(backing, kGuard, kGuard, kGuard + w, kGuard + h);
        view.Clear(inside);
    }
    bool GuardIntact() const {
        for (int y = 0; y < backing.height; ++y)
            for (int x = 0; x < backing.width; ++x) {
                const bool inside = x >= kGuard && y >= kGuard && x < kGuard + view.width && y < kGuard + view.height;
                if (!inside && !(backing.At(x, y) == kGuardColour)) return false;
            }
        return true;
    }
};

// A random source that hands out the given values in turn, counting the draws.
struct ScriptedRandom {
    static inline std::vector<int> values;
    static inline size_t next = 0;
    static void Set(std::vector<int> v) {
        values = std::move(v);
        next = 0;
    }
    static int Draw() {
        const int v = values.empty() ? 0 : values[next % values.size()];
        ++next;
        return v;
    }
};
// Index of the first pixel that differs, or -1; the surfaces must be of one size.
inline int FirstDifference(const wSurface32& a, const wSurface32& b) {
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!(a.At(x, y) == b.At(x, y))) return y * a.width + x;
    return -1;
}
