// wFont: the character table and the pen moves of TextOut, checked against glyphs made in
// the test (solid pictures of distinct sizes, so where each one lands is known by hand),
// and Load from a folder of JPEG pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FatalCatcher.h"
#include "Gfx2dTestSupport.h"
#include "SolidJpeg.h"
#include "gfx2d/Font.h"

namespace {

const wPixel32 kGround(10, 20, 30);

wSurface32 Solid(int w, int h, wPixel32 p) {
    wSurface32 s(w, h);
    FillSolid(s, p);
    return s;
}

// Every glyph a solid picture of its own: glyph i of the table is (2 + i % 3) wide and
// (4 + i % 4) high in colour (i + 1, 2 i, 100); the specials are 1 ... 8 wide, 6 high.
struct TestFont : wFont {
    TestFont() {
        for (int i = 0; i < kGlyphCount; ++i) glyphs[i] = Solid(2 + i % 3, 4 + i % 4, wPixel32(i + 1, 2 * i, 100));
        wSurface32* specials[] = {&point, &deuxpoint, &slach, &anti_slach, &plus, &moins, &under, &mult};
        for (int k = 0; k < 8; ++k) *specials[k] = Solid(k + 1, 6, wPixel32(200, 10 * k, 0));
    }
};

wSurface32 Page() { return Solid(64, 32, kGround); }

// The pixel TextOut leaves where glyph g covers the ground: the colours added.
wPixel32 Over(const wSurface32& g) {
    const wPixel32 p = g.At(0, 0);
    return wPixel32(p.r + kGround.r, p.g + kGround.g, p.b + kGround.b, 0);
}

// The rectangle [x, x + w) x [y, y + h) of page holds p and its border just outside does not.
void ExpectBlock(const wSurface32& page, int x, int y, int w, int h, wPixel32 p) {
    for (int Y = y; Y < y + h; ++Y)
        for (int X = x; X < x + w; ++X) EXPECT_EQ(page.At(X, Y), p) << X << "," << Y;
    if (x + w < page.width) {
        EXPECT_FALSE(page.At(x + w, y) == p);
    }
    if (y + h < page.height) {
        EXPECT_FALSE(page.At(x, y + h) == p);
    }
}

TEST(Font, UpperCaseDrawsTheLowerCasePictures) {
    TestFont f;
    wSurface32 upper = Page(), lower = Page();
    EXPECT_EQ(f.TextOut(upper, "QUILL MARSH 09", 1, 2), 14);
    EXPECT_EQ(f.TextOut(lower, "quill marsh 09", 1, 2), 14);
    EXPECT_TRUE(SamePixels(upper, lower));
    // 'q' is glyph 26: 4 wide, 6 high, at the pen's start.
    ExpectBlock(upper, 1, 2, 4, 6, Over(f.glyphs[26]));
}

// Each character of the table: which picture it draws and how far the pen moves.
TEST(Font, EveryCharacterDrawsItsGlyphAndMovesThePenByItsWidth) {
    TestFont f;
    struct Row {
        char c;
        const wSurface32* glyph;
    };
    std::vector<Row> rows = {{'.', &f.point}, {':', &f.deuxpoint}, {'/', &f.slach}, {'\\', &f.anti_slach},
                             {'+', &f.plus},  {'-', &f.moins},     {'*', &f.mult},  {'_', &f.under}};
    for (int i = 0; i < 10; ++i) rows.push_back({char('0' + i), &f.glyphs[i]});
    for (int i = 0; i < 26; ++i) rows.push_back({char('a' + i), &f.glyphs[10 + i]});
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(1, r.c));
        wSurface32 page = Page();
        // A second letter marks where the pen went.
        const char marker = r.c == 'z' ? 'y' : 'z';
        const wSurface32& m = f.glyphs[10 + marker - 'a'];
        const char text[] = {r.c, marker, 0};
        EXPECT_EQ(f.TextOut(page, text, 3, 5), 2);
        ExpectBlock(page, 3, 5, r.glyph->width, r.glyph->height, Over(*r.glyph));
        ExpectBlock(page, 3 + r.glyph->width, 5, m.width, m.height, Over(m));
    }
}

