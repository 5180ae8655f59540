/*
 * Lists the font's characters with their file stems and draws each one as a bold glyph. The list
 * is built once, on the first call, and kept. MakeFontGlyph paints each lit font pixel, with one
 * ramp colour per row, into a black 8 x 12 picture.
 */
#include "FontGlyphs.h"

#include "BitmapFont.h"
#include "Paint.h"

const std::vector<FontGlyph>& FontGlyphs() {
    // A static local built by an immediately called lambda, so the 44 entries are pushed only
    // once.
    static const std::vector<FontGlyph> glyphs = [] {
        std::vector<FontGlyph> g;
        for (char c = '0'; c <= '9'; ++c) g.push_back({std::string(1, c), c});
        for (char c = 'a'; c <= 'z'; ++c) g.push_back({std::string(1, c), c});
        g.push_back({"point", '.'});
        g.push_back({"2point", ':'});
        g.push_back({"slach", '/'});
        g.push_back({"anti_slach", '\\'});
        g.push_back({"plus", '+'});
        g.push_back({"moins", '-'});
        g.push_back({"under", '_'});
        g.push_back({"mult", '*'});
        return g;
    }();
    return glyphs;
}

wSurface32 MakeFontGlyph(char c) {
    wSurface32 s(kFontGlyphWidth, kFontGlyphHeight);
    s.Clear(wPixel32(0, 0, 0));
    // White at the top of the letters cooling to a pale blue at the baseline.
    const Palette ramp({{0, wPixel32(255, 255, 255)}, {65535, wPixel32(176, 208, 255)}}, false);
    for (int row = 0; row < BitmapFont::kGlyphHeight; ++row) {
        const wPixel32 colour = ramp.At(row * 65535 / (BitmapFont::kGlyphHeight - 1));
        for (int col = 0; col < BitmapFont::kGlyphWidth; ++col) {
            if (!BitmapFont::Lit(c, col, row)) continue;
            s.At(kFontGlyphLeft + col, kFontGlyphTop + row) = colour;
            // The right neighbour is lit too, so font column 4 reaches picture column 6.
            s.At(kFontGlyphLeft + col + 1, kFontGlyphTop + row) = colour;
        }
    }
    return s;
}
