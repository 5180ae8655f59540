#include "Sprites.h"

#include "FixedMath.h"
#include "Paint.h"

namespace {

// Glow weight (Q8) at distance d from the centre, in 1/16 pixel, for a radius r in pixels:
// (1 - d/r)^2, so the light falls off softly to nothing at the rim.
int GlowWeight(int d16, int r) {
    const int f = 256 - Clamp(d16 * 16 / r, 0, 256);
    return f * f >> 8;
}

int Distance16(int x, int y, int cx16, int cy16) {
    const int64_t dx = x * 16 + 8 - cx16, dy = y * 16 + 8 - cy16;
    return static_cast<int>(ISqrt(static_cast<uint64_t>(dx * dx + dy * dy)));
}

wSurface32 Black(int w, int h) {
    wSurface32 s(w, h);
    s.Clear(wPixel32(0, 0, 0));
    return s;
}

// A round glow centred on the picture: colour at the rim fading in, core towards white.
wSurface32 Glow(int size, wPixel32 colour, wPixel32 core) {
    wSurface32 s = Black(size, size);
    const int c16 = size * 8, r = size / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Between the linear and the squared fall-off: a fuller body than the rays.
            const int f = 256 - Clamp(Distance16(x, y, c16, c16) * 16 / r, 0, 256);
            const int w = f * (f + 256) >> 9;
            s.At(x, y) = Scale(Mix(colour, core, w), w);
        }
    return s;
}

}  // namespace

wSurface32 MakeFlareSprite() {
    constexpr int kSize = 32;
    wSurface32 s = Glow(kSize, wPixel32(90, 140, 255), wPixel32(255, 255, 255));
    // Four thin rays along the axes, brightest at the centre.
    for (int i = 0; i < kSize; ++i) {
        const int d = i < kSize / 2 ? kSize / 2 - 1 - i : i - kSize / 2;  // 0 at the centre pair
        const int w = GlowWeight(d * 16, kSize / 2);
        for (int side = kSize / 2 - 1; side <= kSize / 2; ++side) {
            AddPixel(s, i, side, wPixel32(200, 220, 255), w);
            AddPixel(s, side, i, wPixel32(200, 220, 255), w);
        }
    }
    return s;
}

wSurface32 MakeBallSprite() {
    return Glow(16, wPixel32(255, 110, 20), wPixel32(255, 240, 190));
}

wSurface32 MakeSparkSprite() {
    return Glow(8, wPixel32(255, 220, 140), wPixel32(255, 255, 255));
}

wSurface32 MakeLeafSprite() {
    constexpr int kSize = 16;
    wSurface32 s = Black(kSize, kSize);
    // A leaf along the diagonal from the lower left (stem) to the upper right (tip): its
    // half-width follows a sine arch along its length, with a lighter midrib.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int along = (x + (kSize - 1 - y)) * 16 * 181 >> 8;  // 1/16 px, over sqrt 2
            const int across = (x - (kSize - 1 - y)) * 16 * 181 >> 8;
            const int length = (kSize - 1) * 16 * 362 >> 8;
            if (along < 0 || along > length) continue;
            const int half = SinQ14(along * (kTurn / 2) / length) * 5 * 16 >> 14;
            const int a = across < 0 ? -across : across;
            const int cover = Clamp((half - a) * 16 / 16, 0, 16) * 16;  // Q8 edge coverage
            if (!cover) continue;
            const wPixel32 green = Mix(wPixel32(40, 120, 30), wPixel32(150, 210, 80), along * 256 / length);
            const wPixel32 c = a < 10 ? Mix(green, wPixel32(210, 240, 150), 120) : green;
            s.At(x, y) = Scale(c, cover);
        }
    return s;
}

wSurface32 MakeFilamentPicture() {
    constexpr int kWidth = 512, kHeight = 32;
    const Palette hue({{0, wPixel32(255, 60, 60)},
                       {11000, wPixel32(255, 170, 40)},
                       {22000, wPixel32(230, 240, 60)},
                       {33000, wPixel32(60, 230, 120)},
                       {44000, wPixel32(50, 170, 255)},
                       {55000, wPixel32(170, 80, 255)}},
                      true);
    wSurface32 s = Black(kWidth, kHeight);
    for (int x = 0; x < kWidth; ++x) {
        const wPixel32 c = hue.At(x * 65536 / kWidth);
        for (int y = 0; y < kHeight; ++y) {
            // Across the strand: a white-hot core two pixels wide in a coloured halo.
            const int d = (y * 2 + 1 - kHeight) * 8;  // 1/16 px from the centre line
            const int halo = GlowWeight(d < 0 ? -d : d, kHeight / 2);
            const int core = GlowWeight(d < 0 ? -d : d, 3);
            s.At(x, y) = AddSat(Scale(c, halo), Scale(wPixel32(255, 255, 255), core));
        }
    }
    return s;
}
