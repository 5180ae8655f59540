/*
 * Loads one surface per character from a single folder and draws text with those surfaces. Load
 * fills the 36 digit and letter surfaces and the eight symbol surfaces. GlyphOf maps a character
 * to one of them. TextOut walks the text with a 64-bit pen and passes each glyph to DrawChar in
 * mode 1, so the pen moves by the sizes of the pictures Load read.
 */
#include "gfx2d/Font.h"

#include <cstdint>
#include <string>

void wFont::DrawChar(wSurface32& dest, const wSurface32& glyph, int x, int y, int mode) {
    switch (mode) {
        case 0:
            dest.Copy(glyph, x, y);
            break;
        case 1:
            dest.CopyAdds(glyph, x, y);
            break;
        case 2:
            dest.prod(glyph, x, y);
            break;
        default:
            break;
    }
}

void wFont::Load(const char* path) {
    extension = ".jpg";
    glyphCount = kGlyphCount;
    const std::string folder = path ? path : "";
    auto load = [&](wSurface32& s, const std::string& stem) {
        // A file name is the folder, a backslash, the stem and the extension, so a null or empty
        // path gives names such as "\point.jpg".
        s.Load((folder + "\\" + stem + extension).c_str());
    };
    load(point, "point");
    load(deuxpoint, "2point");
    load(slach, "slach");
    load(anti_slach, "anti_slach");
    load(plus, "plus");
    load(moins, "moins");
    load(under, "under");
    load(mult, "mult");
    for (int i = 0; i < kGlyphCount; ++i) {
        // Index i gives the stem '0' + i for 0 to 9 and a letter after that: i = 12 gives "c".
        const char c = static_cast<char>(i < 10 ? '0' + i : 'a' + (i - 10));
        load(glyphs[static_cast<size_t>(i)], std::string(1, c));
    }
}

const wSurface32* wFont::GlyphOf(unsigned char c) const {
    // Upper case uses the lower-case surfaces: 'C' and 'c' both give glyphs[12].
    if (c >= '0' && c <= '9') return &glyphs[c - '0'];
    if (c >= 'a' && c <= 'z') return &glyphs[10 + c - 'a'];
    if (c >= 'A' && c <= 'Z') return &glyphs[10 + c - 'A'];
    switch (c) {
        case '.': return &point;
        case ':': return &deuxpoint;
        case '/': return &slach;
        case '\\': return &anti_slach;
        case '+': return &plus;
        case '-': return &moins;
        case '*': return &mult;
        case '_': return &under;
        default: return nullptr;
    }
}

int wFont::TextOut(wSurface32& dest, const char* text, int x, int y) {
    if (!text) return 0;
    // 64-bit pen: a long text far to the right never wraps around to the left edge.
    int64_t penX = x, penY = y;
    int count = 0;
    // count grows for every character read, line feeds, spaces and skipped characters included, so
    // "a\nb" returns 3.
    for (const char* p = text; *p; ++p, ++count) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\n') {
            penX = x;
            // The line height and the space width both come from glyph 0, the digit '0'.
            penY += glyphs[0].height;
        } else if (c == ' ') {
            penX += glyphs[0].width;
        } else if (const wSurface32* g = GlyphOf(c)) {
            // Beyond the int range nothing can be drawn any more, but the pen keeps counting.
            if (penX >= INT32_MIN && penX <= INT32_MAX && penY >= INT32_MIN && penY <= INT32_MAX) {
                DrawChar(dest, *g, static_cast<int>(penX), static_cast<int>(penY), 1);
            }
            penX += g->width;
        }
    }
    return count;
}
