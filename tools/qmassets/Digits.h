#pragma once
#include "gfx2d/Surface32.h"

// The digit pictures of the frame-rate display: 8 x 8, bright glyphs on black, because the
// display adds them onto the frame with saturation. The glyph stands in columns 1 .. 5
// on rows 0 .. 6, so its baseline is row 6 like the dot of the 2 x 8 point picture, and the
// point gets two blank columns on each side between digits.
inline constexpr int kDigitWidth = 8;
inline constexpr int kDigitHeight = 8;

wSurface32 MakeDigit(int digit);
