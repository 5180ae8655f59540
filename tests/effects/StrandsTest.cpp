// Strands: the rows of the three strands of column 0 followed by hand, the columns added
// whole with saturation and cut at the edges, and the braid of six with a bar picture.
#include <gtest/gtest.h>

#include <random>

#include "EffectsTestSupport.h"
#include "effects/Strands.h"

namespace {

const wPixel32 kBlack(0, 0, 0);

// A strand picture: every column is dark but for one bright pixel at row 1.
wSurface32 LinePicture(int w, int h, wPixel32 bright) {
    wSurface32 s = SolidPicture(w, h, wPixel32(1, 0, 0, 0));
    for (int x = 0; x < w; ++x) s.At(x, 1) = bright;
    return s;
}

// Column 0 at time 0: T = 0, a = 0, base = -h / 2 = -2, c = 0, amplitude = 17; the strands
// are at rows int(sin(k 2pi/3) 17 - 2) + 128: 126, int(14.72 - 2) + 128 = 140 and
// int(-14.72 - 2) + 128 = 112.
TEST(Strands, ColumnZeroAtTimeZeroByHand) {
    wSurface32 frame = SolidPicture(512, 256, kBlack);
    const wSurface32 pic = LinePicture(512, 4, wPixel32(0, 200, 0));
    DrawStrands(frame, pic, nullptr, 0.0f);
    for (int y = 0; y < 256; ++y) {
        const bool top = y == 126 || y == 140 || y == 112;
        const bool strand = (y >= 126 && y < 130) || (y >= 140 && y < 144) || (y >= 112 && y < 116);
        const wPixel32 expected = y - 1 == 126 || y - 1 == 140 || y - 1 == 112 ? wPixel32(0, 200, 0)
                                  : strand ? wPixel32(1, 0, 0) : kBlack;
        EXPECT_EQ(frame.At(0, y), expected) << y << (top ? " (top)" : "");
    }
}

// Every column of the smaller width gets three columns of the picture added, all four
// bytes with saturation; columns past the picture's width are untouched.
TEST(Strands, EachColumnAddsThreeCopiesOfThePictureColumn) {
    wSurface32 frame = SolidPicture(300, 256, wPixel32(250, 0, 0, 0));
    wSurface32 pic = SolidPicture(200, 6, wPixel32(10, 0, 0, 0));
    for (int x = 0; x < 200; ++x) pic.At(x, 1) = wPixel32(10, 1, 0, 0);
    DrawStrands(frame, pic, nullptr, 37.0f);
    for (int x = 0; x < 300; ++x) {
        int bright = 0, covered = 0;
        for (int y = 0; y < 256; ++y) {
            const wPixel32 p = frame.At(x, y);
            ASSERT_TRUE(p.r == 250 || p.r == 255) << x << "," << y;
            covered += p.r == 255;
            bright += p.g;  // overlapping strands add up here too
        }
        EXPECT_EQ(bright, x < 200 ? 3 : 0) << x;
        if (x < 200) {
            EXPECT_GE(covered, 6) << x;
        } else {
            EXPECT_EQ(covered, 0) << x;
        }
    }
}

// Rows off the destination are cut; nothing is written beside a window.
TEST(Strands, StrandsAreCutAtTheTopAndBottom) {
    for (int height : {1, 60, 130, 256}) {
        Guarded g(90, height, kBlack);
        const wSurface32 pic = SolidPicture(90, 100, wPixel32(3, 3, 3));  // taller than the swing
        DrawStrands(g.view, pic, &pic, 5.0f);
        EXPECT_TRUE(g.GuardIntact()) << height;
    }
    // A picture 300 rows tall starts above the window: column 0 at time 0 has base = -150
    // and amplitude 17, so the strands' tops are int(-150) + 128 = -22,
    // int(14.72 - 150) + 128 = -7 and int(-14.72 - 150) + 128 = -36. The picture's rows above
    // the window are cut, its bright row 50 lands on rows 28, 43 and 14, and its rows past
    // row 99 are cut at the bottom.
    Guarded g(512, 100, kBlack);
    wSurface32 pic = SolidPicture(512, 300, kBlack);
    for (int x = 0; x < 512; ++x) pic.At(x, 50) = wPixel32(0, 1, 0, 0);
    DrawStrands(g.view, pic, nullptr, 0.0f);
    for (int y = 0; y < 100; ++y) {
        const bool bright = y == 28 || y == 43 || y == 14;
        EXPECT_EQ(g.view.At(0, y), bright ? wPixel32(0, 1, 0, 0) : kBlack) << y;
    }
    EXPECT_TRUE(g.GuardIntact());
}

// With a bar picture: six additions per column, three of each picture.
TEST(Strands, BarPictureAddsThreeMoreStrands) {
    wSurface32 frame = SolidPicture(256, 256, kBlack);
    const wSurface32 strand = LinePicture(256, 8, wPixel32(0, 1, 0));
    const wSurface32 bar = LinePicture(256, 3, wPixel32(0, 0, 1));
    for (float t : {0.0f, 12.0f, 300.0f}) {
        frame.Clear(kBlack);
        DrawStrands(frame, strand, &bar, t);
        for (int x = 0; x < 256; x += 5) {
            int g = 0, b = 0;
            for (int y = 0; y < 256; ++y) g += frame.At(x, y).g, b += frame.At(x, y).b;
            EXPECT_EQ(g, 3) << t << " " << x;
            EXPECT_EQ(b, 3) << t << " " << x;
        }
    }
}

// The SSE2 column add against the plain one: windows with pitch > width, columns and tops
// across every edge; the same bytes over the whole destination array.
TEST(Strands, Sse2ColumnAddMatchesThePlainOne) {
    std::mt19937 rng(31);
    for (int n = 0; n < 2000; ++n) {
        const int w = 1 + int(rng() % 9), h = 1 + int(rng() % 13);
        wSurface32 backing(w + 3, h + 2);
        FillRandom(backing, rng);
        wSurface32 srcBacking(1 + int(rng() % 11) + 2, 1 + int(rng() % 15));
        FillRandom(srcBacking, rng);
        const wSurface32 src = wSurface32::Window(srcBacking, 1, 0, srcBacking.width - 1, srcBacking.height);
        const int column = int(rng() % (w + 4)) - 2;
        const int top = int(rng() % (h + src.height + 4)) - src.height - 2;
        wSurface32 plain = Clone(backing), fast = Clone(backing);
        wSurface32 a = wSurface32::Window(plain, 2, 1, 2 + w, 1 + h), b = wSurface32::Window(fast, 2, 1, 2 + w, 1 + h);
        AddColumn(a, src, column, top);
        AddColumnSse2(b, src, column, top);
        ASSERT_TRUE(SamePixels(plain, fast)) << "case " << n;
    }
}

TEST(Strands, EmptyPicturesDrawNothing) {
    wSurface32 frame = SolidPicture(64, 256, kBlack);
    DrawStrands(frame, wSurface32(), nullptr, 1.0f);
    const wSurface32 strand = LinePicture(64, 8, wPixel32(0, 1, 0));
    DrawStrands(frame, strand, nullptr, 1.0f);
    wSurface32 withEmptyBar = SolidPicture(64, 256, kBlack);
    const wSurface32 empty;
    DrawStrands(withEmptyBar, strand, &empty, 1.0f);
    EXPECT_TRUE(SamePixels(frame, withEmptyBar));  // an empty bar is no bar
}

}  // namespace
