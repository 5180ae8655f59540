/*
 * Places the screen inside the window and converts coordinates between the two. FitScreen picks
 * the largest whole scale that fits; when even 1x does not fit, it picks the largest size that
 * keeps the aspect ratio, and it centres the result either way. WindowToScreen and ScreenToWindow
 * convert points through the resulting viewport in each direction.
 */
#include "platform/Viewport.h"

#include <algorithm>

namespace platform {
namespace {

// This rounds toward minus infinity rather than toward zero: -3/2 gives -2. That way a border
// pixel left of the viewport maps to a negative screen x instead of 0.
int FloorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return static_cast<int>(q);
}

}  // namespace

Viewport FitScreen(int windowW, int windowH, int screenW, int screenH) {
    Viewport v;
    if (windowW <= 0 || windowH <= 0 || screenW <= 0 || screenH <= 0) return v;
    // Example: a 1920x1080 window and a 640x480 screen give min(3, 2) = 2, so the viewport is
    // 1280x960 at (320, 60).
    const int whole = std::min(windowW / screenW, windowH / screenH);
    if (whole >= 1) {
        v.w = screenW * whole;
        v.h = screenH * whole;
    } else if (static_cast<long long>(windowW) * screenH <= static_cast<long long>(windowH) * screenW) {
        // Window narrower than the screen's shape: full width, height by the ratio.
        v.w = windowW;
        v.h = std::max(1, static_cast<int>(static_cast<long long>(windowW) * screenH / screenW));
    } else {
        v.h = windowH;
        v.w = std::max(1, static_cast<int>(static_cast<long long>(windowH) * screenW / screenH));
    }
    v.x = (windowW - v.w) / 2;
    v.y = (windowH - v.h) / 2;
    return v;
}

void WindowToScreen(const Viewport& v, int screenW, int screenH, int wx, int wy, int& sx, int& sy) {
    if (v.w <= 0 || v.h <= 0) {
        sx = sy = 0;
        return;
    }
    sx = FloorDiv(static_cast<long long>(wx - v.x) * screenW, v.w);
    sy = FloorDiv(static_cast<long long>(wy - v.y) * screenH, v.h);
}

void ScreenToWindow(const Viewport& v, int screenW, int screenH, int sx, int sy, int& wx, int& wy) {
    if (screenW <= 0 || screenH <= 0) {
        wx = wy = 0;
        return;
    }
    // Uses the pixel centre, (2s+1)/2 screen pixels. At 2x scale, screen x 0 lands at v.x +
    // 1280/1280 = v.x + 1.
    wx = v.x + static_cast<int>((2LL * sx + 1) * v.w / (2LL * screenW));
    wy = v.y + static_cast<int>((2LL * sy + 1) * v.h / (2LL * screenH));
}

}  // namespace platform
