// Lines, frames, rectangles, discs and scaled sprites. Nothing here writes outside the
// destination, whatever the coordinates (huge, negative, not a number).

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

#include "gfx2d/BlendKernels.h"
#include "gfx2d/Surface32.h"

using namespace blend;

namespace {

// Truncation toward zero that saturates instead of overflowing; not-a-number gives 0.
int TruncToInt(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT_MAX;
    if (v <= -2147483648.0) return INT_MIN;
    return static_cast<int>(v);
}

// --- DrawLine -----------------------------------------------------------------------------

struct wLineEnds {
    int64_t x1, y1, x2, y2;
};

// Both ends beyond the same edge.
bool LineRejected(const wLineEnds& l, int64_t W, int64_t H) {
    return (l.x1 < 0 && l.x2 < 0) || (l.x1 >= W && l.x2 >= W) || (l.y1 < 0 && l.y2 < 0) ||
           (l.y1 >= H && l.y2 >= H);
}

// a * b / c + e with a 128-bit product, truncating toward zero. The result lies between
// the two ends of the line, so it fits.
int64_t Lerp(int64_t a, int64_t b, int64_t c, int64_t e) {
    return static_cast<int64_t>(static_cast<__int128>(a) * b / c) + e;
}

// Moves the ends onto the surface edges, x first, then y, re-testing the rejection after
// every move. False when the line misses the surface.
bool ClipLine(wLineEnds& l, int64_t W, int64_t H) {
    if (LineRejected(l, W, H)) return false;
    if (l.x1 < 0) {
        l.y1 = Lerp(l.y2 - l.y1, l.x2, l.x1 - l.x2, l.y2);
        l.x1 = 0;
        if (LineRejected(l, W, H)) return false;
    }
    if (l.x2 < 0) {
        l.y2 = Lerp(l.y1 - l.y2, l.x1, l.x2 - l.x1, l.y1);
        l.x2 = 0;
        if (LineRejected(l, W, H)) return false;
    }
    if (l.x1 >= W) {
        l.y1 = Lerp(W - l.x2 - 1, l.y2 - l.y1, l.x2 - l.x1, l.y2);
        l.x1 = W - 1;
        if (LineRejected(l, W, H)) return false;
    }
    if (l.x2 >= W) {
        l.y2 = Lerp(W - l.x1 - 1, l.y1 - l.y2, l.x1 - l.x2, l.y1);
        l.x2 = W - 1;
        if (LineRejected(l, W, H)) return false;
    }
    if (l.y1 < 0) {
        l.x1 = Lerp(l.x2 - l.x1, l.y2, l.y1 - l.y2, l.x2);
        l.y1 = 0;
        if (LineRejected(l, W, H)) return false;
    }
    if (l.y2 < 0) {
        l.x2 = Lerp(l.x1 - l.x2, l.y1, l.y2 - l.y1, l.x1);
        l.y2 = 0;
        if (LineRejected(l, W, H)) return false;
    }
    if (l.y1 >= H) {
        l.x1 = Lerp(H - l.y2 - 1, l.x2 - l.x1, l.y2 - l.y1, l.x2);
        l.y1 = H - 1;
        if (LineRejected(l, W, H)) return false;
    }
    if (l.y2 >= H) {
        l.x2 = Lerp(H - l.y1 - 1, l.x1 - l.x2, l.y1 - l.y2, l.x1);
        l.y2 = H - 1;
        if (LineRejected(l, W, H)) return false;
    }
    return true;
}

// --- Scaled sprites -------------------------------------------------------------------------

// Source stepping: 2.14 fixed point, source pixels per destination pixel.
constexpr int kSpriteFracBits = 14;

// Where src scaled by (sx, sy) with its centre on (x, y) lands: destination columns
// [x0, x1) and rows [y0, y1); destination column x0 + i reads source column
// min((u0 + i stepX) >> kSpriteFracBits, width - 1), row y0 + j likewise from v0 and stepY.
// Placement in 1/256 pixel: the covered columns are left >> 8 up to (left + width) >> 8,
// exclusive.
struct ScaledPlacement {
    int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0, u0 = 0, v0 = 0, stepX = 0, stepY = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

ScaledPlacement PlaceScaled(const wSurface32& dst, const wSurface32& src, float sx, float sy, int x, int y) {
    ScaledPlacement p;
    if (dst.Empty() || src.Empty() || !(sx > 0.0f) || !(sy > 0.0f)) return p;
    const int w = src.width, h = src.height;
    const int64_t left = TruncToInt((float(x) - float(w / 2) * sx) * 256.0f);
    const int64_t top = TruncToInt((float(y) - float(h / 2) * sy) * 256.0f);
    const int64_t width = TruncToInt(float(w) * sx * 256.0f);
    const int64_t height = TruncToInt(float(h) * sy * 256.0f);
    if (left > int64_t(dst.width) * 256 || left + width < 1) return p;
    if (top > int64_t(dst.height) * 256 || top + height < 0) return p;

    p.stepX = TruncToInt(float(1 << kSpriteFracBits) / sx);
    p.stepY = TruncToInt(float(1 << kSpriteFracBits) / sy);
    p.x0 = left >> 8, p.x1 = std::min<int64_t>((left + width) >> 8, dst.width);
    p.y0 = top >> 8, p.y1 = std::min<int64_t>((top + height) >> 8, dst.height);
    if (p.x0 < 0) {
        p.u0 = -p.x0 * p.stepX;
        p.x0 = 0;
    }
    if (p.y0 < 0) {
        p.v0 = -p.y0 * p.stepY;
        p.y0 = 0;
    }
    return p;
}

const wPixel32* SourceRow(const wSurface32& src, const ScaledPlacement& p, int64_t Y) {
    const int64_t v = p.v0 + (Y - p.y0) * p.stepY;
    return src.Row(static_cast<int>(std::min<int64_t>(v >> kSpriteFracBits, src.height - 1)));
}

// Calls op(destination pixel, source pixel) for every destination pixel the scaled src covers.
template <class PixelOp>
void DrawScaled(wSurface32& dst, const wSurface32& src, float sx, float sy, int x, int y, PixelOp op) {
    const ScaledPlacement p = PlaceScaled(dst, src, sx, sy, x, y);
    if (p.Empty()) return;
    for (int64_t Y = p.y0; Y < p.y1; ++Y) {
        const wPixel32* s = SourceRow(src, p, Y);
        wPixel32* d = dst.Row(static_cast<int>(Y));
        int64_t u = p.u0;
        for (int64_t X = p.x0; X < p.x1; ++X, u += p.stepX) {
            op(d[X], s[std::min<int64_t>(u >> kSpriteFracBits, src.width - 1)]);
        }
    }
}

}  // namespace

void wSurface32::DrawLine(int x1, int y1, int x2, int y2, wPixel32 colour) {
    if (Empty()) return;
    wLineEnds l{x1, y1, x2, y2};
    if (!ClipLine(l, width, height)) return;
    const int64_t dx = l.x2 > l.x1 ? l.x2 - l.x1 : l.x1 - l.x2;
    const int64_t dy = l.y2 > l.y1 ? l.y2 - l.y1 : l.y1 - l.y2;
    const int64_t stepX = l.x2 > l.x1 ? 1 : -1, stepY = l.y2 > l.y1 ? 1 : -1;
    int64_t x = l.x1, y = l.y1;
    // The first end is not written, the last one is.
    if (dx <= dy) {
        int64_t err = dy / 2;
        for (int64_t k = 0; k < dy; ++k) {
            y += stepY;
            err += dx;
            if (err > dy) {
                err -= dy;
                x += stepX;
            }
            PutPixel(static_cast<int>(x), static_cast<int>(y), colour);
        }
    } else {
        int64_t err = dx / 2;
        for (int64_t k = 0; k < dx; ++k) {
            x += stepX;
            err += dy;
            if (err > dx) {
                err -= dx;
                y += stepY;
            }
            PutPixel(static_cast<int>(x), static_cast<int>(y), colour);
        }
    }
}

void wSurface32::Cadre(int x1, int y1, int x2, int y2, wPixel32 colour) {
    if (Empty()) return;
    x1 = std::clamp(x1, 0, width - 1);
    x2 = std::clamp(x2, 0, width - 1);
    y1 = std::clamp(y1, 0, height - 1);
    y2 = std::clamp(y2, 0, height - 1);
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    dispatch::FillRow(Row(y1) + x1, x2 - x1 + 1, colour.Word());
    dispatch::FillRow(Row(y2) + x1, x2 - x1 + 1, colour.Word());
    for (int y = y1 + 1; y < y2; ++y) {
        At(x1, y) = colour;
        At(x2, y) = colour;
    }
}

void wSurface32::Rectangle(int x1, int y1, int x2, int y2, wPixel32 colour) {
    if (Empty()) return;
    x1 = std::clamp(x1, 0, width - 1);
    x2 = std::clamp(x2, 0, width - 1);
    y1 = std::clamp(y1, 0, height - 1);
    y2 = std::clamp(y2, 0, height - 1);
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    for (int y = y1; y <= y2; ++y) dispatch::FillRow(Row(y) + x1, x2 - x1 + 1, colour.Word());
}

void wSurface32::RectangleAdds(int x1, int y1, int x2, int y2, wPixel32 colour) {
    if (Empty()) return;
    // x into [0, width] (the right column is exclusive), y into [0, height - 1].
    x1 = std::clamp(x1, 0, width);
    x2 = std::clamp(x2, 0, width);
    y1 = std::clamp(y1, 0, height - 1);
    y2 = std::clamp(y2, 0, height - 1);
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    for (int y = y1; y <= y2; ++y) dispatch::FillAddsRow(Row(y) + x1, x2 - x1, colour.Word());
}

void wSurface32::DrawCircleAdds(float x, float y, float r, wPixel32 colour) {
    if (Empty() || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(r)) return;
    // Single-precision steps of 1.0 stop moving past 2^24: a disc that far has no span that
    // fits the surface anyway.
    if (!(r > 0.0f) || r > float(1 << 22) || std::fabs(y) > float(1 << 22)) return;
    for (float v = y - r; v < y + r; v += 1.0f) {
        const int dy = TruncToInt(v - y);
        const float half = std::sqrt(r * r - float(dy) * float(dy));
        const int row = TruncToInt(v);
        const int left = TruncToInt(x - half);
        const int right = TruncToInt(half + x);
        // A span that crosses the left or right edge is skipped whole.
        if (row >= 0 && row < height && left >= 0 && right < width && left < right) {
            dispatch::FillAddsRow(Row(row) + left, right - left, colour.Word());
        }
    }
}

// Every row of a sprite reads the same source columns: they are worked out once, for up to
// kChunk destination columns at a time, and each row is one kernel call.
void wSurface32::DrawSpriteAdds(const wSurface32& src, float sx, float sy, int x, int y) {
    const ScaledPlacement p = PlaceScaled(*this, src, sx, sy, x, y);
    if (p.Empty()) return;
    constexpr int64_t kChunk = 256;
    int32_t cols[kChunk];
    for (int64_t X = p.x0; X < p.x1; X += kChunk) {
        const int n = static_cast<int>(std::min(kChunk, p.x1 - X));
        int64_t u = p.u0 + (X - p.x0) * p.stepX;
        for (int i = 0; i < n; ++i, u += p.stepX) {
            cols[i] = static_cast<int32_t>(std::min<int64_t>(u >> kSpriteFracBits, src.width - 1));
        }
        for (int64_t Y = p.y0; Y < p.y1; ++Y) {
            dispatch::AddsColumnsRow(Row(static_cast<int>(Y)) + X, SourceRow(src, p, Y), cols, n);
        }
    }
}

void wSurface32::DrawSpriteAdds(const wSurface32& src, const wTransparence&, unsigned char level,
                                float sx, float sy, int x, int y) {
    const double weight = level / 255.0;
    auto add = [weight](uint8_t d, uint8_t s) -> uint8_t {
        const double v = d + s * weight;
        return v >= 255.0 ? 255 : static_cast<uint8_t>(v);
    };
    DrawScaled(*this, src, sx, sy, x, y, [add](wPixel32& d, const wPixel32& s) {
        d.r = add(d.r, s.r);
        d.g = add(d.g, s.g);
        d.b = add(d.b, s.b);
    });
}

void wSurface32::CopyScaled(const wSurface32& src, float sx, float sy, int x, int y) {
    DrawScaled(*this, src, sx, sy, x, y, [](wPixel32& d, const wPixel32& s) { d = s; });
}
