#pragma once
// Torn rows ("Trash"): every row of a surface is shifted sideways by its own amount, a sine
// of the row scaled by a random factor, and the pixels uncovered at one end take a colour.
//
// For row y, with t the time, P the power and D the offset:
//   kind 0 and 2: s = sin(y / 20 + t);  kind 1: s = sin(y / 20 + t) sin(y / 70 + t + 3)
//   r = the next random value (0 ... 32767);  n = int((r / 1024 - 16) s P + D)
// Any other kind leaves the surface and draws no random value.

#include <cstdint>

#include "gfx2d/Pixel32.h"

class wSurface32;

void ShiftRows(wSurface32& s, int kind, double t, double power, double offset, wPixel32 fill, int (*random)());

// Shifts one row of width pixels right by n (left for n < 0): pixel x takes the old pixel
// x - n, and the n pixels uncovered take fill. n = 0 or |n| > width leaves the row.
void ShiftRow(wPixel32* row, int width, int64_t n, wPixel32 fill);
