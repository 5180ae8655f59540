/*
 * Draws one title-font character onto a black 20 x 28 picture with the same text painter as the
 * loading screen's title, at scale 3 with a one-pixel outline, a bevel and no shadow, placed at
 * the glyph's fixed top-left corner.
 */
#include "TitleFont.h"

#include <string>

#include "Paint.h"
#include "TextArt.h"

wSurface32 MakeTitleGlyph(char c) {
    wSurface32 s(kTitleGlyphWidth, kTitleGlyphHeight);
    // Black is cleared first because the picture is added onto its target, so every pixel outside
    // the letter must add nothing.
    s.Clear(wPixel32(0, 0, 0));
    TextStyle style;
    style.scale = 3;
    style.fill = Palette({{0, wPixel32(255, 255, 255)},
                          {20000, wPixel32(255, 236, 170)},
                          {34000, wPixel32(214, 138, 60)},
                          {38000, wPixel32(255, 246, 220)},
                          {48000, wPixel32(230, 160, 80)},
                          {65535, wPixel32(200, 110, 50)}},
                         false);
    style.outline = wPixel32(0, 0, 0);
    style.outlineWidth = 1;
    style.shadowAlpha = 0;
    style.bevel = 90;
    DrawTitleText(s, std::string(1, c), kTitleGlyphLeft, kTitleGlyphTop, style, false);
    return s;
}
