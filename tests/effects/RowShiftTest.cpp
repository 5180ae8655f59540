// Torn rows: one row shifted both ways with the colour fill, and whole surfaces with the
// random values and sines worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EffectsTestSupport.h"
#include "effects/RowShift.h"

namespace {

const wPixel32 kFill(9, 9, 9, 9);

std::vector<wPixel32> Numbered(int n) {
    std::vector<wPixel32> row;
    for (int i = 0; i < n; ++i) row.push_back(wPixel32(i, 0, 0, 0));
    return row;
}

// Pixel x takes the old pixel x - n; the n pixels uncovered on the left (n > 0) or the -n
// on the right (n < 0) take the colour; n = 0 or |n| > width leaves the row.
TEST(RowShift, RowsShiftBothWaysAndFillWithTheColour) {
    const int w = 6;
    for (int n = -8; n <= 8; ++n) {
        std::vector<wPixel32> row = Numbered(w);
        ShiftRow(row.data(), w, n, kFill);
        for (int x = 0; x < w; ++x) {
            wPixel32 expected = wPixel32(x, 0, 0, 0);
            if (n >= -w && n <= w && n != 0) {
                const int from = x - n;
                expected = from >= 0 && from < w ? wPixel32(from, 0, 0, 0) : kFill;
            }
            EXPECT_EQ(row[x], expected) << "n " << n << " x " << x;
        }
    }
    std::vector<wPixel32> row = Numbered(w);
    ShiftRow(row.data(), w, int64_t(1) << 40, kFill);
    EXPECT_EQ(row, Numbered(w));
}

// With the power 0 every row moves by int(decalage), toward zero.
TEST(RowShift, PowerZeroShiftsEveryRowByTheOffset) {
    for (double offset : {3.9, -2.7, 0.4}) {
        wSurface32 s(10, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 10; ++x) s.At(x, y) = wPixel32(x, y, 0, 0);
        ScriptedRandom::Set({12345});
        ShiftRows(s, 0, 0.7, 0.0, offset, kFill, &ScriptedRandom::Draw);
        const int n = static_cast<int>(offset);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 10; ++x) {
                const int from = x - n;
                EXPECT_EQ(s.At(x, y), from >= 0 && from < 10 ? wPixel32(from, y, 0, 0) : kFill) << offset;
            }
        EXPECT_EQ(ScriptedRandom::next, 4u);  // one random value per row
    }
}

// Row 0 at t = pi / 2 with r = 0 and power 0.25: kind 0 has s = 1 and n = int(-16 * 0.25)
// = -4; kind 1 has s = sin(pi / 2 + 3) = -0.98999 and n = int(3.96) = 3; kind 2 is kind 0.
TEST(RowShift, KindsByHand) {
    struct Case {
        int kind, n;
    } cases[] = {{0, -4}, {1, 3}, {2, -4}};
    for (const Case& c : cases) {
        wSurface32 s(8, 1);
        for (int x = 0; x < 8; ++x) s.At(x, 0) = wPixel32(x, 0, 0, 0);
        ScriptedRandom::Set({0});
        ShiftRows(s, c.kind, M_PI / 2, 0.25, 0.0, kFill, &ScriptedRandom::Draw);
        for (int x = 0; x < 8; ++x) {
            const int from = x - c.n;
            EXPECT_EQ(s.At(x, 0), from >= 0 && from < 8 ? wPixel32(from, 0, 0, 0) : kFill) << c.kind << " " << x;
        }
    }
}

// Other kinds draw nothing and take no random value; huge or undefined shifts leave rows.
TEST(RowShift, OtherKindsAndRunawayShiftsLeaveTheSurface) {
    wSurface32 s = SolidPicture(5, 3, wPixel32(4, 5, 6));
    for (int kind : {3, -1, 1000}) {
        ScriptedRandom::Set({100});
        ShiftRows(s, kind, 1.0, 50.0, 1.0, kFill, &ScriptedRandom::Draw);
        EXPECT_EQ(ScriptedRandom::next, 0u);
    }
    ShiftRows(s, 0, 1.0, 1e300, 0.0, kFill, &ScriptedRandom::Draw);
    ShiftRows(s, 0, 1.0, NAN, 0.0, kFill, &ScriptedRandom::Draw);
    EXPECT_TRUE(SamePixels(s, SolidPicture(5, 3, wPixel32(4, 5, 6))));
}

// A window: rows are shifted inside it, by the window's width and not the backing's, and the
// pixels beside it stay. Power 0 moves every row by int(offset): 3 to the right (pixel x takes
// x - 3, the first 3 take the colour), then 5 to the left (pixel x takes x + 5, which exists
// only for x < 2 in a window 7 wide; the rest take the colour).
TEST(RowShift, WindowsKeepThePixelsBesideThem) {
    const int w = 7, h = 5;
    for (int n : {3, -5}) {
        Guarded g(w, h, wPixel32(50, 50, 50));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) g.view.At(x, y) = wPixel32(x, y, 0, 0);
        ScriptedRandom::Set({0, 32767, 16000, 5, 30000});
        ShiftRows(g.view, 0, 0.0, 0.0, double(n), kFill, &ScriptedRandom::Draw);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int from = x - n;
                EXPECT_EQ(g.view.At(x, y), from >= 0 && from < w ? wPixel32(from, y, 0, 0) : kFill)
                    << "n " << n << " x " << x << " y " << y;
            }
        EXPECT_TRUE(g.GuardIntact()) << n;
    }
}

}  // namespace
