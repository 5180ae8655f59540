/*
 * Draws one digit from the bitmap font into a black 8 x 8 picture, one column in from the left,
 * colouring each lit pixel by its row.
 */
#include "Digits.h"

#include "BitmapFont.h"
#include "Paint.h"

wSurface32 MakeDigit(int digit) {
    wSurface32 s(kDigitWidth, kDigitHeight);
    s.Clear(wPixel32(0, 0, 0));
    const char c = static_cast<char>('0' + digit);
    // Warm white at the top shading to amber at the baseline.
    const Palette ramp({{0, wPixel32(255, 255, 236)}, {65535, wPixel32(255, 168, 48)}}, false);
    for (int row = 0; row < BitmapFont::kGlyphHeight; ++row)
        for (int col = 0; col < BitmapFont::kGlyphWidth; ++col)
            if (BitmapFont::Lit(c, col, row))
                s.At(col + 1, row) = ramp.At(row * 65535 / (BitmapFont::kGlyphHeight - 1));
    return s;
}
