#include <gtest/gtest.h>

#include <string>

#include "EffectScriptSupport.h"
#include "ScriptTestSupport.h"
#include "effects/SoftLine.h"

using Script = scripttest::OnePartScript;

namespace {

std::string LineObject(int mode, const char* ends = "X1 = 3, Y1 = 4, X2 = 90, Y2 = 33") {
    return std::string("Line l { ") + ends + ", Color = rgb(200;100;50), Mode = " + std::to_string(mode) + " }";
}

// Mode 0 is the plain line: from (0, 0) to (3, 0) it writes (1, 0), (2, 0), (3, 0).
TEST(EffectLine, ModeZeroDrawsThePlainLine) {
    Script s({LineObject(0, "X1 = 0, Y1 = 0, X2 = 3, Y2 = 0")});
    s.Frame(0);
    s.frame.Clear(wPixel32(0, 0, 0));
    s.Frame(1);
    for (int x = 0; x < 6; ++x) EXPECT_EQ(s.frame.At(x, 0), x >= 1 && x <= 3 ? wPixel32(200, 100, 50) : wPixel32(0, 0, 0));
    EXPECT_EQ(s.frame.At(1, 1), wPixel32(0, 0, 0));
}

// Every mode against the drawing operation it names, called directly on a copy.
TEST(EffectLine, EachModeDrawsItsShape) {
    const wPixel32 k(200, 100, 50);
    struct Case {
        int mode;
        void (*draw)(wSurface32&, wPixel32);
    } cases[] = {
        {0, [](wSurface32& d, wPixel32 c) { d.DrawLine(3, 4, 90, 33, c); }},
        {1, [](wSurface32& d, wPixel32 c) { DrawSoftLine(d, 3, 4, 90, 33, c); }},
        {2, [](wSurface32& d, wPixel32 c) { d.Cadre(3, 4, 90, 33, c); }},
        {3, [](wSurface32& d, wPixel32 c) { d.Rectangle(3, 4, 90, 33, c); }},
        {4, [](wSurface32& d, wPixel32 c) { d.RectangleAdds(3, 4, 90, 33, c); }},
        {5, [](wSurface32& d, wPixel32 c) { d.DrawLine(3, 4, 90, 33, c); }},
        {-1, [](wSurface32& d, wPixel32 c) { d.DrawLine(3, 4, 90, 33, c); }},
    };
    for (const Case& c : cases) {
        Script s({LineObject(c.mode)});
        s.Frame(0);
        effectscript::FillRandom(s.frame, 11);
        wSurface32 expected = effectscript::Clone(s.frame);
        s.Frame(1);
        c.draw(expected, k);
        EXPECT_EQ(effectscript::FirstDifference(s.frame, expected), "") << "mode " << c.mode;
    }
}

// A soft line leaving the first row going down, and one leaving the last row going up:
// the pixel one row back from their first steps is outside the window and stays as it was.
TEST(EffectLine, SoftLineStaysInsideAWindow) {
    Script s({"Surface32 w { val = window, mere = default, x1 = 10, y1 = 10, x2 = 200, y2 = 50 }",
              "Line top { dest = w, X1 = 0, Y1 = 0, X2 = 150, Y2 = 6, Color = rgb(255;255;255), Mode = 1 }",
              "Line bottom { dest = w, X1 = 0, Y1 = 39, X2 = 150, Y2 = 33, Color = rgb(255;255;255), Mode = 1 }"});
    s.frame.Clear(wPixel32(0, 0, 0));
    s.Frame(1);
    int inside = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 512; ++x) {
            const bool in = x >= 10 && x < 200 && y >= 10 && y < 50;
            if (!in) {
                ASSERT_EQ(s.frame.At(x, y), wPixel32(0, 0, 0)) << x << "," << y;
            }
            inside += in && !(s.frame.At(x, y) == wPixel32(0, 0, 0));
        }
    EXPECT_GT(inside, 250);
}

}  // namespace
