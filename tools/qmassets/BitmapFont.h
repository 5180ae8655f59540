#pragma once
#include <cstdint>
#include <string_view>

// The generator's own 5 x 7 pixel font: capitals, digits and a little punctuation
// (. , - ! ? : * / \ ( ) ' + _).
// Lower-case letters are drawn as capitals; characters without a glyph draw as blanks.
//
// A glyph is 7 rows, top row first; in each row bit 4 is the leftmost column and bit 0 the
// rightmost. Row 6 is the baseline row.
struct BitmapFont {
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;
    static constexpr int kAdvance = 6;  // glyph plus one blank column

    // The 7 rows of c's glyph (all zero for a blank).
    static const uint8_t* Glyph(char c);
    static bool Lit(char c, int column, int row);

    // Width in pixels of text drawn with every font pixel a scale x scale block; the last
    // glyph's blank column is not counted.
    static int TextWidth(std::string_view text, int scale);
};
