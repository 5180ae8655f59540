/*
 * Builds the 512 x 256 loading picture by painting layers onto one surface, back to front: a sky
 * gradient with stars and a moon above the horizon row, then hills, water and two reed clumps,
 * then the title lettering, and last the loading panel. Each later layer covers what lies under
 * it, so the order of calls in MakeLoadingScreen decides what is visible. The horizon row and the
 * moon's column are shared by the sky and the water, and the panel takes its size from the bar
 * rectangle in Title.h, so the player's bar lands exactly in the slot drawn here.
 */
#include "Title.h"

#include "BitmapFont.h"
#include "FixedMath.h"
#include "Noise.h"
#include "Paint.h"
#include "Prng.h"
#include "Scenery.h"
#include "TextArt.h"

namespace {

// Rows above this are sky; the hills and the water are drawn from this row down.
constexpr int kHorizon = 168;
// Passed to DrawWater as well as used for the moon, so both are drawn in the same column.
constexpr int kMoonX = 466;

void DrawSky(const wSurface32& s) {
    const Palette sky({{0, wPixel32(4, 6, 26)},
                       {30000, wPixel32(22, 22, 74)},
                       {50000, wPixel32(76, 48, 112)},
                       {60000, wPixel32(170, 88, 116)},
                       {65535, wPixel32(236, 142, 112)}},
                      false);
    // A window over rows 0 to kHorizon - 1, so the gradient and the stars stay out of the land and
    // the water.
    wSurface32 top = wSurface32::Window(s, 0, 0, s.width, kHorizon);
    VerticalGradient(top, sky);
    DrawStars(top, 260, kHorizon - 30, 1234);
    // Moon with a halo, a few grey seas on its face.
    constexpr int mx = kMoonX, my = 34;
    // The glow goes first so the opaque disc drawn next covers its centre; 256 is the full
    // strength the moon itself uses.
    DrawGlow(s, mx, my, 70, wPixel32(70, 60, 70), 256);
    DrawDisc(s, mx, my, 15, wPixel32(250, 244, 220), 256);
    // The seas are drawn at 150, 130 and 110 instead of 256, so they only tint the moon's face.
    DrawDisc(s, mx - 5, my - 4, 5, wPixel32(214, 206, 190), 150);
    DrawDisc(s, mx + 6, my + 3, 4, wPixel32(214, 206, 190), 130);
    DrawDisc(s, mx - 1, my + 8, 3, wPixel32(220, 212, 196), 110);
}

void DrawTitle(const wSurface32& s) {
    TextStyle style;
    style.scale = 6;
    style.fill = Palette({{0, wPixel32(255, 250, 222)},
                          {22000, wPixel32(255, 214, 110)},
                          {46000, wPixel32(240, 140, 60)},
                          {65535, wPixel32(186, 64, 62)}},
                         false);
    style.outline = wPixel32(22, 10, 34);
    style.outlineWidth = 3;
    style.shadow = wPixel32(0, 0, 8);
    style.shadowOffset = 4;
    style.shadowAlpha = 170;
    style.bevel = 80;
    const char* name = "QUILLMARSH";
    // Centred: x = (512 - text width) / 2.
    DrawTitleText(s, name, (s.width - BitmapFont::TextWidth(name, style.scale)) / 2, 34, style, false);
    const char* subtitle = "A REAL-TIME DEMO";
    const int sw = BitmapFont::TextWidth(subtitle, 2);
    // The shadow goes first, one pixel right and down, and the lettering is drawn over it at full
    // strength.
    DrawPlainText(s, subtitle, (s.width - sw) / 2 + 1, 95, 2, wPixel32(0, 0, 0), 160);
    DrawPlainText(s, subtitle, (s.width - sw) / 2, 94, 2, wPixel32(200, 196, 240), 256);
}

// A dark glass plate with the word LOADING and the empty bar slot: a dark trough exactly
// where the bar goes, framed by a one-pixel border just outside it.
void DrawLoadingPanel(const wSurface32& s) {
    // The plate reaches 26 pixels past the bar at each side, 22 above to hold the word and 14
    // below: columns 157 to 351, rows 179 to 231.
    constexpr int left = kBarLeft - 26, right = kBarRight + 26, top = kBarTop - 22, bottom = kBarBottom + 14;
    BlendRect(s, left, top, right, bottom, wPixel32(4, 6, 18), 170);
    FrameRect(s, left, top, right, bottom, wPixel32(150, 170, 220), 90);
    FrameRect(s, left + 1, top + 1, right - 1, bottom - 1, wPixel32(0, 0, 0), 60);
    const char* word = "LOADING";
    // The bar spans columns 183 to 325 inclusive (143 pixels), so the centre sum is 183 + 325 + 1
    // = 509, and x = (509 - width) / 2.
    DrawPlainText(s, word, (kBarLeft + kBarRight + 1 - BitmapFont::TextWidth(word, 1)) / 2, top + 7, 1,
                  wPixel32(196, 222, 228), 256);
    // The trough covers exactly the inclusive bar rectangle, so a full bar hides all of it.
    FillRect(s, kBarLeft, kBarTop, kBarRight, kBarBottom, wPixel32(10, 16, 24));
    // One pixel outside the bar, so the bar never paints over its frame.
    FrameRect(s, kBarLeft - 1, kBarTop - 1, kBarRight + 1, kBarBottom + 1, wPixel32(168, 210, 218), 256);
    // A faint outer shadow line under the frame.
    FrameRect(s, kBarLeft - 2, kBarTop - 2, kBarRight + 2, kBarBottom + 2, wPixel32(0, 0, 0), 110);
}

}  // namespace

// Painted back to front, with the panel last so nothing covers it.
wSurface32 MakeLoadingScreen() {
    wSurface32 s(kTitleWidth, kTitleHeight);
    DrawSky(s);
    DrawHills(s, kHorizon, 14, wPixel32(28, 18, 48), 77);
    DrawWater(s, kHorizon, kMoonX, wPixel32(250, 236, 200));
    DrawReeds(s, 0, 150, kTitleHeight, 40, wPixel32(6, 6, 14), 501);
    // This clump starts at 362 = 512 - 150, mirroring the first one, and the middle columns stay
    // open for the panel.
    DrawReeds(s, 362, 512, kTitleHeight, 40, wPixel32(6, 6, 14), 502);
    DrawTitle(s);
    DrawLoadingPanel(s);
    return s;
}
