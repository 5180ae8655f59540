// Edge cases of the blits, drawing and blurs, on tiny pictures made here.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "FatalCatcher.h"
#include "Gfx2dTestSupport.h"
#include "gfx2d/BlendKernels.h"
#include "gfx2d/Surface32.h"
#include "gfx2d/Surface8.h"
#include "gfx2d/Transparence.h"

namespace {

// Black is the margin and backdrop colour of most tests here, so every pixel an operation writes
// in a non-black colour shows up in a CountNot against it.
const wPixel32 kBlack(0, 0, 0, 0);
const wPixel32 kWhite(255, 255, 255, 255);

// Filled through Clear, so a test's expected backdrop is whatever Clear writes for p.
wSurface32 Solid(int w, int h, wPixel32 p) {
    wSurface32 s(w, h);
    s.Clear(p);
    return s;
}

// Source whose pixel (x, y) is (x, y, 7, 1): positions can be read back.
wSurface32 Numbered(int w, int h) {
    wSurface32 s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.At(x, y) = wPixel32(x, y, 7, 1);
    return s;
}

// Visits only the surface's own width x height through At, so on a window it counts the window and
// not the rest of its backing array.
int CountNot(const wSurface32& s, wPixel32 p) {
    int n = 0;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) n += !(s.At(x, y) == p);
    return n;
}

// A window inside a black margin of 3 pixels, to catch writes outside it.
struct Framed {
    wSurface32 backing;
    wSurface32 view;
    // The window's corners are (3, 3) and (w + 3, h + 3) of a (w + 6) x (h + 6) black array,
    // leaving a margin of 3 on every side.
    Framed(int w, int h) : backing(Solid(w + 6, h + 6, kBlack)), view(wSurface32::Window(backing, 3, 3, w + 3, h + 3)) {}
    // The view shares the backing's pixels, so the backing's count minus the view's is the number
    // of non-black pixels in the margin alone; a write of black there would go unseen, so callers
    // draw in white or other non-black colours.
    int WrittenOutside() const { return CountNot(backing, kBlack) - CountNot(view, kBlack); }
};

}  // namespace

TEST(Blit, CopyClipsAtEveryEdge) {
    wSurface32 d = Solid(20, 20, kBlack);
    // Placed at (-5, -5), only source columns and rows 5..9 land, on destination 0..4: 5 x 5 = 25
    // pixels, with (0, 0) reading source (5, 5).
    d.Copy(Numbered(10, 10), -5, -5);
    EXPECT_EQ(CountNot(d, kBlack), 25);
    EXPECT_EQ(d.At(0, 0), wPixel32(5, 5, 7, 1));
    EXPECT_EQ(d.At(4, 4), wPixel32(9, 9, 7, 1));
    // Each placement puts the source wholly outside, from just past an edge to the int extremes,
    // and must write nothing.
    for (auto [x, y] : {std::pair{20, 0}, {0, -10}, {-10, 0}, {0, 20}, {INT_MAX, 0}, {INT_MIN, INT_MIN}}) {
        wSurface32 e = Solid(20, 20, kBlack);
        e.Copy(Numbered(10, 10), x, y);
        EXPECT_EQ(CountNot(e, kBlack), 0) << x << "," << y;
    }
    wSurface32 e = Solid(20, 20, kBlack);
    e.Copy(Numbered(10, 10), 15, 17);  // bottom-right corner: 5 x 3
    EXPECT_EQ(CountNot(e, kBlack), 15);
    // (19, 19) minus the placement (15, 17) reads source (4, 2).
    EXPECT_EQ(e.At(19, 19), wPixel32(4, 2, 7, 1));
}

