#pragma once
// Helpers of the effect tests: pictures made in the test, windows with a guard band, and a
// random source of known values.

#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include "gfx2d/Surface32.h"

inline void PrintTo(const wPixel32& p, std::ostream* os) {
    *os << "(r " << int(p.r) << ", g " << int(p.g) << ", b " << int(p.b) << ", a " << int(p.a) << ")";
}

inline wSurface32 SolidPicture(int w, int h, wPixel32 p) {
    wSurface32 s(w, h);
    s.Clear(p);
    return s;
}

inline void FillRandom(const wSurface32& s, std::mt19937& rng) {
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) s.At(x, y) = wPixel32::FromWord(static_cast<uint32_t>(rng()));
}

inline bool SamePixels(const wSurface32& a, const wSurface32& b) {
    if (a.width != b.width || a.height != b.height) return false;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!(a.At(x, y) == b.At(x, y))) return false;
    return true;
}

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
