#pragma once
// Breathing rows of discs ("designa"): segment after segment of additive discs, each
// segment a row (or a column) of up to five discs whose count swells and shrinks with time.
//
// From the start (px, py), for i = 0, 1, ... while i < nb:
//   s = i / 3 + t;  n = sin(sin(s) + s) + sin(1.3 s + sin(s + 1) + 1) + 2   (0 ... 4)
//   r = (sin(i + t) + 3) rayon / 4
//   rows (dir 0): discs of radius r at (k taille + px, py) for k = 0, 1, ... while k < n,
//   then one at (K taille + px, py), K the discs just drawn, of radius (n - trunc n) r;
//   then py = trunc(py + taille). Columns (dir != 0): the same down the column from
//   (px, py), then px = trunc(px + taille).
// Discs are DrawCircleAdds of the colour.
//
// Bounds: at most kMaxSegments segments are drawn and a disc's radius is at most
// kMaxRadius (a disc larger than that could only show a few spans of its rim anyway), so a
// script's nb or rayon never turns a frame into minutes of work.

#include "gfx2d/Pixel32.h"

class wSurface32;

struct wDiscRows {
    static constexpr int kMaxSegments = 512;
    static constexpr float kMaxRadius = 1024.0f;

    int dir = 0;
    int x = 0, y = 0;
    float nb = 0, taille = 0, rayon = 0;
    wPixel32 colour{0, 0, 0};

    void Draw(wSurface32& dest, float t) const;

    // The disc count of segment i at time t: the n above.
    static float Count(int i, float t);
};