TEST(Font, LineFeedGoesBackToTheStartOneGlyphZeroHeightLower) {
    TestFont f;
    wSurface32 page = Page();
    // glyph 0 is 2 x 4; 'c' (12) 2 x 4; 'g' (16) 3 x 4; 'b' (11) 4 x 7.
    EXPECT_EQ(f.TextOut(page, "cg\nb", 7, 3), 4);
    ExpectBlock(page, 7, 3, 2, 4, Over(f.glyphs[12]));
    ExpectBlock(page, 9, 3, 3, 4, Over(f.glyphs[16]));
    // The second line starts at x = 7, y = 3 + 4.
    ExpectBlock(page, 7, 7, 4, 7, Over(f.glyphs[11]));
}

TEST(Font, SpaceMovesByGlyphZeroWidth) {
    TestFont f;
    wSurface32 page = Page();
    f.TextOut(page, "  1", 0, 0);
    ExpectBlock(page, 4, 0, 3, 5, Over(f.glyphs[1]));
    EXPECT_EQ(page.At(0, 0), kGround);
}

// A character outside the table neither draws nor moves the pen, but is counted.
TEST(Font, UnknownCharactersAreSkippedWithoutMovingThePen) {
    TestFont f;
    wSurface32 with = Page(), without = Page();
    EXPECT_EQ(f.TextOut(with, "a#b\xe9" "c\t,!", 2, 2), 8);
    EXPECT_EQ(f.TextOut(without, "abc", 2, 2), 3);
    EXPECT_TRUE(SamePixels(with, without));
    for (const char* text : {"#", "\xe9", "\x01", "\x7f\x80\xff", "(),;!?'\"=", "\r\t"}) {
        SCOPED_TRACE(text);
        wSurface32 page = Page();
        f.TextOut(page, text, 2, 2);
        EXPECT_TRUE(SamePixels(page, Page()));
    }
}

TEST(Font, EmptyTextDrawsNothingAndReturnsZero) {
    TestFont f;
    wSurface32 page = Page();
    EXPECT_EQ(f.TextOut(page, "", 3, 3), 0);
    EXPECT_EQ(f.TextOut(page, nullptr, 3, 3), 0);
    EXPECT_TRUE(SamePixels(page, Page()));
}

// Glyphs are added with saturation: black leaves the page, bright saturates at 255; text
// running off the page is cut by the blits, not wrapped.
TEST(Font, GlyphsAreAddedWithSaturationAndCutAtTheEdges) {
    wFont f;
    f.glyphs[0] = Solid(3, 2, wPixel32(0, 0, 0));
    f.glyphs[0].At(1, 0) = wPixel32(250, 5, 0);
    wSurface32 page = Solid(8, 4, wPixel32(10, 10, 10));
    f.TextOut(page, "000", 4, 3);  // pen at 4, 7 and 10 on the last row
    EXPECT_EQ(page.At(5, 3), wPixel32(255, 15, 10));
    EXPECT_EQ(page.At(4, 3), wPixel32(10, 10, 10));
    EXPECT_EQ(page.At(7, 3), wPixel32(10, 10, 10));
    EXPECT_EQ(page.At(0, 3), wPixel32(10, 10, 10));  // nothing wrapped round
    f.TextOut(page, "0", -1, 0);                      // cut at the left edge
    EXPECT_EQ(page.At(0, 0), wPixel32(255, 15, 10));
}

TEST(Font, DrawCharModesCopyAddAndMultiply) {
    wFont f;
    const wSurface32 glyph = Solid(1, 1, wPixel32(128, 200, 0, 7));
    const wPixel32 ground(100, 100, 100, 2);
    struct Case {
        int mode;
        wPixel32 expected;
    } cases[] = {{0, wPixel32(128, 200, 0, 7)}, {1, wPixel32(228, 255, 100, 9)},
                 {2, wPixel32(50, 78, 0, 0)},   {3, ground}};
    for (const Case& c : cases) {
        wSurface32 page = Solid(2, 2, ground);
        f.DrawChar(page, glyph, 1, 1, c.mode);
        EXPECT_EQ(page.At(1, 1), c.expected) << c.mode;
        EXPECT_EQ(page.At(0, 0), ground);
    }
}