TEST(Blit, LaneFormulasAtTheirEnds) {
    struct Case {
        const char* what;
        wPixel32 dst, src, expected;
        int op;  // 0 CopyAdds, 1 prod, 2 CopyTransparence, 3 CopyTransparenceAdss
        int level;
    };
    // Worked through the lane formulas: prod is (d s) >> 8, so 100 by 255 gives 25500 >> 8 = 99; a
    // mix at 128 is (s 128 + d 127) >> 8, so 0 under 200 gives 25400 >> 8 = 99; the scaled add is
    // d + ((s 128) >> 8), so 250 + 100 saturates to 255 and 1 adds 0.
    const Case cases[] = {
        {"adds saturate", wPixel32(100, 50, 0, 0), wPixel32(200, 200, 200, 0), wPixel32(255, 250, 200, 0), 0, 0},
        {"prod by white", wPixel32(100, 255, 1, 200), kWhite, wPixel32(99, 254, 0, 199), 1, 0},
        {"mix 255 white on black", kBlack, kWhite, wPixel32(254, 254, 254, 254), 2, 255},
        {"mix 0 keeps 255/256 of d", kWhite, kBlack, wPixel32(254, 254, 254, 254), 2, 0},
        {"mix 128", wPixel32(0, 100, 200, 255), wPixel32(200, 100, 0, 255), wPixel32(100, 99, 99, 254), 2, 128},
        {"scaled add 128", wPixel32(250, 10, 0, 0), wPixel32(200, 200, 1, 255), wPixel32(255, 110, 0, 127), 3, 128},
    };
    for (const Case& c : cases) {
        wSurface32 d = Solid(3, 2, c.dst);
        const wSurface32 s = Solid(3, 2, c.src);
        switch (c.op) {
            case 0: d.CopyAdds(s, 0, 0); break;
            case 1: d.prod(s, 0, 0); break;
            case 2: d.CopyTransparence(s, gTransparence, static_cast<unsigned char>(c.level), 0, 0); break;
            case 3: d.CopyTransparenceAdss(s, gTransparence, static_cast<unsigned char>(c.level), 0, 0); break;
        }
        // Every pixel gets the same two inputs, so the last pixel of the 3 x 2 blit stands for all
        // of them.
        EXPECT_EQ(d.At(2, 1), c.expected) << c.what;
    }
}

TEST(Blit, KeyedCopySkipsOnlyTheExactKey) {
    wSurface32 s(3, 1);
    s.At(0, 0) = wPixel32(1, 2, 3, 0);
    s.At(1, 0) = wPixel32(1, 2, 3, 9);  // same colour, other fourth byte: copied
    s.At(2, 0) = wPixel32(4, 5, 6, 0);
    wSurface32 d = Solid(3, 1, kWhite);
    // The key is compared as a whole word, fourth byte included, so only the first source pixel is
    // skipped.
    d.Copy(s, wPixel32(1, 2, 3, 0), 0, 0);
    EXPECT_EQ(d.At(0, 0), kWhite);
    EXPECT_EQ(d.At(1, 0), wPixel32(1, 2, 3, 9));
    EXPECT_EQ(d.At(2, 0), wPixel32(4, 5, 6, 0));
}

TEST(Blit, LutBlitsNeedALutOfTheSourceSize) {
    const wSurface32 s = Solid(4, 2, kWhite);
    wSurface8 lut(4, 2);
    // The bytes run 0, 30, 60, ... by index, except index 5 (pixel (1, 1) of the 4 x 2 lut), which
    // is 255.
    for (int i = 0; i < 8; ++i) lut.pixels[i] = static_cast<unsigned char>(i == 5 ? 255 : i * 30);
    wSurface32 d = Solid(4, 2, kBlack);
    d.CopySpriteFromSurface8(s, lut, gTransparence, 0, 0, 0);
    EXPECT_EQ(CountNot(d, kWhite), 0) << "level 0 copies every pixel";
    d.Clear(kBlack);
    d.CopySpriteFromSurface8(s, lut, gTransparence, 255, 0, 0);
    // A pixel is copied when its lut byte is at least the level, so at 255 only index 5 qualifies.
    EXPECT_EQ(CountNot(d, kBlack), 1) << "level 255 copies only lut bytes of 255";
    EXPECT_EQ(d.At(1, 1), kWhite);
    d.Clear(kBlack);
    d.CopyTransparenceFromSurface8(s, lut, gTransparence, 0, 0);
    // With the lut byte as the mix level, white over black at 255 gives (255 * 255) >> 8 = 254,
    // and at 0 it gives 0.
    EXPECT_EQ(d.At(1, 1), wPixel32(254, 254, 254, 254));
    EXPECT_EQ(d.At(0, 0), kBlack);
    // Same count of bytes as the source (8) but not its shape, so both lut blits must leave the
    // destination untouched.
    wSurface8 wrong(2, 4);
    wrong.setcolor(255);
    d.Clear(kBlack);
    d.CopySpriteFromSurface8(s, wrong, gTransparence, 0, 0, 0);
    d.CopyTransparenceFromSurface8(s, wrong, gTransparence, 0, 0);
    EXPECT_EQ(CountNot(d, kBlack), 0);
}

