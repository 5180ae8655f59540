#include "engine3d/TexturedTriangle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

// Corners farther out than this are not drawn: it keeps every product of the exact edge
// stepping inside 64 bits.
constexpr int kCoordinateLimit = 1 << 24;
constexpr int kTextureSize = 256;

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }  // b > 0

// The first pixel column at or right of an edge on successive rows: ceil of
// x0 + (x1 - x0)(y - y0) / (y1 - y0), stepped exactly with a remainder (no drift, no
// division per row). y1 > y0.
class EdgeStepper {
public:
    EdgeStepper(const wTexturedCorner& from, const wTexturedCorner& to, int firstRow) {
        dy_ = int64_t(to.y) - from.y;
        const int64_t dx = int64_t(to.x) - from.x;
        const int64_t n = int64_t(from.x) * dy_ + dx * (int64_t(firstRow) - from.y);
        x_ = CeilDiv(n, dy_);
        e_ = x_ * dy_ - n;  // 0 <= e < dy
        q_ = FloorDiv(dx, dy_);
        r_ = dx - q_ * dy_;  // 0 <= r < dy
    }

    int64_t X() const { return x_; }

    void Step() {
        x_ += q_;
        if (r_ > e_) {
            x_ += 1;
            e_ += dy_ - r_;
        } else {
            e_ -= r_;
        }
    }

private:
    int64_t x_, e_, q_, r_, dy_;
};

// u or v over the screen as a plane: value(x, y) = base + dx * x + dy * y, 16.16 texels,
// rounded to the nearest texel by a half added to base.
struct TexturePlane {
    int64_t base, dx, dy;
};

TexturePlane MakePlane(const wTexturedCorner& p0, const wTexturedCorner& p1, const wTexturedCorner& p2,
                       int t0, int t1, int t2, double area2) {
    const double ex1 = double(p1.x) - p0.x, ey1 = double(p1.y) - p0.y;
    const double ex2 = double(p2.x) - p0.x, ey2 = double(p2.y) - p0.y;
    const double d1 = double(t1) - t0, d2 = double(t2) - t0;
    const double gx = (d1 * ey2 - d2 * ey1) / area2;
    const double gy = (d2 * ex1 - d1 * ex2) / area2;
    TexturePlane plane;
    plane.dx = std::llround(gx * 65536.0);
    plane.dy = std::llround(gy * 65536.0);
    plane.base = int64_t(t0) * 65536 + 0x8000 - plane.dx * p0.x - plane.dy * p0.y;
    return plane;
}

struct Fill {
    const wSurface32& dest;
    const wSurface32& texture;
    TexturePlane u, v;

    void Span(int y, int64_t left, int64_t right) const {
        const int64_t x0 = std::max<int64_t>(left, 0);
        const int64_t x1 = std::min<int64_t>(right, dest.width);
        if (x1 <= x0) return;
        int64_t tu = u.base + u.dx * x0 + u.dy * y;
        int64_t tv = v.base + v.dx * x0 + v.dy * y;
        wPixel32* out = dest.Row(y) + x0;
        for (int64_t x = x0; x < x1; ++x) {
            const wPixel32* texRow = texture.Row(static_cast<int>((tv >> 16) & (kTextureSize - 1)));
            *out++ = texRow[(tu >> 16) & (kTextureSize - 1)];
            tu += u.dx;
            tv += v.dx;
        }
    }

    // Rows [rowStart, rowEnd) between two edges, clipped to the destination.
    void Rows(EdgeStepper& left, EdgeStepper& right, int rowStart, int rowEnd) const {
        const int first = std::max(rowStart, 0);
        const int end = std::min(rowEnd, dest.height);
        for (int y = first; y < end; ++y) {
            Span(y, left.X(), right.X());
            left.Step();
            right.Step();
        }
    }
};

bool InRange(const wTexturedCorner& c) {
    return c.x > -kCoordinateLimit && c.x < kCoordinateLimit && c.y > -kCoordinateLimit &&
           c.y < kCoordinateLimit;
}

}  // namespace

void DrawTexturedTriangle(const wSurface32& dest, const wSurface32& texture, const wTexturedCorner& a,
                          const wTexturedCorner& b, const wTexturedCorner& c) {
    if (dest.Empty() || texture.Empty() || texture.width < kTextureSize || texture.height < kTextureSize) return;
    if (!InRange(a) || !InRange(b) || !InRange(c)) return;
    const wTexturedCorner* p[3] = {&a, &b, &c};
    std::sort(p, p + 3, [](const wTexturedCorner* l, const wTexturedCorner* r) { return l->y < r->y; });
    const wTexturedCorner& top = *p[0];
    const wTexturedCorner& mid = *p[1];
    const wTexturedCorner& bot = *p[2];
    // Twice the signed area; negative when the middle corner lies left of the long edge
    // (screen y grows downward).
    const int64_t area2 = (int64_t(mid.x) - top.x) * (int64_t(bot.y) - top.y) -
                          (int64_t(mid.y) - top.y) * (int64_t(bot.x) - top.x);
    if (area2 == 0) return;
    if (top.y >= dest.height || bot.y <= 0) return;

    const Fill fill{dest, texture, MakePlane(top, mid, bot, top.u, mid.u, bot.u, double(area2)),
                    MakePlane(top, mid, bot, top.v, mid.v, bot.v, double(area2))};
    const bool middleLeft = area2 < 0;
    const int firstRow = std::max(top.y, 0);
    EdgeStepper longEdge(top, bot, firstRow);
    if (mid.y > top.y) {
        EdgeStepper upper(top, mid, firstRow);
        if (middleLeft) {
            fill.Rows(upper, longEdge, top.y, mid.y);
        } else {
            fill.Rows(longEdge, upper, top.y, mid.y);
        }
    }
    if (bot.y > mid.y && mid.y < dest.height) {
        // The long edge has been stepped to row max(mid.y, 0) unless the upper half lay
        // wholly above the destination; it is made afresh there either way.
        const int lowerFirst = std::max(mid.y, 0);
        EdgeStepper longLower(top, bot, lowerFirst);
        EdgeStepper lower(mid, bot, lowerFirst);
        if (middleLeft) {
            fill.Rows(lower, longLower, mid.y, bot.y);
        } else {
            fill.Rows(longLower, lower, mid.y, bot.y);
        }
    }
}
