#pragma once
#include "gfx2d/Surface32.h"

// The title font: the same characters as the small font (FontGlyphs.h), one 20 x 28
// picture each, written as JPEG pictures into the folder "fontbig" ("|fontbig\a.jpg", ...)
// for titles and credits. Each glyph is the generator's 5 x 7 letter at three pixels a font
// pixel with rounded corners, a polished-metal ramp (white, pale gold, copper with a bright
// band under the middle) and a bevel, on black: text is added onto the picture it is
// written on, so black adds nothing. The letter stands in columns 2 ... 16 and rows 3 ... 23;
// the rest keeps neighbouring characters and lines apart.
inline constexpr int kTitleGlyphWidth = 20;
inline constexpr int kTitleGlyphHeight = 28;
inline constexpr int kTitleGlyphLeft = 2;
inline constexpr int kTitleGlyphTop = 3;

wSurface32 MakeTitleGlyph(char c);