TEST(Blit, LimiteWritesTheTwoBands) {
    wSurface8 src(8, 1);
    const unsigned char bytes[8] = {20, 21, 29, 30, 64, 65, 89, 90};
    std::copy(bytes, bytes + 8, src.pixels);
    wSurface32 d = Solid(8, 1, kBlack);
    const wPixel32 c1(1, 1, 1), c2(2, 2, 2);
    d.Limite(src, 0, 0, c1, c2);
    // Bytes 21..29 take the second colour and 65..89 the first; 20, 30, 64 and 90, just outside
    // the bands, leave black.
    const wPixel32 expected[8] = {kBlack, c2, c2, kBlack, kBlack, c1, c1, kBlack};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(d.At(x, 0), expected[x]) << x;
}

TEST(Blit, CycleOfThreePicturesFollowsTheCounter) {
    const wSurface32 a = Solid(2, 2, wPixel32(10, 0, 0, 0)), b = Solid(2, 2, wPixel32(0, 10, 0, 0)),
                     c = Solid(2, 2, wPixel32(0, 0, 10, 0));
    for (int counter : {0, 1, 2, 3, 4, 5, 255}) {
        wSurface32 d = Solid(2, 2, kBlack);
        d.CopyTransparenceCycle3(gTransparence, a, b, c, static_cast<unsigned char>(counter), 0, 0);
        const int which = counter % 3;
        // The counter modulo 3 picks the picture, added at level 128: (10 * 128) >> 8 = 5; counter
        // 255 picks the first, as 255 % 3 = 0.
        EXPECT_EQ(d.At(1, 1), wPixel32(which == 0 ? 5 : 0, which == 1 ? 5 : 0, which == 2 ? 5 : 0, 0)) << counter;
    }
}

TEST(Draw, LineWritesFromAfterTheFirstEndToTheLast) {
    wSurface32 d = Solid(5, 2, kBlack);
    d.DrawLine(0, 0, 3, 0, kWhite);
    // From (0, 0) to (3, 0) only x = 1..3 are written.
    EXPECT_EQ(CountNot(d, kBlack), 3);
    for (int x = 1; x <= 3; ++x) EXPECT_EQ(d.At(x, 0), kWhite);
    d.Clear(kBlack);
    d.DrawLine(2, 1, 2, 1, kWhite);
    EXPECT_EQ(CountNot(d, kBlack), 0) << "a line of length 0 writes nothing";
}

