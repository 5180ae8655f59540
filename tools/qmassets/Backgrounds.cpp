#include "Backgrounds.h"

#include "FixedMath.h"
#include "Noise.h"
#include "Paint.h"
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
            const wPixel32 body = Mix(wPixel32(70, 30, 80), wPixel32(255, 150, 100), Clamp(256 - below + 40, 0, 256) >> 1);
            BlendPixel(s, x, y, body, cover);
        }
    DrawWater(s, horizon, sunX, wPixel32(255, 200, 120));
    DrawHills(s, horizon, 26, wPixel32(40, 16, 44), 31);
    DrawHills(s, horizon, 12, wPixel32(20, 8, 26), 47);
    return s;
}

wSurface32 MakeBumpMap() {
    constexpr int N = 256;
    const PeriodicNoise ground(N, 17);
    wSurface32 s(N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const int rolling = ground.Fractal(x, y, 32, 5, 150);
            const int ridges = ground.Ridged(x, y, 64, 5);
            // Stretch the usual range of the sum over the full byte range.
            const int h = ClampByte(((rolling * 2 + ridges * 3) / 5 - 50) * 256 / 150);
            s.At(x, y) = wPixel32(h, h, h);
        }
    return s;
}
