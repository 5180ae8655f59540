#pragma once
#include <initializer_list>
#include <vector>

#include "gfx2d/Surface32.h"

// Small integer drawing helpers for the generated pictures. Weights are Q8: 0 keeps the
// destination, 256 puts the colour fully. Every pixel written has its fourth byte 0, as the
// picture loaders leave it.

// a + (b - a) * t / 256 per channel.
wPixel32 Mix(wPixel32 a, wPixel32 b, int t);
// Each channel multiplied by k / 256, saturated.
wPixel32 Scale(wPixel32 c, int k);
// Channel-wise saturating sum.
wPixel32 AddSat(wPixel32 a, wPixel32 b);

// Mixes colour into pixel (x, y) with weight t; points outside the surface are ignored.
void BlendPixel(const wSurface32& s, int x, int y, wPixel32 colour, int t);
// Adds colour scaled by t / 256 to pixel (x, y), saturating; outside points are ignored.
void AddPixel(const wSurface32& s, int x, int y, wPixel32 colour, int t);

void FillRect(const wSurface32& s, int x1, int y1, int x2, int y2, wPixel32 colour);  // both corners included
void BlendRect(const wSurface32& s, int x1, int y1, int x2, int y2, wPixel32 colour, int t);
// One-pixel outline of the rectangle, both corners included.
void FrameRect(const wSurface32& s, int x1, int y1, int x2, int y2, wPixel32 colour, int t);

// Disc of radius r (pixels) around (cx, cy) with an antialiased edge, mixed with weight t.
void DrawDisc(const wSurface32& s, int cx, int cy, int r, wPixel32 colour, int t);
// Additive glow: colour added with a weight falling from t at the centre to 0 at radius r.
void DrawGlow(const wSurface32& s, int cx, int cy, int r, wPixel32 colour, int t);

// A colour ramp through stops at positions 0 .. 65535 (ascending). A cyclic ramp joins its
// last stop back to the first, so positions wrap.
class Palette {
public:
    struct Stop {
        int pos;  // 0 .. 65535
        wPixel32 colour;
    };
    Palette() = default;
    Palette(std::initializer_list<Stop> stops, bool cyclic);
    // Colour at position t (0 .. 65535; wrapped when cyclic, clamped otherwise).
    wPixel32 At(int t) const;

private:
    std::vector<Stop> stops_;
    bool cyclic_ = false;
};

// Fills rows with a vertical ramp: row y takes palette position y * 65535 / (height - 1).
void VerticalGradient(const wSurface32& s, const Palette& p);