TEST(Draw, ClippedLinesStayInsideTheSurface) {
    struct Case {
        int x1, y1, x2, y2;
    };
    // Lines wholly outside, crossing corners, reversed, and spanning the whole int range, plus
    // column 8 just past the 8-wide view and column -1 just before it.
    const Case cases[] = {{-10, -10, 20, 20}, {20, 20, -10, -10}, {-5, 3, 30, 4},   {4, -30, 5, 40},
                          {-100, 50, 50, -100}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {INT_MAX, 0, INT_MIN, 7},
                          {0, INT_MIN, 7, INT_MAX}, {-1, -1, -1, 20}, {8, 0, 8, 8}};
    for (const Case& c : cases) {
        Framed f(8, 8);
        f.view.DrawLine(c.x1, c.y1, c.x2, c.y2, kWhite);
        EXPECT_EQ(f.WrittenOutside(), 0) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
    Framed f(8, 8);
    f.view.DrawLine(-10, -10, 20, 20, kWhite);
    // Clipped to (0, 0) - (7, 7); the first end is still not written.
    for (int i = 1; i < 8; ++i) EXPECT_EQ(f.view.At(i, i), kWhite) << i;
    EXPECT_EQ(CountNot(f.view, kBlack), 7);
}

TEST(Draw, RectanglesClampTheirCorners) {
    wSurface32 d = Solid(6, 5, kBlack);
    // Both corners inclusive: column 2, rows 0..4, 5 pixels.
    d.Rectangle(2, 0, 2, 4, kWhite);
    EXPECT_EQ(CountNot(d, kBlack), 5) << "x1 = x2 fills one column";
    d.Clear(kBlack);
    d.RectangleAdds(2, 0, 2, 4, kWhite);
    EXPECT_EQ(CountNot(d, kBlack), 0) << "RectangleAdds stops before x2";
    // On a 6 x 5 surface x clamps into [0, 6] with the right column excluded, giving columns 0..5,
    // and y into [0, 4]: every pixel, each black plus the colour.
    d.RectangleAdds(9, 9, -3, -3, wPixel32(1, 2, 3, 4));
    EXPECT_EQ(CountNot(d, wPixel32(1, 2, 3, 4)), 0) << "clamped to the whole surface";
    d.Clear(kBlack);
    d.Rectangle(-4, 7, 10, 3, kWhite);  // rows 3..4, every column
    // Row 7 clamps to 4, so rows 3..4 times all 6 columns give 12.
    EXPECT_EQ(CountNot(d, kBlack), 12);
    d.Clear(kBlack);
    d.Cadre(4, 3, 1, 1, kWhite);  // outline of columns 1..4, rows 1..3
    // The outline of a 4 x 3 box is 12 pixels minus the 2 x 1 interior: 10.
    EXPECT_EQ(CountNot(d, kBlack), 10);
    EXPECT_EQ(d.At(2, 2), kBlack);
    EXPECT_EQ(d.At(1, 2), kWhite);
    EXPECT_EQ(d.At(4, 3), kWhite);
    // Default-constructed and never sized; nothing is expected of these calls beyond returning.
    wSurface32 empty;
    empty.Cadre(0, 0, 5, 5, kWhite);
    empty.Rectangle(0, 0, 5, 5, kWhite);
    empty.RectangleAdds(0, 0, 5, 5, kWhite);
}

TEST(Draw, DiscSpansCrossingAnEdgeAreSkippedWhole) {
    wSurface32 d = Solid(20, 20, kBlack);
    d.DrawCircleAdds(10.0f, 10.0f, 3.0f, wPixel32(100, 0, 0, 0));
    // Rows v = 7..12; each row: dy = v - 10, half = sqrt(9 - dy^2), columns
    // int(10 - half) .. int(half + 10) - 1:
    //   dy -3: half 0, 10..9, empty;       dy -2, 2: half 2.236, 7..11, 5 pixels;
    //   dy -1, 1: half 2.828, 7..11, 5;    dy 0: half 3, 7..12, 6.
    // 0 + 5 + 5 + 6 + 5 + 5 = 26.
    EXPECT_EQ(CountNot(d, kBlack), 26);
    for (int y = 0; y < 20; ++y) {
        const int first = 7, last = y == 10 ? 12 : 11;
        // Row 7 (dy = -3) has half = 0 and an empty span, so written rows start at 8.
        const bool spanRow = y >= 8 && y <= 12;
        for (int x = 0; x < 20; ++x) {
            const bool in = spanRow && x >= first && x <= last;
            EXPECT_EQ(d.At(x, y), in ? wPixel32(100, 0, 0, 0) : kBlack) << x << ", " << y;
        }
    }
    EXPECT_EQ(d.At(10, 10), wPixel32(100, 0, 0, 0));
    d.DrawCircleAdds(10.0f, 10.0f, 3.0f, wPixel32(200, 0, 0, 0));
    // The second disc adds 200 onto 100 and saturates at 255.
    EXPECT_EQ(d.At(10, 10), wPixel32(255, 0, 0, 0));
    // Centre x = 1.5, r = 3: rows 9..11 start left of 0 and are skipped; rows 8 and 12
    // (half = sqrt(5)) span int(-0.74) = 0 .. int(3.74) - 1 = 2; row 7 is empty.
    wSurface32 e = Solid(20, 20, kBlack);
    e.DrawCircleAdds(1.5f, 10.0f, 3.0f, kWhite);
    EXPECT_EQ(CountNot(e, kBlack), 6);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(e.At(x, 8), kWhite);
        EXPECT_EQ(e.At(x, 12), kWhite);
    }
    // Each bad value is tried as radius, as x centre and as y centre in turn; only writes into the
    // margin are checked, not what lands inside.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30f, -5.0f}) {
        Framed f(8, 8);
        f.view.DrawCircleAdds(4.0f, 4.0f, bad, kWhite);
        f.view.DrawCircleAdds(bad, 4.0f, 3.0f, kWhite);
        f.view.DrawCircleAdds(4.0f, bad, 3.0f, kWhite);
        EXPECT_EQ(f.WrittenOutside(), 0);
    }
}

