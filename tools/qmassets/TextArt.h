#pragma once
#include <string_view>

#include "Paint.h"

// Title lettering from the bitmap font: the blocky font pixels are blurred and
// re-thresholded so that corners come out rounded and edges antialiased, then painted as a
// soft drop shadow, a dark outline, a vertical colour ramp and a bevel (light upper-left
// rim, dark lower-right rim).
struct TextStyle {
    int scale = 4;              // pixels per font pixel
    Palette fill;               // ramp from the top (0) to the bottom (65535) of the letters
    wPixel32 outline{0, 0, 0};  // colour of the rim around the letters
    int outlineWidth = 2;       // pixels
    wPixel32 shadow{0, 0, 0};   // colour of the drop shadow
    int shadowOffset = 3;       // pixels down and right
    int shadowAlpha = 160;      // Q8
    int bevel = 70;             // strength of the light and dark rims, Q8
};

// Draws text with its top-left font pixel at (x, y). With wrap, shapes crossing an edge of
// the surface continue on the opposite edge (for tiling textures).
void DrawTitleText(const wSurface32& s, std::string_view text, int x, int y, const TextStyle& style,
                   bool wrap);

// Plain text: every lit font pixel a scale x scale block mixed with colour (weight t).
void DrawPlainText(const wSurface32& s, std::string_view text, int x, int y, int scale, wPixel32 colour,
                   int t);
