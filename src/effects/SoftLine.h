#pragma once
// A soft line: the classic stepping of a line whose minor-axis position is kept as a
// fraction, the colour being added with saturation to two pixels per step in proportion
// to the fraction, so that the line looks smooth.
//
// From (x1, y1) to (x2, y2) with colour K, on a surface of W x H:
// 1. Clipping as DrawLine's, but the y tests use the first and last rows: the line is
//    dropped when both y are <= 0 or both >= H - 1, and an end at y <= 0 moves to row 0,
//    one at y >= H - 1 to row H - 1 (same interpolation, integer division toward zero).
// 2. Diagonals, rows and columns (|dx| = |dy|, dy = 0, dx = 0) are written with K, the
//    first end included and the last one left out.
// 3. Otherwise along the major axis: a fraction a starts at 32640 and grows by
//    k = minor * 65280 / major per step; past 65280 it wraps and the position moves one
//    step along the minor axis; with f = (a >> 8) & 255 the pixel gains (K * f) >> 8 and
//    the pixel one row back, toward the first end, (K * (255 - f)) >> 8, in every byte
//    lane with saturation. The first step is at the first end.
// Nothing is written outside the surface: the row-back pixel of a line running along the
// first or last row is left out.

#include "gfx2d/Pixel32.h"

class wSurface32;

void DrawSoftLine(wSurface32& s, int x1, int y1, int x2, int y2, wPixel32 colour);