TEST(Draw, SpriteAtScaleOneAddsColourAndKeepsTheFourthByte) {
    const wSurface32 s = Solid(4, 2, wPixel32(100, 200, 50, 99));
    wSurface32 d = Solid(10, 10, wPixel32(100, 100, 100, 7));
    // Scale 1 puts the top-left at (x - w / 2, y - h / 2) = (3, 4), covering columns 3..6 and rows
    // 4..5: 8 pixels. The adds saturate (100 + 200 = 255) while the destination's fourth byte 7
    // stays.
    d.DrawSpriteAdds(s, 1.0f, 1.0f, 5, 5);  // top-left at (5 - 2, 5 - 1)
    EXPECT_EQ(d.At(3, 4), wPixel32(200, 255, 150, 7));
    EXPECT_EQ(d.At(6, 5), wPixel32(200, 255, 150, 7));
    EXPECT_EQ(d.At(7, 5), wPixel32(100, 100, 100, 7));
    EXPECT_EQ(d.At(3, 3), wPixel32(100, 100, 100, 7));
    EXPECT_EQ(CountNot(d, wPixel32(100, 100, 100, 7)), 8);

    wSurface32 e = Solid(10, 10, kBlack);
    // At scale 2 left = (5 - 1 * 2) * 256 gives columns 3..6, stepX = 8192, so columns 3, 4 read
    // source 0 and 5, 6 read source 1; the source's fourth byte 1 is not added.
    e.DrawSpriteAdds(Numbered(2, 2), 2.0f, 2.0f, 5, 5);  // each source pixel becomes 2 x 2
    EXPECT_EQ(CountNot(e, kBlack), 16);
    EXPECT_EQ(e.At(3, 3), wPixel32(0, 0, 7, 0));
    EXPECT_EQ(e.At(4, 4), wPixel32(0, 0, 7, 0));
    EXPECT_EQ(e.At(6, 6), wPixel32(1, 1, 7, 0));

    wSurface32 g = Solid(10, 10, wPixel32(10, 10, 10, 3));
    g.DrawSpriteAdds(s, gTransparence, 255, 1.0f, 1.0f, 5, 5);
    // Level 255 adds the whole source (10 + 100 = 110) and level 0 adds nothing, so the next call
    // leaves the pixel as it was.
    EXPECT_EQ(g.At(4, 4), wPixel32(110, 210, 60, 3));
    g.DrawSpriteAdds(s, gTransparence, 0, 1.0f, 1.0f, 5, 5);
    EXPECT_EQ(g.At(4, 4), wPixel32(110, 210, 60, 3));
    g.DrawSpriteAdds(s, gTransparence, 128, 1.0f, 1.0f, 5, 5);  // 110 + 100 * 128 / 255 = 160.19
    // The green lane, 210 plus about 100, saturates at 255; blue is 60 + 25 = 85; the fourth byte
    // 3 stays.
    EXPECT_EQ(g.At(4, 4), wPixel32(160, 255, 85, 3));
}

