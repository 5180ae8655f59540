#include "Textures.h"

#include <algorithm>

#include "BitmapFont.h"
#include "FixedMath.h"
#include "Noise.h"
#include "Paint.h"
#include "TextArt.h"

namespace {

constexpr int N = kTextureSize;
// Angle step for one full period across the texture: kTurn / 256 = 4 angle units a pixel.
constexpr int kStep = kTurn / N;

// Sum of four periodic waves, each warped by another; 0 .. 65535.
int PlasmaField(int x, int y) {
    const int a = SinQ14(2 * kStep * x + (SinQ14(kStep * y + 100) * 48 >> 14));
    const int b = SinQ14(3 * kStep * y + (SinQ14(kStep * (x - y)) * 64 >> 14));
    const int c = SinQ14(kStep * (x + y) + (CosQ14(2 * kStep * x) * 40 >> 14));
    const int d = SinQ14((CosQ14(kStep * x) + CosQ14(2 * kStep * y)) * 160 >> 14);
    return Clamp((a + b + c + d + 4 * kOne14) >> 1, 0, 65535);
}

}  // namespace

wSurface32 MakePlasmaTexture() {
    const Palette palette({{0, wPixel32(18, 8, 58)},
                           {11000, wPixel32(110, 24, 140)},
                           {22000, wPixel32(236, 72, 120)},
                           {31000, wPixel32(255, 170, 64)},
                           {38000, wPixel32(255, 238, 170)},
                           {46000, wPixel32(64, 196, 190)},
                           {56000, wPixel32(24, 70, 140)}},
                          true);
    wSurface32 s(N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) s.At(x, y) = palette.At(PlasmaField(x, y) * 3 / 2);
    return s;
}

wSurface32 MakeCheckerTexture() {
    constexpr int kSquare = 32;
    // Squares start 16 pixels in, so the texture's edges cut squares in half and the seam
    // falls inside a square rather than on a bevel.
    constexpr int kOffset = kSquare / 2;
    constexpr int kBevel = 3;
    const wPixel32 dark(34, 64, 112);
    const wPixel32 light(232, 212, 168);
    const PeriodicNoise grain(N, 7);
    wSurface32 s(N, N);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const int sx = (x + N - kOffset) / kSquare, lx = (x + N - kOffset) % kSquare;
            const int sy = (y + N - kOffset) / kSquare, ly = (y + N - kOffset) % kSquare;
            wPixel32 c = ((sx + sy) & 1) ? dark : light;
            // Light falls from the top left across each square.
            int k = 256 + ((kSquare - 1 - lx - ly) * 3 >> 1);
            // Mitred bevel: the nearest edge decides between light and shade.
            const int toTop = ly, toLeft = lx, toBottom = kSquare - 1 - ly, toRight = kSquare - 1 - lx;
            const int nearest = std::min(std::min(toTop, toLeft), std::min(toBottom, toRight));
            if (nearest < kBevel) {
                const bool lit =
                    (toTop == nearest || toLeft == nearest) && toBottom != nearest && toRight != nearest;
                k += lit ? 70 - nearest * 12 : -80 + nearest * 14;
            }
            // Fine grain so the tiles look like a material, not flat colour.
            k += (grain.Fractal(x, y, 16, 4) - 128) / 6;
            s.At(x, y) = Scale(c, k);
        }
    }
    return s;
}

wSurface32 MakeMarbleTexture() {
    const PeriodicNoise turbulence(N, 11);
    const PeriodicNoise tint(N, 23);
    const Palette stone({{0, wPixel32(58, 66, 84)},
                         {7000, wPixel32(112, 118, 134)},
                         {20000, wPixel32(196, 194, 196)},
                         {30000, wPixel32(232, 228, 220)},
                         {65535, wPixel32(248, 246, 240)}},
                        false);
    const wPixel32 warm(236, 214, 182);
    wSurface32 s(N, N);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            const int t = turbulence.Fractal(x, y, 64, 5, 120);
            const int wave = SinQ14(kStep * x + 2 * kStep * y + t * 5);
            // |sin| is near 0 only in narrow bands: thin dark veins on a pale ground.
            const int v = Clamp((wave < 0 ? -wave : wave) * 4, 0, 65535);
            const wPixel32 c = stone.At(v);
            const int warmth = SmoothRange8(tint.Fractal(x, y, 128, 3), 110, 190);
            s.At(x, y) = Mix(c, Scale(warm, 256 + (v >> 10)), warmth * 3 >> 3);
        }
    }
    return s;
}

wSurface32 MakeLogoTexture() {
    wSurface32 s(N, N);
    // Ground: dark navy with soft diagonal stripes (one period every 128 pixels along x + y).
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const int stripe = SinQ14(2 * kStep * (x + y)) + kOne14;  // 0 .. 32768
            s.At(x, y) = Mix(wPixel32(14, 20, 44), wPixel32(30, 44, 86), stripe >> 7);
            if ((x & 15) == 8 && (y & 15) == 8) s.At(x, y) = wPixel32(70, 90, 150);
        }
    // A full-width band behind the lettering, with bright rims.
    constexpr int kBandTop = 100, kBandBottom = 156;
    const Palette band(
        {{0, wPixel32(40, 54, 110)}, {32768, wPixel32(64, 30, 100)}, {65535, wPixel32(30, 24, 70)}}, false);
    for (int y = kBandTop; y <= kBandBottom; ++y) {
        const wPixel32 c = band.At((y - kBandTop) * 65535 / (kBandBottom - kBandTop));
        for (int x = 0; x < N; ++x) s.At(x, y) = c;
    }
    for (int x = 0; x < N; ++x) {
        s.At(x, kBandTop - 2) = wPixel32(120, 200, 230);
        s.At(x, kBandTop - 1) = wPixel32(40, 80, 120);
        s.At(x, kBandBottom + 1) = wPixel32(40, 80, 120);
        s.At(x, kBandBottom + 2) = wPixel32(120, 200, 230);
    }
    TextStyle style;
    style.scale = 4;
    style.fill = Palette({{0, wPixel32(255, 252, 214)},
                          {26000, wPixel32(255, 206, 80)},
                          {50000, wPixel32(222, 120, 36)},
                          {65535, wPixel32(170, 70, 30)}},
                         false);
    style.outline = wPixel32(24, 10, 6);
    style.outlineWidth = 2;
    style.shadow = wPixel32(0, 0, 0);
    style.shadowOffset = 3;
    style.shadowAlpha = 150;
    const char* text = "QUILLMARSH";
    const int x = (N - BitmapFont::TextWidth(text, style.scale)) / 2;
    DrawTitleText(s, text, x, (kBandTop + kBandBottom) / 2 - 14, style, true);
    // Small repeats above and below, half a texture apart so that the tiled picture shows
    // them in a brick pattern; the lower one crosses the edge and continues on the other side.
    TextStyle small;
    small.scale = 2;
    small.fill = Palette({{0, wPixel32(150, 190, 240)}, {65535, wPixel32(70, 100, 190)}}, false);
    small.outline = wPixel32(8, 10, 30);
    small.outlineWidth = 1;
    small.shadow = wPixel32(0, 0, 0);
    small.shadowOffset = 2;
    small.shadowAlpha = 110;
    small.bevel = 40;
    const int smallWidth = BitmapFont::TextWidth(text, small.scale);
    DrawTitleText(s, text, (N - smallWidth) / 2, 38, small, true);
    DrawTitleText(s, text, (N - smallWidth) / 2 + N / 2, 204, small, true);
    return s;
}
