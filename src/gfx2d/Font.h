#pragma once
// A bitmap font of one picture per character, loaded from a folder: "0" ... "9", "a" ...
// "z" and eight specials ("point", "2point", "slach", "anti_slach", "plus", "moins",
// "under", "mult" for . : / \ + - _ *), each name followed by the extension ".jpg".
//
// Text is drawn glyph by glyph at a pen position: no kerning, no scaling, no clipping
// beyond the blits' own. Every glyph is added onto the destination with saturation, so a
// black glyph pixel leaves the destination as it was; the pen then moves right by that
// glyph's width. Upper-case letters use the lower-case pictures.

#include <array>
#include <string>

#include "gfx2d/Surface32.h"

class wFont {
public:
    static constexpr int kGlyphCount = 36;  // digits at 0 ... 9, letters a ... z at 10 ... 35

    wFont() = default;
    virtual ~wFont() = default;
    wFont(const wFont&) = delete;
    wFont& operator=(const wFont&) = delete;

    // Places one glyph with its top-left at (x, y): mode 0 Copy, 1 CopyAdds, 2 prod; any
    // other mode draws nothing.
    virtual void DrawChar(wSurface32& dest, const wSurface32& glyph, int x, int y, int mode);

    // Loads the 44 glyph pictures from the folder path (a system name: '|' for the data
    // path, backslash separators). A missing or unreadable picture is the picture loader's
    // fatal error naming the file.
    void Load(const char* path);

    // Draws text with its first character's top-left at (x, y), mode 1, and returns the
    // number of characters read. A line feed takes the pen back to x, one glyph-0 height
    // lower; a space moves it by glyph 0's width; characters without a glyph are skipped
    // and leave the pen where it is.
    int TextOut(wSurface32& dest, const char* text, int x, int y);

    // The glyph drawn for character c, or nullptr when c has none (space and line feed
    // included).
    const wSurface32* GlyphOf(unsigned char c) const;

    std::string extension = ".jpg";
    int glyphCount = kGlyphCount;
    std::array<wSurface32, kGlyphCount> glyphs;
    wSurface32 point, deuxpoint, slach, anti_slach, plus, moins, under, mult;
};