// Scales that are not whole numbers, worked by hand. A source of w x h placed at (x, y)
// with scales (sx, sy) covers, in 1/256 pixel, left = (x - (w / 2) sx) 256 and
// width = w sx 256, the columns left >> 8 .. ((left + width) >> 8) - 1 (rows the same
// way); destination column k of it reads source column (k stepX) >> 14, with
// stepX = trunc(16384 / sx) (rows the same way).
TEST(Draw, ScaledBlitsAtFractionalScalesReadTheSourceByHand) {
    for (bool scalar : {true, false}) {
        SCOPED_TRACE(scalar ? "scalar" : "fastest level");
        // The forcing is set through a free function, so it is reset after the loop for the tests
        // that follow.
        blend::SetForceScalar(scalar);
        // Numbered(4, 2) at (10, 5), scales 1.5 and 0.75:
        //   left = (10 - 2 * 1.5) * 256 = 1792, width = 4 * 1.5 * 256 = 1536: columns 7..12;
        //   top = (5 - 1 * 0.75) * 256 = 1088, height = 2 * 0.75 * 256 = 384: row 4 only
        //   (1088 >> 8 = 4, 1472 >> 8 = 5);
        //   stepX = trunc(16384 / 1.5) = 10922: u = 0, 10922, 21844, 32766, 43688, 54610
        //   give source columns 0, 0, 1, 1, 2, 3; row 4 reads source row 0.
        wSurface32 d = Solid(20, 10, kBlack);
        d.CopyScaled(Numbered(4, 2), 1.5f, 0.75f, 10, 5);
        EXPECT_EQ(CountNot(d, kBlack), 6);
        const int columns[] = {0, 0, 1, 1, 2, 3};
        for (int k = 0; k < 6; ++k) EXPECT_EQ(d.At(7 + k, 4), wPixel32(columns[k], 0, 7, 1)) << "column " << 7 + k;

        // Numbered(2, 3) at (5, 5), scales 1 and 2.5, added onto black:
        //   left = (5 - 1) * 256 = 1024, width 512: columns 4, 5 read source columns 0, 1;
        //   top = (5 - 1 * 2.5) * 256 = 640, height = 3 * 2.5 * 256 = 1920: rows
        //   640 >> 8 = 2 .. (2560 >> 8) - 1 = 9;
        //   stepY = trunc(16384 / 2.5) = 6553: v = 0, 6553, 13106, 19659, 26212, 32765,
        //   39318, 45871 give source rows 0, 0, 0, 1, 1, 1, 2, 2. The fourth byte stays 0.
        wSurface32 e = Solid(10, 12, kBlack);
        e.DrawSpriteAdds(Numbered(2, 3), 1.0f, 2.5f, 5, 5);
        EXPECT_EQ(CountNot(e, kBlack), 16);
        const int rows[] = {0, 0, 0, 1, 1, 1, 2, 2};
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(e.At(4, 2 + k), wPixel32(0, rows[k], 7, 0)) << "row " << 2 + k;
            EXPECT_EQ(e.At(5, 2 + k), wPixel32(1, rows[k], 7, 0)) << "row " << 2 + k;
        }
    }
    blend::SetForceScalar(false);
}

TEST(Draw, SpritesFarOutsideOrOddlyScaledWriteNothingOutside) {
    const wSurface32 s = Numbered(5, 3);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float sx, sy;
        int x, y;
    };
    // Placements partly or wholly outside, scales tiny, huge, zero, negative or NaN, and int
    // extremes; each case drives all three scaled blits below.
    const Case cases[] = {{1, 1, -3, 4},    {1, 1, 10, 10},  {3.7f, 0.3f, 0, 0}, {0.01f, 50, 4, 4},
                          {1e9f, 1e9f, 4, 4}, {nan, 1, 4, 4},  {-1, 1, 4, 4},     {0, 0, 4, 4},
                          {1, 1, INT_MAX, INT_MIN}, {1e-9f, 1e-9f, 0, 0}, {2.5f, 2.5f, 7, 7}};
    for (const Case& c : cases) {
        Framed f(8, 8);
        f.view.DrawSpriteAdds(s, c.sx, c.sy, c.x, c.y);
        f.view.DrawSpriteAdds(s, gTransparence, 200, c.sx, c.sy, c.x, c.y);
        f.view.CopyScaled(s, c.sx, c.sy, c.x, c.y);
        EXPECT_EQ(f.WrittenOutside(), 0) << c.sx << " " << c.sy << " " << c.x << " " << c.y;
    }
}

