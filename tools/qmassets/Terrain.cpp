#include "Terrain.h"

#include "FixedMath.h"
#include "Noise.h"
#include "Paint.h"

namespace {

constexpr int N = kTerrainSize;
constexpr int kWaterLevel = 58;

}  // namespace

wSurface32 MakeTerrainHeight() {
    const PeriodicNoise land(N, 41);
    wSurface32 s(N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const int base = land.FractalTwisted16(x, y, 128, 6, 140);  // 0 .. 65535
            // Ridges only on the high ground: crests where a second field crosses its middle.
            const int r = land.FractalTwisted16(x + 211, y + 97, 64, 4, 120);
            const int crest = 65535 - 2 * (r > 32767 ? r - 32768 : 32767 - r);
            const int highland = SmoothRange8(base >> 8, 120, 190);
            int h = (base - 14000) * 200 / 38000 + ((crest >> 8) * highland >> 8) * 3 / 8;
            // Soft ceiling: heights above 180 are compressed so that peaks stay peaks
            // instead of flat plateaus.
            if (h > 180) h = 180 + (h - 180) * 75 / (h - 180 + 75);
            h = Clamp(h, 0, 255);
            if (h < kWaterLevel) h = kWaterLevel;  // lakes: flat water
            s.At(x, y) = wPixel32(h, h, h);
        }
    return s;
}

wSurface32 MakeTerrainColour(const wSurface32& height) {
    const PeriodicNoise patches(N, 43);
    const Palette ground({{0, wPixel32(36, 84, 140)},  // water
                          {kWaterLevel * 256 + 200, wPixel32(36, 84, 140)},
                          {kWaterLevel * 256 + 800, wPixel32(206, 190, 140)},  // beach
                          {(kWaterLevel + 10) * 256, wPixel32(104, 150, 60)},  // meadow
                          {120 * 256, wPixel32(52, 104, 44)},                  // forest
                          {165 * 256, wPixel32(110, 100, 86)},                 // rock
                          {205 * 256, wPixel32(150, 144, 138)},
                          {225 * 256, wPixel32(240, 244, 250)},  // snow
                          {65535, wPixel32(255, 255, 255)}},
                         false);
    wSurface32 s(N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const int h = height.At(x, y).r;
            const int variation = patches.Fractal(x, y, 32, 4) - 128;  // -128 .. 127
            // Land borders wander with the noise; water stays one colour.
            const int at =
                h <= kWaterLevel ? h * 256 : Clamp(h * 256 + variation * 40, kWaterLevel * 256 + 300, 65535);
            wPixel32 c = ground.At(at);
            if (h > kWaterLevel) c = Scale(c, 256 + variation / 4);
            s.At(x, y) = c;
        }
    return s;
}

wSurface32 MakeTerrainSky() {
    // The landscape lays this picture on a plane above the camera and repeats it: it must
    // join top and bottom as well as left and right, so there is no gradient from zenith to
    // horizon here (the fog makes the haze): an even blue with broad darker and lighter
    // patches, and clouds.
    const PeriodicNoise tone(N, 47);
    const PeriodicNoise clouds(N, 45);
    wSurface32 s(N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const int k = tone.Fractal(x, y, 256, 3) - 128;  // -128 .. 127
            s.At(x, y) = Mix(wPixel32(44, 96, 190), wPixel32(96, 150, 222), Clamp(128 + k, 0, 256));
        }
    // Clouds are flattened: y counts double, so the noise's period of 512 repeats twice
    // down the picture and the picture still joins its top and bottom.
    auto cover = [&](int x, int y) {
        return SmoothRange8(clouds.Fractal(x, (y & (N - 1)) * 2, 128, 6, 150), 140, 190);
    };
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const int here = cover(x, y);
            if (!here) continue;
            const int shade = (cover(x, y + N - 5) - cover(x, y + 5) + 256) / 2;
            BlendPixel(s, x, y, Mix(wPixel32(255, 255, 255), wPixel32(170, 182, 208), shade * 3 / 4),
                       here * 14 >> 4);
        }
    return s;
}
