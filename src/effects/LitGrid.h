#pragma once
// A lit grid: texture coordinates and a light value at the 65 x 33 points of a grid of
// 8 x 8 pixel cells over a 512 x 256 area, drawn from a 256 x 256 picture. Each cell
// interpolates its four corners; each pixel takes a texel and gains the light on its
// r, g and b. The grid's values are computed every frame by one of the deformations below.
//
// Layout: point (i, j), column i in 0 ... 64 and row j in 0 ... 32, is element i * 33 + j of
// the three arrays and sits on the destination at pixel (8 i, 8 j).
// Formats: u and v are 16.16 fixed point in texels (texel column (u >> 16) & 255, row
// (v >> 16) & 255); light is 8.8 fixed point, its integer part being what a pixel gains.

#include <cstdint>

class wSurface32;

class wLitGrid {
public:
    static constexpr int kColumns = 65;
    static constexpr int kRows = 33;
    static constexpr int kPoints = kColumns * kRows;
    static constexpr int kCell = 8;
    static constexpr int kAreaWidth = (kColumns - 1) * kCell;  // 512
    static constexpr int kAreaHeight = (kRows - 1) * kCell;    // 256
    static constexpr int kTextureSide = 256;

    static int Index(int i, int j) { return i * kRows + j; }

    // Concentric ripples from the centre ("Dvague"), w0 being the wave's phase (time x 0.4).
    // With (px, py) = ((i - 32.5) / 26, (j - 16.5) / 26), r its length and (nx, ny) its
    // direction ((0, 0) at r = 0): w = 7 r + w0, p' = cos(w) n 17 + p 256,
    // u = int((p'x 0.37 + 128) 65536), v likewise, light = int((sin(w) 0.5 + 0.52)^2 25600).
    void Ripple(float w0);

    // Soap bubbles drifting over a slowly scrolling picture ("DBouboule"); see LitGrid.cpp.
    void Bubbles(float t);

    // Draws the grid into the 512 x 256 area at the top left of dst from the top-left
    // 256 x 256 pixels of image. Cells: the edges step by (bottom - top) >> 3 per row, a
    // row by (right - left) >> 3 per pixel (arithmetic shifts). Each pixel is the texel
    // with light >> 8 (kept within 0 ... 255) added to r, g and b with saturation, and its
    // fourth byte 0. Nothing is drawn unless dst is at least 512 x 256 and image at least
    // 256 x 256. Draw runs the SSE2 path (texels and gains gathered per row of a cell,
    // then added eight at a time) unless the blend kernels are forced to scalar; the plain
    // per-byte path is the reference a test holds it to.
    void Draw(wSurface32& dst, const wSurface32& image) const;
    void DrawScalar(wSurface32& dst, const wSurface32& image) const;
    void DrawSse2(wSurface32& dst, const wSurface32& image) const;

    static bool Fits(const wSurface32& dst, const wSurface32& image);

    int32_t u[kPoints] = {};
    int32_t v[kPoints] = {};
    int32_t light[kPoints] = {};
};
