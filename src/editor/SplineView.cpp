/*
 * Draws the up panel's spline views. Each view first prints the value at the edit position through
 * EvaluateAt. The 1D and 2D views then plot the curve by sampling kSteps times across the spline's
 * period. ToPixel turns each floating coordinate into a pixel. The 1D view scales rows by the
 * largest key magnitude and marks the key times and the edit position with vertical lines. The 2D
 * view plots the path shifted by 50, and the 3D view only prints.
 */
#include "editor/SplineView.h"

#include <cmath>
#include <cstdio>

#include "editor/SplineKeys.h"
#include "gfx2d/Font.h"
#include "gfx2d/Surface32.h"

namespace {

const wPixel32 kCurve(255, 255, 255);
const wPixel32 kKeyLine(155, 155, 155);
const wPixel32 kPositionLine(255, 0, 0);

// A coordinate computed in floating point as a pixel index: held to +-1000000 (NaN goes
// to the low end) before the conversion, so every value maps to a point, drawn or not.
int ToPixel(float v) {
    constexpr float kLimit = 1000000.0f;
    if (!(v > -kLimit)) return -static_cast<int>(kLimit);
    if (!(v < kLimit)) return static_cast<int>(kLimit);
    return static_cast<int>(v);
}

void VerticalLine(wSurface32& window, int column, wPixel32 colour) {
    if (column < 0 || column >= window.width) return;
    // The line covers rows 0 to 179 and stops sooner if the window is shorter; a column outside
    // the window draws nothing.
    for (int row = 0; row < 180 && row < window.height; ++row) window.PutPixel(column, row, colour);
}

// Curve points start at the first key: keys are in time order.
template <int D>
bool Before(const wKeyedSpline<D>& spline, float t) {
    // A NaN t fails >= and counts as before, so no point is drawn for it.
    return spline.keys.empty() || !(t >= spline.keys[0].time);
}

}  // namespace

wSurface32 wSplineView::WindowOf(const wSurface32& up) { return wSurface32::Window(up, kLeft, kTop, kRight, kBottom); }

int wSplineView::Scale1D(const wSpline1d& spline) {
    float largest = 0.0f;
    for (const wSKey<1>& k : spline.keys) largest = std::fmax(largest, std::fabs(k.v[0].value));
    // fmax returns the other argument when one is NaN, so a NaN key value is ignored; keys 0.4 and
    // -2.7 give largest 2.7 and m 2.
    const int m = ToPixel(largest);
    return m >= 1 ? m : 1;
}

// With end 10, t 5 maps to column 195, and t equal to end maps to 390, inside the 395-pixel
// window.
int wSplineView::Column1D(float t, float end) { return ToPixel(t * 390.0f / end); }

// Value 0 sits on row 90; with m 2, value 2 goes to row 20 and -2 to row 160.
int wSplineView::Row1D(float v, int m) { return ToPixel(90.0f - v * 70.0f / static_cast<float>(m)); }

void wSplineView::Draw1D(wSurface32& window, wFont& font, wSpline1d& spline, float posrow) {
    float value[1];
    EvaluateAt(spline, posrow, value);
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value[0]));
    font.TextOut(window, text, 50, 80);

    const float end = spline.period;
    // end is both the sampling span and Column1D's divisor, so a zero, negative, NaN or infinite
    // period skips the plot and leaves only the text.
    if (!(end > 0.0f) || !std::isfinite(end)) return;
    const int m = Scale1D(spline);
    for (int i = 0; i < kSteps; ++i) {
        // t runs from 0 to just under end in thousandths: with end 2, in steps of 0.002.
        const float t = static_cast<float>(i) * end / kSteps;
        if (Before(spline, t)) continue;
        float v[1];
        EvaluateAt(spline, t, v);
        window.PutPixel(Column1D(t, end), Row1D(v[0], m), kCurve);
    }
    // Key lines come after the curve and the red position line comes last, so the red line is
    // drawn over both.
    for (const wSKey<1>& k : spline.keys) VerticalLine(window, Column1D(k.time, end), kKeyLine);
    VerticalLine(window, Column1D(posrow, end), kPositionLine);
}

void wSplineView::Draw2D(wSurface32& window, wFont& font, wSpline2d& spline, float posrow) {
    float point[2];
    EvaluateAt(spline, posrow, point);
    char text[64];
    std::snprintf(text, sizeof text, "%-4f", static_cast<double>(point[0]));
    font.TextOut(window, text, 30, 70);
    std::snprintf(text, sizeof text, "%-4f", static_cast<double>(point[1]));
    font.TextOut(window, text, 30, 80);

    const float end = spline.period;
    // The 2D path starts at t = 0.1, so a period of 0.1 or less would leave no sample.
    if (!(end > 0.1f) || !std::isfinite(end)) return;
    for (int i = 0;; ++i) {
        const float t = 0.1f + static_cast<float>(i) * end / kSteps;
        // With end 1, t runs 0.1, 0.101, ... up to about 0.999, which gives about 900 points
        // before t reaches end.
        if (!(t < end)) break;
        if (Before(spline, t)) continue;
        float p[2];
        EvaluateAt(spline, t, p);
        // The path's x and y become the column and row after a shift of 50, so the path's origin
        // sits at (50, 50) of the window.
        window.PutPixel(ToPixel(p[0] + 50.0f), ToPixel(p[1] + 50.0f), kCurve);
    }
}

void wSplineView::Draw3D(wSurface32& window, wFont& font, wSpline3d& spline, float posrow) {
    float v[9];
    EvaluateAt(spline, posrow, v);
    char text[160];
    for (int line = 0; line < 3; ++line) {
        std::snprintf(text, sizeof text, "%-4f %-4f %-4f", static_cast<double>(v[line * 3]),
                      static_cast<double>(v[line * 3 + 1]), static_cast<double>(v[line * 3 + 2]));
        font.TextOut(window, text, 30, 70 + 10 * line);
    }
}
