#include "Backgrounds.h"

#include "FixedMath.h"
#include "Noise.h"
#include "Paint.h"
#include "Prng.h"
#include "Scenery.h"

namespace {

constexpr int kWidth = 512, kHeight = 256;

// Cloud cover 0 .. 256 at (x, y): fractal noise squashed vertically (clouds are wider than
// tall) and cut with a soft threshold.
int CloudCover(const PeriodicNoise& n, int x, int y, int lo, int hi) {
    return SmoothRange8(n.Fractal(x, y * 5 / 2, 128, 6, 150), lo, hi);
}

}  // namespace

wSurface32 MakeSkyBackground() {
    wSurface32 s(kWidth, kHeight);
    VerticalGradient(s, Palette({{0, wPixel32(28, 74, 168)},
                                 {36000, wPixel32(92, 150, 224)},
                                 {58000, wPixel32(176, 206, 240)},
                                 {65535, wPixel32(214, 228, 244)}},
                                false));
    DrawGlow(s, 400, 30, 200, wPixel32(50, 46, 30), 256);
    const PeriodicNoise clouds(512, 5);
    const wPixel32 lit(255, 255, 255), shaded(168, 180, 206);
    for (int y = 0; y < kHeight; ++y) {
        // Thinner cover high up, denser towards the horizon.
        const int lo = 150 - y * 30 / kHeight;
        for (int x = 0; x < kWidth; ++x) {
            const int cover = CloudCover(clouds, x, y, lo, lo + 44);
            if (!cover) continue;
            // Lit from above: bright where the cloud ends just above, grey where it ends
            // just below (the flat underside).
            const int above = CloudCover(clouds, x, y - 5, lo, lo + 44);
            const int below = CloudCover(clouds, x, y + 5, lo, lo + 44);
            const int shade = (above - below + 256) / 2;
            BlendPixel(s, x, y, Mix(lit, shaded, shade * 3 / 4), cover * 15 >> 4);
        }
    }
    return s;
}

wSurface32 MakeSunsetBackground() {
    constexpr int horizon = 160, sunX = 256, sunY = 142;
    wSurface32 s(kWidth, kHeight);
    wSurface32 sky = wSurface32::Window(s, 0, 0, kWidth, horizon);
    VerticalGradient(sky, Palette({{0, wPixel32(30, 24, 80)},
                                   {22000, wPixel32(104, 44, 118)},
                                   {42000, wPixel32(214, 86, 98)},
                                   {56000, wPixel32(252, 150, 70)},
                                   {65535, wPixel32(255, 214, 120)}},
                                  false));
    DrawStars(sky, 50, 50, 4321);
    DrawGlow(s, sunX, sunY, 180, wPixel32(120, 60, 20), 256);
    DrawGlow(s, sunX, sunY, 60, wPixel32(140, 110, 60), 256);
    DrawDisc(s, sunX, sunY, 26, wPixel32(255, 244, 200), 256);
    // Long thin clouds, dark violet with a warm lit underside.
    const PeriodicNoise streaks(512, 9);
    for (int y = 20; y < horizon - 12; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int v = streaks.Fractal(x, y * 6, 256, 6, 140);
            const int cover = SmoothRange8(v, 138, 190) * (horizon - 12 - y) / horizon;
            if (!cover) continue;
            const int below = SmoothRange8(streaks.Fractal(x, (y + 2) * 6, 256, 6, 140), 138, 190);
            const wPixel32 body =
                Mix(wPixel32(70, 30, 80), wPixel32(255, 150, 100), Clamp(256 - below + 40, 0, 256) >> 1);
            BlendPixel(s, x, y, body, cover);
        }
    DrawWater(s, horizon, sunX, wPixel32(255, 200, 120));
    DrawHills(s, horizon, 26, wPixel32(40, 16, 44), 31);
    DrawHills(s, horizon, 12, wPixel32(20, 8, 26), 47);
    return s;
}

wSurface32 MakeBumpMap() {
    constexpr int N = 256;
    constexpr int kCell = 32;  // one stone per 32 x 32 cell, 8 x 8 stones
    constexpr int kCells = N / kCell;
    // One jittered centre per cell; cells wrap, so the stones tile.
    int centreX[kCells][kCells], centreY[kCells][kCells];
    Prng rng(2718);
    for (int cy = 0; cy < kCells; ++cy)
        for (int cx = 0; cx < kCells; ++cx) {
            centreX[cy][cx] = cx * kCell + rng.Between(6, kCell - 6);
            centreY[cy][cx] = cy * kCell + rng.Between(6, kCell - 6);
        }
    const PeriodicNoise grain(N, 17);
    wSurface32 s(N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Distances (1/16 pixel) to the nearest and second-nearest centre: their
            // difference is 0 on the joint between two stones and grows inside a stone.
            int d1 = 1 << 30, d2 = 1 << 30;
            for (int oy = -2; oy <= 2; ++oy)
                for (int ox = -2; ox <= 2; ++ox) {
                    const int cx = x / kCell + ox, cy = y / kCell + oy;
                    const int wx = (cx + kCells) % kCells, wy = (cy + kCells) % kCells;
                    // A centre from across the edge is moved by a whole texture.
                    const int px = centreX[wy][wx] + (cx - wx) / kCells * N;
                    const int py = centreY[wy][wx] + (cy - wy) / kCells * N;
                    const int64_t dx = (x - px) * 16, dy = (y - py) * 16;
                    const int d = static_cast<int>(ISqrt(static_cast<uint64_t>(dx * dx + dy * dy)));
                    if (d < d1) {
                        d2 = d1;
                        d1 = d;
                    } else if (d < d2) {
                        d2 = d;
                    }
                }
            // Rounded stones: a smooth rise over the first 12 pixels from the joint, then a
            // gentle dome towards the centre.
            const int rise = SmoothRange8(d2 - d1, 0, 24 * 16);
            const int dome = 256 - Clamp(d1 * 16 / 24, 0, 256);  // 256 at the centre, 0 at 24 px
            const int h = ClampByte(16 + (rise * 150 >> 8) + (rise * dome >> 8) * 80 / 256 +
                                    (grain.FractalTwisted16(x, y, 32, 4) - 32768) / 1024);
            s.At(x, y) = wPixel32(h, h, h);
        }
    return s;
}