// TextOut draws through the virtual DrawChar, always in mode 1.
TEST(Font, TextOutDrawsEveryGlyphThroughDrawCharInModeOne) {
    struct Recording : TestFont {
        void DrawChar(wSurface32&, const wSurface32& glyph, int x, int y, int mode) override {
            calls.push_back({&glyph, x, y, mode});
        }
        struct Call {
            const wSurface32* glyph;
            int x, y, mode;
        };
        std::vector<Call> calls;
    } f;
    wSurface32 page = Page();
    f.TextOut(page, "a.\nZ", 5, 6);
    ASSERT_EQ(f.calls.size(), 3u);
    EXPECT_EQ(f.calls[0].glyph, &f.glyphs[10]);
    EXPECT_EQ(f.calls[1].glyph, &f.point);
    EXPECT_EQ(f.calls[1].x, 5 + f.glyphs[10].width);
    EXPECT_EQ(f.calls[2].glyph, &f.glyphs[35]);
    EXPECT_EQ(f.calls[2].x, 5);
    EXPECT_EQ(f.calls[2].y, 6 + f.glyphs[0].height);
    for (const auto& c : f.calls) EXPECT_EQ(c.mode, 1);
}

const char* const kSpecialNames[] = {"point", "2point", "slach", "anti_slach", "plus", "moins", "under", "mult"};

// The folder of a font whose pictures each have a size of their own: glyph i is
// (1 + i % 7) x (2 + i % 5), special k is (k + 1) x 9.
void WriteFontFolder(const ScratchDir& dir) {
    for (int i = 0; i < wFont::kGlyphCount; ++i) {
        const std::string stem(1, static_cast<char>(i < 10 ? '0' + i : 'a' + i - 10));
        WriteBytes(dir / (stem + ".jpg"), SolidJpeg(1 + i % 7, 2 + i % 5, wPixel32(200, 100, 50)));
    }
    for (int k = 0; k < 8; ++k) WriteBytes(dir / (std::string(kSpecialNames[k]) + ".jpg"), SolidJpeg(k + 1, 9, wPixel32(0, 0, 255)));
}

TEST(Font, LoadsTheFortyFourPicturesOfAFolder) {
    ScratchDir dir("qm_font");
    WriteFontFolder(dir);
    wFont f;
    f.Load(dir.path().string().c_str());
    EXPECT_EQ(f.extension, ".jpg");
    EXPECT_EQ(f.glyphCount, 36);
    for (int i = 0; i < wFont::kGlyphCount; ++i) {
        EXPECT_EQ(f.glyphs[i].width, 1 + i % 7) << i;
        EXPECT_EQ(f.glyphs[i].height, 2 + i % 5) << i;
        EXPECT_NEAR(f.glyphs[i].At(0, 0).r, 200, 3);
    }
    const wSurface32* specials[] = {&f.point, &f.deuxpoint, &f.slach, &f.anti_slach, &f.plus, &f.moins, &f.under, &f.mult};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(specials[k]->width, k + 1) << kSpecialNames[k];
        EXPECT_EQ(specials[k]->height, 9);
        EXPECT_NEAR(specials[k]->At(0, 0).b, 255, 3);
    }
}

TEST(Font, AMissingPictureIsAFatalErrorNamingTheFile) {
    ScratchDir dir("qm_font");
    WriteFontFolder(dir);
    for (const char* stem : {"2point", "q", "9"}) {
        std::filesystem::remove(dir / (std::string(stem) + ".jpg"));
        wFont f;
        const wFatalReport r = CatchFatal([&] { f.Load(dir.path().string().c_str()); });
        EXPECT_EQ(r.caption, "Fichier absent") << stem;
        EXPECT_NE(r.text.find(std::string("\\") + stem + ".jpg"), std::string::npos) << r.text;
        WriteBytes(dir / (std::string(stem) + ".jpg"), SolidJpeg(2, 2, wPixel32(1, 1, 1)));
    }
}

}  // namespace
