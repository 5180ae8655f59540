/*
 * Paints a tileable nebula from two periodic noise fields. In the first pass, each pixel's
 * brightness is gas density, darkened by ridged lanes, and a tint field chooses between a warm and
 * a cold palette. In the second pass, stars are added with a seeded generator, and each star's
 * position wraps so the tile still joins its edges.
 */
#include "Space.h"

#include "FixedMath.h"
#include "Noise.h"
#include "Paint.h"
#include "Prng.h"

namespace {

constexpr int N = 256;

}  // namespace

wSurface32 MakeNebulaTexture() {
    const PeriodicNoise gas(N, 71);
    const PeriodicNoise tint(N, 73);
    const Palette warm({{0, wPixel32(4, 4, 14)},
                        {20000, wPixel32(40, 12, 60)},
                        {38000, wPixel32(150, 40, 110)},
                        {52000, wPixel32(250, 130, 120)},
                        {65535, wPixel32(255, 230, 200)}},
                       false);
    const Palette cold({{0, wPixel32(4, 4, 14)},
                        {20000, wPixel32(10, 30, 70)},
                        {38000, wPixel32(20, 110, 150)},
                        {52000, wPixel32(120, 220, 230)},
                        {65535, wPixel32(230, 255, 255)}},
                       false);
    wSurface32 s(N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Dense where the noise is high, with dark lanes cut by a second field.
            const int density = SmoothRange8(gas.Fractal(x, y, 128, 6, 150), 84, 214);
            const int lanes = SmoothRange8(gas.Ridged(x + 37, y + 91, 64, 4), 150, 230);
            // A full lane keeps a quarter: density 256 and lanes 256 give 256 * 64 >> 8 = 64. The
            // clamped 0 .. 256 is multiplied by 255 to reach the palettes' 0 .. 65280 range.
            const int v = Clamp(density * (256 - lanes * 3 / 4) >> 8, 0, 256) * 255;
            const int mix = SmoothRange8(tint.Fractal(x, y, 128, 3), 136, 200);
            s.At(x, y) = Mix(warm.At(v), cold.At(v), mix);
        }
    // Stars: many faint ones and a few bright ones with a small cross.
    Prng rng(7777);
    for (int i = 0; i < 420; ++i) {
        const int x = rng.Below(N), y = rng.Below(N);
        const int bright = rng.Between(50, 230);
        // Nonzero for two of the three values, so most stars are blue-white and the rest are warm.
        const wPixel32 c = rng.Below(3) ? wPixel32(230, 236, 255) : wPixel32(255, 220, 180);
        AddPixel(s, x, y, c, bright);
        if (rng.Below(14) == 0) {
            for (int d = 1; d <= 2; ++d) {
                // The arms fade outwards, from 150 next to the star to 75 two pixels out.
                const int w = 150 / d;
                // Adding N before % keeps the operand non-negative, so arms crossing an edge
                // reappear on the opposite edge.
                AddPixel(s, (x + d) % N, y, c, w);
                AddPixel(s, (x + N - d) % N, y, c, w);
                AddPixel(s, x, (y + d) % N, c, w);
                AddPixel(s, x, (y + N - d) % N, c, w);
            }
        }
    }
    return s;
}
