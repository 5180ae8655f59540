/*
 * Tests how spline curves, key marks, the current position and value text are drawn into a 395 x
 * 180 window cut from a 640 x 224 panel, and how keys are found and evaluated. Each fixture test
 * fills the panel with a sentinel colour, so ChangedOutsideWindow counts any pixel written beyond
 * the window at (230, 30), and At reads in window coordinates. Text is checked by drawing the
 * expected string with a second font onto a sentinel surface and comparing that region. Each
 * drawing test builds keys with AddKey and calls PreCalc before drawing.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "EditorTestSupport.h"
#include "editor/SplineKeys.h"
#include "editor/SplineView.h"

namespace {

const wPixel32 kWhite(255, 255, 255), kGrey(155, 155, 155), kRed(255, 0, 0), kSentinel(7, 8, 9);

// Keys of the given type at (time, values).
template <int D>
void AddKey(wKeyedSpline<D>& s, float time, std::initializer_list<float> values, wSType type = kSTypeConstant) {
    const float extra[3] = {0, 0, 0};
    s.AppendKey(time, extra, type);
    int c = 0;
    // Fills the key just appended, index KeyCount() - 1, one component at a time in list order; a
    // 3D key takes nine values.
    for (float v : values) s.SetKeyValue(s.KeyCount() - 1, c++, v);
}

class SplineViewTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        font_.Load(FontDir().c_str());
        up_ = Solid(640, 224, kSentinel);
    }
    // Pixels of the up panel outside the view's window that changed.
    int ChangedOutsideWindow() const {
        int n = 0;
        for (int y = 0; y < up_.height; ++y)
            for (int x = 0; x < up_.width; ++x) {
                // The window's bounds: 230 + 395 = 625 and 30 + 180 = 210.
                const bool inside = x >= 230 && x < 625 && y >= 30 && y < 210;
                if (!inside && !(up_.At(x, y) == kSentinel)) ++n;
            }
        return n;
    }
    wPixel32 At(int x, int y) const { return up_.At(230 + x, 30 + y); }

    wFont font_;
    wSurface32 up_;
};

TEST_F(SplineViewTest, OneDimensionalCurveKeysAndPosition) {
    // Constant keys: 2 from time 50, -1 from time 100; end 200; m = 2. Columns are
    // t x 390 / 200, rows 90 - v x 35.
    wSpline1d s;
    s.period = 200.0f;
    AddKey(s, 50.0f, {2.0f});
    AddKey(s, 100.0f, {-1.0f});
    s.PreCalc();
    wSurface32 window = wSplineView::WindowOf(up_);
    ASSERT_EQ(window.width, 395);
    ASSERT_EQ(window.height, 180);
    wSplineView::Draw1D(window, font_, s, 150.0f);

    // Columns truncate: key 50 gives 97.5, so 97; key 100 gives 195; position 150 gives 292.5, so
    // 292. Rows: 90 - 2 x 35 = 20 and 90 + 35 = 125.
    EXPECT_EQ(At(146, 20), kWhite);   // t = 75: 146.25, value 2
    EXPECT_EQ(At(312, 125), kWhite);  // t = 160, value -1
    EXPECT_EQ(At(370, 125), kWhite);  // t = 190
    // Before the first key there is no curve: rows 20 and 125 stay as they were there.
    for (int x = 0; x < 97; ++x) {
        EXPECT_EQ(At(x, 20), kSentinel) << x;
        EXPECT_EQ(At(x, 125), kSentinel) << x;
    }
    for (int row = 0; row < 180; ++row) {
        EXPECT_EQ(At(97, row), kGrey) << row;    // key at 50
        EXPECT_EQ(At(195, row), kGrey) << row;   // key at 100
        EXPECT_EQ(At(292, row), kRed) << row;    // position 150
    }
    EXPECT_EQ(ChangedOutsideWindow(), 0);

    // The value at the position, "%f" at (50, 80): the pixels there are the font's.
    wSurface32 expected = Solid(395, 180, kSentinel);
    wFont font;
    font.Load(FontDir().c_str());
    font.TextOut(expected, "-1.000000", 50, 80);
    // At 150 the last constant key, -1, holds, so that is the printed value; only the text's
    // rectangle is compared.
    EXPECT_EQ(DifferentPixels(window, expected, 50, 80, 96, 92), 0);
}

TEST_F(SplineViewTest, ScaleIsTheLargestKeyAsAWholeNumberAndOneWithinOne) {
    struct Case {
        std::initializer_list<float> values;
        int m;
    } cases[] = {{{3.0f, -12.7f}, 12}, {{0.5f, -0.9f}, 1}, {{0.0f}, 1}, {{1.5f}, 1}, {{-2.0f, 2.5f}, 2}};
    for (const Case& c : cases) {
        wSpline1d s;
        float t = 0.0f;
        for (float v : c.values) AddKey(s, t++, {v});
        EXPECT_EQ(wSplineView::Scale1D(s), c.m);
    }
    // Keys within +-1 draw with m = 1: a constant 0.5 on row 90 - 35.
    wSpline1d s;
    s.period = 100.0f;
    AddKey(s, 0.0f, {0.5f});
    s.PreCalc();
    wSurface32 window = wSplineView::WindowOf(up_);
    wSplineView::Draw1D(window, font_, s, 0.0f);
    EXPECT_EQ(At(200, 55), kWhite);
}

// Values near the float limit, a key at 1e30, positions before zero and far past the end, and a
// huge period must all be clipped; only the sentinel border is checked.
TEST_F(SplineViewTest, HostileValuesStayInsideTheWindow) {
    wSpline1d s;
    s.period = 100.0f;
    AddKey(s, 0.0f, {3.0e38f}, kSTypeSmooth);
    AddKey(s, 10.0f, {-3.0e38f}, kSTypeSmooth);
    AddKey(s, 1.0e30f, {1.0f}, kSTypeSmooth);
    s.PreCalc();
    wSurface32 window = wSplineView::WindowOf(up_);
    wSplineView::Draw1D(window, font_, s, -5.0f);
    wSplineView::Draw1D(window, font_, s, 1.0e38f);
    s.period = 1.0e38f;
    wSplineView::Draw1D(window, font_, s, 3.0f);
    EXPECT_EQ(ChangedOutsideWindow(), 0);
}

TEST_F(SplineViewTest, TwoDimensionalPathAndPoint) {
    wSpline2d s;
    s.period = 40.0f;
    AddKey(s, 0.0f, {200.0f, 100.0f});
    AddKey(s, 20.0f, {300.0f, 120.0f});
    s.PreCalc();
    wSurface32 window = wSplineView::WindowOf(up_);
    wSplineView::Draw2D(window, font_, s, 25.0f);
    // In 2D a value (x, y) lands at column x + 50, row y + 50; at 25 the second constant key,
    // (300, 120), holds and is printed on two lines.
    EXPECT_EQ(At(250, 150), kWhite);  // (200, 100) + 50
    EXPECT_EQ(At(350, 170), kWhite);  // (300, 120) + 50
    EXPECT_EQ(ChangedOutsideWindow(), 0);
    wSurface32 expected = Solid(395, 180, kSentinel);
    wFont font;
    font.Load(FontDir().c_str());
    font.TextOut(expected, "300.000000", 30, 70);
    font.TextOut(expected, "120.000000", 30, 80);
    EXPECT_EQ(DifferentPixels(window, expected, 30, 70, 110, 92), 0);
}

TEST_F(SplineViewTest, ThreeDimensionalValuesInThreeLines) {
    wSpline3d s;
    s.period = 10.0f;
    AddKey(s, 0.0f, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    s.PreCalc();
    wSurface32 window = wSplineView::WindowOf(up_);
    wSplineView::Draw3D(window, font_, s, 5.0f);
    wSurface32 expected = Solid(395, 180, kSentinel);
    wFont font;
    font.Load(FontDir().c_str());
    font.TextOut(expected, "1.000000 2.000000 3.000000", 30, 70);
    font.TextOut(expected, "4.000000 5.000000 6.000000", 30, 80);
    font.TextOut(expected, "7.000000 8.000000 9.000000", 30, 90);
    // The whole window is compared, so in 3D only the three text lines are drawn, with no curve or
    // marks.
    EXPECT_TRUE(SamePixels(CopyOf(window), expected));
}

TEST(SplineKeys, KeyAtOrBeforeAndEvaluationBeforeTheFirstKey) {
    wSpline1d s;
    AddKey(s, 10.0f, {4.0f});
    AddKey(s, 20.0f, {8.0f});
    s.PreCalc();
    struct Case {
        float t;
        int key;
    } cases[] = {{5.0f, -1}, {10.0f, 0}, {19.99f, 0}, {20.0f, 1}, {1e30f, 1}, {-1e30f, -1}};
    for (const Case& c : cases) EXPECT_EQ(KeyAtOrBefore(s, c.t), c.key) << c.t;
    float v[1];
    EvaluateAt(s, 5.0f, v);  // before the first key: its value, no fatal error
    EXPECT_EQ(v[0], 4.0f);
    EvaluateAt(s, 20.0f, v);
    EXPECT_EQ(v[0], 8.0f);
    wSpline1d empty;
    EXPECT_EQ(KeyAtOrBefore(empty, 3.0f), -1);
    EvaluateAt(empty, 3.0f, v);
    EXPECT_EQ(v[0], 0.0f);
}

}  // namespace
