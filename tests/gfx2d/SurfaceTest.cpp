/*
 * Tests the basic surface types: wPixel32 construction and packing, wSurface32 allocation, and
 * clipping by PutPixel and by Clear on a window. It also covers the gTransparence tables and
 * wSurface8 fill, copy, resize and greyscale loading. Copies and windows of a wSurface32 share one
 * pixel array, which stays alive while any of them refers to it.
 */
#include <gtest/gtest.h>

#include "FatalCatcher.h"
#include "Gfx2dTestSupport.h"
#include "gfx2d/Surface32.h"
#include "gfx2d/Surface8.h"
#include "gfx2d/Transparence.h"

TEST(Pixel32, ConstructorsTruncateToBytesAndLeaveAZero) {
    // Each channel keeps its low byte, so -6 becomes 250, 0x1ff becomes 255 and 0x100 becomes 0.
    const wPixel32 p(250, 0, -6);
    EXPECT_EQ(p, wPixel32(250, 0, 250, 0));
    // Word packs a in the top byte, then r, g, b.
    EXPECT_EQ(wPixel32(1, 2, 3, 4).Word(), 0x04010203u);
    const wPixel32 q(0x1ff, 0x100, 0x80);
    EXPECT_EQ(q, wPixel32(255, 0, 128, 0));
}

TEST(Surface32, SizeConstructionOwnsAPitchEqualToWidth) {
    wSurface32 s(7, 3);
    EXPECT_EQ(s.width, 7);
    EXPECT_EQ(s.height, 3);
    EXPECT_EQ(s.pitch, 7);
    EXPECT_NE(s.pixels, nullptr);
    wSurface32 empty(0, 5);
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(empty.pixels, nullptr);
}

TEST(Surface32, CopiesAndWindowsShareThePixelsAndOutliveTheOriginal) {
    wSurface32 w;
    {
        wSurface32 s(8, 6);
        s.Clear(wPixel32(1, 2, 3));
        // A copy shares the array, so a write through it is seen in s.
        wSurface32 copy = s;
        copy.PutPixel(0, 0, wPixel32(9, 9, 9));
        EXPECT_EQ(s.At(0, 0), wPixel32(9, 9, 9));
        w = wSurface32::Window(s, 2, 1, 6, 4);
        EXPECT_EQ(w.pixels, &s.At(2, 1));
        // Reallocating s leaves the window pointing into the old array, which must stay valid for
        // the check after the block.
        s.Allocate(2, 2);  // the window keeps the old array alive
    }
    EXPECT_EQ(w.At(3, 2), wPixel32(1, 2, 3));
}

TEST(Surface32, WindowBounds) {
    wSurface32 s(10, 8);
    // Equal x bounds give a valid empty window that keeps the parent's pitch.
    const wSurface32 thin = wSurface32::Window(s, 3, 0, 3, 8);
    EXPECT_EQ(thin.width, 0);
    EXPECT_EQ(thin.pitch, 10);
    EXPECT_TRUE(thin.Empty());
    struct Case { int x1, y1, x2, y2; };
    // Each case breaks one rule: x2 beyond the width, negative x1, x2 before x1, y2 beyond the
    // height, or y2 before y1. Each gives width 0, pitch 0 and null pixels.
    for (Case c : {Case{0, 0, 11, 8}, Case{-1, 0, 5, 5}, Case{5, 0, 4, 8}, Case{0, 0, 10, 9}, Case{0, 5, 10, 4}}) {
        const wSurface32 w = wSurface32::Window(s, c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(w.width, 0);
        EXPECT_EQ(w.pitch, 0);
        EXPECT_EQ(w.pixels, nullptr);
    }
    const wSurface32 all = wSurface32::Window(s, 0, 0, 10, 8);
    EXPECT_EQ(all.pixels, s.pixels);
}

TEST(Surface32, PutPixelOutsideWritesNothing) {
    wSurface32 s(4, 3);
    s.Clear(wPixel32(0, 0, 0));
    for (auto [x, y] : {std::pair{4, 0}, {0, -1}, {-1, 2}, {0, 3}}) s.PutPixel(x, y, wPixel32(255, 255, 255));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(Word(s, x, y), 0u);
    s.PutPixel(3, 2, wPixel32(1, 1, 1));
    EXPECT_EQ(s.At(3, 2), wPixel32(1, 1, 1));
}

TEST(Surface32, ClearOfAWindowChangesOnlyItsRectangle) {
    wSurface32 s(9, 7);
    s.Clear(wPixel32(0, 0, 0, 0));
    wSurface32::Window(s, 2, 3, 7, 5).Clear(wPixel32(1, 2, 3, 4));
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 9; ++x) {
            const bool inside = x >= 2 && x < 7 && y >= 3 && y < 5;
            EXPECT_EQ(s.At(x, y), inside ? wPixel32(1, 2, 3, 4) : wPixel32(0, 0, 0, 0)) << x << "," << y;
        }
    }
}

TEST(Transparence, TablesHoldLevelsInverseLevelsAndBiasedBytes) {
    for (int i : {0, 1, 127, 128, 255}) {
        for (int k = 0; k < 4; ++k) {
            // level repeats i in four slots, and inverse holds 255 - i.
            EXPECT_EQ(gTransparence.level[i][k], i);
            EXPECT_EQ(gTransparence.inverse[i][k], 255 - i);
        }
        // biased wraps at a byte, so 128 gives 0 and 255 gives 127.
        for (int k = 0; k < 8; ++k) EXPECT_EQ(gTransparence.biased[i][k], (i + 128) & 255);
    }
}

TEST(Surface8, SetcolorResizeAndContentsCopy) {
    wSurface8 a(5, 3);
    a.setcolor(7);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(a.pixels[i], 7);
    wSurface8 b(3, 5);
    // The copy works between 5 x 3 and 3 x 5 because both hold 15 bytes, so only the total count
    // must match.
    b.CopyFrom(a);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(b.pixels[i], 7);
    b.resize(2, 2);
    EXPECT_EQ(b.width, 2);
    EXPECT_NE(b.pixels, nullptr);
    wSurface8 big(4, 4);
    // 16 bytes cannot be filled from 4, so this is fatal.
    EXPECT_FALSE(CatchFatal([&] { big.CopyFrom(b); }).text.empty());
    wSurface8 none;
    none.resize(0, 3);
    EXPECT_TRUE(none.Empty());
}

TEST(Surface8, LoadTurnsAPictureIntoGreyBytes) {
    ScratchDir dir;
    // 3 x 1, 24 bits: white, (10, 20, 31) and black (stored b, g, r).
    WriteBytes(dir / "g.tga", TgaFile(3, 1, 24, {255, 255, 255, 31, 20, 10, 0, 0, 0}));
    wSurface8 s((dir / "g.tga").c_str());
    ASSERT_EQ(s.width, 3);
    ASSERT_EQ(s.height, 1);
    // The grey value is the channel sum times 0.333333, truncated and not rounded, which is why
    // white gives 254.
    EXPECT_EQ(s.pixels[0], 254);  // 765 * 0.333333 = 254.99...
    EXPECT_EQ(s.pixels[1], 20);   // 61 * 0.333333 = 20.33
    EXPECT_EQ(s.pixels[2], 0);
}
