#pragma once
// The spline views of the editor's up panel, drawn into the window from (230, 30) to
// (625, 210) of the panel (395 x 180 pixels); coordinates below are the window's.
//
//  1D: the value at the edit position ("%f" at (50, 80)); when the spline's end time is
//      above 0, the curve in white, one point per thousandth of the end time, at column
//      t x 390 / end and row 90 - value x 70 / m, with m the largest absolute key value as
//      a whole number (1 when every key lies within +-1, so the view keeps a scale); a
//      grey line at each key's column and a red one at the edit position's.
//  2D: the point at the edit position, x and y ("%-4f" at (30, 70) and (30, 80)); when
//      the end time is above 0.1, the path in white from t = 0.1, each point (x, y) at
//      (x + 50, y + 50).
//  3D: the nine values at the edit position, three lines "%-4f %-4f %-4f" (rotation,
//      translation, scale) at (30, 70), (30, 80) and (30, 90).
// Nothing is drawn outside the window. Times before a spline's first key show the first
// key's values and draw no curve point.

#include "script/Spline.h"

class wFont;
class wSurface32;

class wSplineView {
public:
    static constexpr int kLeft = 230, kTop = 30, kRight = 625, kBottom = 210;
    static constexpr int kSteps = 1000;

    // The window of the up panel that the views draw into.
    static wSurface32 WindowOf(const wSurface32& up);

    static void Draw1D(wSurface32& window, wFont& font, wSpline1d& spline, float posrow);
    static void Draw2D(wSurface32& window, wFont& font, wSpline2d& spline, float posrow);
    static void Draw3D(wSurface32& window, wFont& font, wSpline3d& spline, float posrow);

    // The 1D view's m: the largest absolute key value as a whole number, at least 1.
    static int Scale1D(const wSpline1d& spline);
    // Column of time t and row of value v in the 1D view (pixel values held to +-1000000).
    static int Column1D(float t, float end);
    static int Row1D(float v, int m);
};
