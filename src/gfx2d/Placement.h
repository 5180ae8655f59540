#pragma once
// The clip rule shared by every blit that places a source of w x h pixels at (x, y) on a
// destination of W x H: the drawn area is [x, x + w) x [y, y + h) intersected with
// [0, W) x [0, H); destination (X, Y) takes source (X - x, Y - y).

#include <algorithm>
#include <cstdint>

struct wPlacement {
    int dstX, dstY;  // top-left of the drawn area in the destination
    int srcX, srcY;  // the matching source pixel
    int width, height;
};

// False when nothing is drawn. 64-bit sums: placements far outside never wrap.
inline bool ClipPlacement(int dstW, int dstH, int srcW, int srcH, int x, int y, wPlacement& p) {
    const int64_t x0 = std::max<int64_t>(x, 0), y0 = std::max<int64_t>(y, 0);
    const int64_t x1 = std::min<int64_t>(int64_t(x) + srcW, dstW);
    const int64_t y1 = std::min<int64_t>(int64_t(y) + srcH, dstH);
    if (x0 >= x1 || y0 >= y1) return false;
    p.dstX = static_cast<int>(x0);
    p.dstY = static_cast<int>(y0);
    p.srcX = static_cast<int>(x0 - x);
    p.srcY = static_cast<int>(y0 - y);
    p.width = static_cast<int>(x1 - x0);
    p.height = static_cast<int>(y1 - y0);
    return true;
}