TEST(Blur, RadiusZeroCopiesColoursOverOneMoreColumn) {
    wSurface32 s = Numbered(4, 2);
    wSurface32 d = Solid(8, 3, kWhite);
    // Placed at (1, 1), destination row 1 reads source row 0 and row 2 reads source row 1; with
    // radius 0 source columns 0..4 are written, column 4 being past the row and so pure border.
    d.blurh(s, 1, 1, 0, wPixel32(9, 8, 7, 6));
    for (int x = 0; x < 4; ++x) EXPECT_EQ(d.At(1 + x, 1), wPixel32(x, 0, 7, 0));
    EXPECT_EQ(d.At(5, 1), wPixel32(9, 8, 7, 0)) << "the border colour, fourth byte 0";
    EXPECT_EQ(d.At(5, 2), wPixel32(9, 8, 7, 0));
    // Column 0 is source column -1, below -radius, and row 0 is source row -1: both untouched.
    EXPECT_EQ(d.At(0, 1), kWhite);
    EXPECT_EQ(d.At(6, 1), kWhite);
    EXPECT_EQ(d.At(1, 0), kWhite);
}

TEST(Blur, RadiusOneAveragesThreeColumnsAndCoversTheWidenedArea) {
    wSurface32 s(3, 1);
    s.At(0, 0) = wPixel32(30, 0, 0);
    s.At(1, 0) = wPixel32(60, 0, 0);
    s.At(2, 0) = wPixel32(91, 0, 0);
    wSurface32 d = Solid(8, 1, kWhite);
    // Placed at x = 2, source columns -1..4 (from -radius to width + radius) land on destination
    // columns 1..6.
    d.blurh(s, 2, 0, 1, wPixel32(0, 3, 0));
    // Written columns 1..6: source columns -1..4.
    const int r[6] = {10, 30, 60, 50, 30, 0};  // (0+0+30)/3, (0+30+60)/3, ..., (91+0+0)/3, 0
    // Sums divided by 3 are truncated: 30 + 60 + 91 = 181 gives 60, and 60 + 91 = 151 gives 50.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(d.At(1 + i, 0).r, r[i]) << i;
    EXPECT_EQ(d.At(1, 0).g, 2);  // two border columns of 3, one source 0: 6 / 3
    EXPECT_EQ(d.At(0, 0), kWhite);
    EXPECT_EQ(d.At(7, 0), kWhite);
}

TEST(Blur, BlurOfASurfaceOntoItselfReadsTheOriginal) {
    wSurface32 s(6, 1);
    for (int x = 0; x < 6; ++x) s.At(x, 0) = wPixel32(x * 30, 0, 0);
    wSurface32 copy(6, 1);
    copy.Copy(s, 0, 0);
    wSurface32 expected = Solid(6, 1, kBlack);
    expected.Copy(s, 0, 0);
    // The expected result blurs an untouched copy, so blurring s onto itself must read each source
    // pixel before its own row's writes change it.
    expected.blurh(copy, 0, 0, 2, kBlack);
    s.blurh(s, 0, 0, 2, kBlack);
    EXPECT_TRUE(SamePixels(s, expected));
}

TEST(Blur, NegativeRadiusIsFatal) {
    wSurface32 d(4, 4), s(2, 2);
    // Each blur given radius -1 must end in a fatal error carrying the quoted text; blurh's text
    // differs from the other two.
    EXPECT_FATAL(d.blurh(s, 0, 0, -1, kBlack), "nbpt=0");
    EXPECT_FATAL(d.BlurHTransparence(s, gTransparence, 9, 0, 0, -1, kBlack), "nbpt<0");
    EXPECT_FATAL(d.BlurHTransparenceAdds(s, gTransparence, 9, 0, 0, -1, kBlack), "nbpt<0");
}
