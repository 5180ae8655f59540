#include "Scenery.h"

#include <algorithm>
#include <vector>

#include "FixedMath.h"
#include "Noise.h"
#include "Paint.h"
#include "Prng.h"

void DrawStars(const wSurface32& s, int count, int maxY, uint32_t seed) {
    Prng rng(seed);
    const wPixel32 tints[] = {wPixel32(255, 255, 255), wPixel32(200, 220, 255), wPixel32(255, 236, 200)};
    for (int i = 0; i < count; ++i) {
        const int x = rng.Below(s.width);
        const int y = rng.Below(maxY);
        // Fewer and fainter near the horizon: the deeper the row, the lower the brightness.
        int bright = rng.Between(40, 255) * (maxY - y) / maxY;
        const wPixel32 tint = tints[rng.Below(3)];
        if (rng.Below(12) == 0) {
            bright = 255;
            AddPixel(s, x - 1, y, tint, 90);
            AddPixel(s, x + 1, y, tint, 90);
            AddPixel(s, x, y - 1, tint, 90);
            AddPixel(s, x, y + 1, tint, 90);
        }
        AddPixel(s, x, y, tint, bright);
    }
}

void DrawHills(const wSurface32& s, int horizon, int maxHeight, wPixel32 colour, uint32_t seed) {
    const PeriodicNoise noise(512, seed);
    for (int x = 0; x < s.width; ++x) {
        // Height in 1/256 pixel, so the ridge can be antialiased.
        const int h = maxHeight * noise.Fractal(x, 0, 128, 5, 150);
        const int full = h >> 8;
        for (int y = horizon - full; y < horizon; ++y) BlendPixel(s, x, y, colour, 256);
        BlendPixel(s, x, horizon - full - 1, colour, h & 255);
    }
}

void DrawWater(const wSurface32& s, int horizon, int glitterX, wPixel32 glitter) {
    const wPixel32 deep(6, 10, 24);
    const int depth = s.height - horizon;
    for (int y = horizon; y < s.height; ++y) {
        const int d = y - horizon;
        // Ripples grow towards the viewer; each row shifts the mirrored row sideways.
        const int amp = 1 + d / 8;
        for (int x = 0; x < s.width; ++x) {
            const int shift = SinQ14(d * 53 + (d * d) / 2 + x / 3) * amp >> 14;
            const int sy = Clamp(horizon - 1 - d * 3 / 4, 0, horizon - 1);
            const int sx = Clamp(x + shift, 0, s.width - 1);
            const wPixel32 mirrored = Scale(s.At(sx, sy), 200 - d * 96 / depth);
            s.At(x, y) = Mix(mirrored, deep, d * 140 / depth);
        }
        // Path of light: streaks of varying strength, widening towards the viewer.
        const int streak = static_cast<int>(HashPoint(static_cast<uint32_t>(d), 0, 99) >> 24);
        const int halfWidth = 2 + d / 3;
        const int strength = (streak * streak >> 8) * (depth - d / 2) / depth;
        const int offset = SinQ14(d * 91) * (1 + d / 12) >> 14;
        for (int x = glitterX - halfWidth; x <= glitterX + halfWidth; ++x) {
            const int dist = x - glitterX - offset;
            const int fall = 256 - Clamp((dist < 0 ? -dist : dist) * 256 / halfWidth, 0, 256);
            AddPixel(s, x, y, glitter, strength * fall >> 8);
        }
    }
}

namespace {

// A horizontal antialiased span from xl to xr (Q8 pixel positions) on row y.
void Span(const wSurface32& s, int y, int xl, int xr, wPixel32 colour) {
    if (xr <= xl) return;
    const int first = xl >> 8, last = (xr - 1) >> 8;
    for (int x = first; x <= last; ++x) {
        const int lo = std::max(xl, x << 8), hi = std::min(xr, (x + 1) << 8);
        BlendPixel(s, x, y, colour, hi - lo);
    }
}

}  // namespace

void DrawReeds(const wSurface32& s, int x1, int x2, int bottom, int count, wPixel32 colour, uint32_t seed) {
    Prng rng(seed);
    for (int i = 0; i < count; ++i) {
        const int base = rng.Between(x1, x2) << 8;  // Q8
        const int height = rng.Between(36, 112);
        const int lean = rng.Between(-18, 18) << 8;  // Q8 offset at the tip
        const int width = rng.Between(300, 640);     // Q8 width at the foot
        const bool cattail = rng.Below(3) == 0;
        const int tip = bottom - height;
        for (int y = bottom - 1; y >= tip; --y) {
            const int t = (bottom - y) * 256 / height;  // 0 at the foot, 256 at the tip
            const int cx = base + (lean * (t * t >> 8) >> 8);
            int w = cattail ? 190 : width - ((width - 40) * t >> 8);
            if (cattail && y < tip + 22 && y > tip + 6) w = 620;  // the brown head of the cattail
            Span(s, y, cx - w / 2, cx + w / 2, colour);
        }
    }
}
