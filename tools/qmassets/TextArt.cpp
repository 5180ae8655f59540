/*
 * Draws bitmap-font text onto a surface. The title path builds coverage masks from the stamped
 * glyphs and paints them in a fixed order: shadow, rim, ramp fill, then bevel highlights, so each
 * layer covers the previous one. The plain path blends scaled font blocks directly, without masks
 * or wrapping.
 */
#include "TextArt.h"

#include "BitmapFont.h"
#include "FixedMath.h"
#include "Mask.h"

namespace {

void PaintMask(const wSurface32& s, const Mask& m, wPixel32 colour, int t) {
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const int c = m.Get(x, y);
            // Coverage (Q8) times t gives the blend weight; untouched pixels are skipped.
            if (c) BlendPixel(s, x, y, colour, c * t >> 8);
        }
}

}  // namespace

void DrawTitleText(const wSurface32& s, std::string_view text, int x, int y, const TextStyle& style,
                   bool wrap) {
    const int scale = style.scale;
    Mask letters(s.width, s.height, wrap);
    letters.StampText(text, x, y, scale);
    // Rounded corners: blur by a third of a font pixel, cut again at the middle.
    letters.Blur((scale + 1) / 3);
    letters.Threshold(104, 152);

    Mask rim = letters;
    rim.Blur(style.outlineWidth);
    // The low cut keeps even faint blur, so the rim reaches about outlineWidth beyond the letters.
    rim.Threshold(4, 48);

    // The shadow comes from the rim rather than the letters, so it matches the outlined shape.
    Mask shadow = rim.Shifted(style.shadowOffset, style.shadowOffset);
    shadow.Blur(2);
    PaintMask(s, shadow, style.shadow, style.shadowAlpha);
    PaintMask(s, rim, style.outline, 256);

    // Fill: the ramp runs over the letters' height.
    const int top = y;
    const int height = BitmapFont::kGlyphHeight * scale;
    // The bevel width is a third of a font pixel, and never less than 1: scale 4 gives 1, scale 6
    // gives 2.
    const int edge = scale > 2 ? scale / 3 : 1;
    Mask light = letters;
    // Removing a copy shifted by edge leaves only a strip edge pixels wide along one side; dark
    // takes the opposite side.
    light.Subtract(letters.Shifted(edge, edge));
    Mask dark = letters;
    dark.Subtract(letters.Shifted(-edge, -edge));
    for (int py = 0; py < s.height; ++py) {
        // The ramp is computed once per row; rows above or below the letters clamp to its end
        // colours.
        const wPixel32 ramp = style.fill.At(Clamp((py - top) * 65535 / height, 0, 65535));
        for (int px = 0; px < s.width; ++px) {
            const int c = letters.Get(px, py);
            if (!c) continue;
            BlendPixel(s, px, py, ramp, c);
            BlendPixel(s, px, py, wPixel32(255, 255, 255), light.Get(px, py) * style.bevel >> 8);
            BlendPixel(s, px, py, wPixel32(0, 0, 0), dark.Get(px, py) * style.bevel >> 8);
        }
    }
}

void DrawPlainText(const wSurface32& s, std::string_view text, int x, int y, int scale, wPixel32 colour,
                   int t) {
    for (size_t i = 0; i < text.size(); ++i) {
        const int gx = x + static_cast<int>(i) * BitmapFont::kAdvance * scale;
        for (int row = 0; row < BitmapFont::kGlyphHeight; ++row)
            for (int col = 0; col < BitmapFont::kGlyphWidth; ++col) {
                if (!BitmapFont::Lit(text[i], col, row)) continue;
                // Corners are inclusive, hence the scale - 1.
                BlendRect(s, gx + col * scale, y + row * scale, gx + col * scale + scale - 1,
                          y + row * scale + scale - 1, colour, t);
            }
    }
}
