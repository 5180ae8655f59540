#pragma once
#include <string>
#include <vector>

#include "gfx2d/Surface32.h"

// The bitmap font of the player and the editor: one 8 x 12 picture per character, written
// as JPEG pictures into the folder "font" ("|font\a.jpg", ...). Each picture is the
// generator's 5 x 7 glyph with every stroke two pixels wide (a lit font pixel lights its
// right neighbour too, as in a bold screen font), bright on black because text is added
// onto the picture it is written on. The strokes stand in columns 1 ... 6 and rows 2 ... 8
// (row 8 the baseline), so the blank column 0, column 7 and the rows above and below
// keep neighbouring characters and lines apart. Letters are capitals.
inline constexpr int kFontGlyphWidth = 8;
inline constexpr int kFontGlyphHeight = 12;
inline constexpr int kFontGlyphTop = 2;   // picture row of the font's first row
inline constexpr int kFontGlyphLeft = 1;  // picture column of the font's first column

struct FontGlyph {
    std::string stem;  // file name without the extension: "0", "a", "point", "2point", ...
    char c;            // the character it shows
};

// The 44 pictures of the font: digits, letters a ... z and the eight specials . : / \ + - _ *.
const std::vector<FontGlyph>& FontGlyphs();

wSurface32 MakeFontGlyph(char c);
