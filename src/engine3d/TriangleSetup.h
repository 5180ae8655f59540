#pragma once
// w3dTriangleSetup: what the fill rasterizers work out once per triangle before walking its
// rows. All positions are 16.16 screen coordinates.
//
// The rules every fill routine shares:
// - Rows. row(y) = (y >> 16) + 1 is the first whole row strictly below y. A triangle half
//   from y_start to y_end covers the rows r with y_start < r <= y_end, sampled at whole y
//   (no half-pixel offset): a half that starts exactly on a row leaves it out, a half that
//   ends exactly on a row draws it.
// - Corners. The top is the corner with the smallest sy (the first such one). Going from
//   the top, the outside flag picks which of the two other corners starts the left edge
//   and which the right edge: for a triangle seen from its outer side (clockwise on the
//   screen) the left edge runs to the corner before the top, the right edge to the one
//   after it; for its inner side the two are exchanged. A triangle drawn from the wrong
//   side has no span of positive length.
// - Edges. Of the two corners below the top the higher is the middle (the left one when
//   both have the same sy); the edge ending there is the short edge, the other one the long
//   edge, and the low edge runs from the middle to the bottom and replaces the short edge
//   for the second half. An edge from P to Q steps slope = trunc((Q.sx - P.sx) invDy) per
//   row, invDy = 65536.0f / (Q.sy - P.sy) in float, and starts at
//   P.sx + (prestep >> 8) (slope >> 8) (two 8.8 factors, a 16.16 product), prestep being
//   the 16.16 distance from P.sy down to the first row it serves: 0x10000 - (P.sy & 0xFFFF),
//   or, when that row would be above the surface, -P.sy down to row 0.
// - Surface. Rows stop at the surface height. Triangles whose box lies wholly beyond an
//   edge are rejected before anything else.
// Edge positions are carried in 64 bits, so that triangles far larger than the surface
// step without wrapping; within the int range the values are those of 32-bit stepping.

#include <algorithm>
#include <cstdint>

#include "engine3d/FixedPoint.h"
#include "engine3d/Polygon.h"

// One edge, from its upper corner (start) to its lower corner (end), with its first row
// worked out.
struct w3dEdge {
    int startIndex = 0;
    int endIndex = 0;
    float invDy = 0.0f;    // 65536.0f / (end.sy - start.sy)
    int64_t prestep = 0;   // 16.16: from start.sy to the first row the edge serves (up to 2^31)
    int32_t slope = 0;     // 16.16 per row
    int64_t x = 0;         // 16.16 on the first row
};

// The rows of a set-up triangle and the edges that serve them. The short edge is set up
// only when the first half has rows on the surface, the low edge only when the second half
// has.
struct w3dTriangleSetup {
    const w3dVertex* top;      // the corner with the smallest sy
    const w3dVertex* mid;
    const w3dVertex* bottom;
    int topIndex, midIndex, bottomIndex;
    w3dEdge longEdge;          // top -> bottom
    w3dEdge shortEdge;         // top -> middle
    w3dEdge lowEdge;           // middle -> bottom
    bool shortIsLeft;          // spans run from the short (then low) edge to the long edge
    int rowTop;                // first row of the first half (0 when the top is above the surface)
    int rowMid;                // end of the first half (exclusive), at most the height
    int rowSecond;             // first row of the second half, at most the height
    int rowBottom;             // end row (exclusive), at most the height

    bool FirstHalf() const { return rowMid > rowTop; }
    bool SecondHalf() const { return rowBottom > rowSecond; }
};

// The corner-order table: the next corner of each corner, then the previous one.
inline constexpr int kCornerOrder[6] = {1, 2, 0, 2, 0, 1};

namespace setup {

// The box of the corners starts from these: the minima from kMinSentinel, the maxima from
// -kMinSentinel.
constexpr int32_t kMinSentinel = 2147000000;

inline int32_t Min3(int32_t a, int32_t b, int32_t c) { return std::min(a, std::min(b, c)); }

// trunc(delta invDy), the float product saturated to the int range.
inline int32_t Step(int64_t delta, float invDy) { return fixed::SatTrunc(static_cast<float>(delta) * invDy); }

// The first row below a start y and the distance down to it: the row below y, or row 0
// when that row is above the surface.
inline void FirstRow(int32_t sy, int32_t& row, int64_t& prestep) {
    row = fixed::RowBelow(sy);
    prestep = row < 0 ? -int64_t(sy) : int64_t(fixed::kOne - (sy & fixed::kFractionMask));
    row = row < 0 ? 0 : row;
}

// An edge from corner p (upper, index a) to corner q (index b), whose first row lies
// prestep below p.
inline void MakeEdge(w3dEdge& e, const w3dVertex* p, const w3dVertex* q, int a, int b, int64_t prestep) {
    e.startIndex = a;
    e.endIndex = b;
    e.invDy = 65536.0f / static_cast<float>(int64_t(q->sy) - p->sy);
    e.prestep = prestep;
    e.slope = Step(int64_t(q->sx) - p->sx, e.invDy);
    e.x = p->sx + (prestep >> 8) * (e.slope >> 8);
}

}  // namespace setup

// Fills s for poly on a width x height destination. False when the triangle is rejected by
// its bounding box.
[[gnu::always_inline]] inline bool SetupTriangle(const w3dpolygon& poly, int width, int height, w3dTriangleSetup& s) {
    const w3dVertex* c[3] = {poly.c0, poly.c1, poly.c2};
    const int32_t x0 = c[0]->sx, x1 = c[1]->sx, x2 = c[2]->sx;
    const int32_t y0 = c[0]->sy, y1 = c[1]->sy, y2 = c[2]->sy;
    // The top: the first corner below the running minimum, from the sentinel.
    int32_t minY = setup::kMinSentinel;
    int top = 0;
    if (y0 < minY) minY = y0, top = 0;
    if (y1 < minY) minY = y1, top = 1;
    if (y2 < minY) minY = y2, top = 2;
    // The box against the surface. The maxima start from a negative value, so they are
    // negative exactly when every corner is: when the three share their sign bit.
    const int32_t minX = std::min(setup::kMinSentinel, setup::Min3(x0, x1, x2));
    if ((minX >> 16) > width || (minY >> 16) > height || (x0 & x1 & x2) < 0 || (y0 & y1 & y2) < 0) return false;

    const int order = poly.outside ? 3 : 0;
    const int left = kCornerOrder[order + top];
    const int right = kCornerOrder[3 - order + top];
    s.shortIsLeft = c[left]->sy <= c[right]->sy;
    s.topIndex = top;
    s.midIndex = s.shortIsLeft ? left : right;
    s.bottomIndex = s.shortIsLeft ? right : left;
    s.top = c[top], s.mid = c[s.midIndex], s.bottom = c[s.bottomIndex];

    int32_t rowTop, rowSecond;
    int64_t preTop, preMid;
    setup::FirstRow(s.top->sy, rowTop, preTop);
    setup::FirstRow(s.mid->sy, rowSecond, preMid);
    const int32_t rowMid = fixed::RowBelow(s.mid->sy);
    const int32_t rowBottom = fixed::RowBelow(s.bottom->sy);
    s.rowTop = rowTop;
    s.rowMid = std::min(rowMid, height);
    s.rowSecond = std::min(rowSecond, height);
    s.rowBottom = std::min(rowBottom, height);

    setup::MakeEdge(s.longEdge, s.top, s.bottom, s.topIndex, s.bottomIndex, preTop);
    if (s.FirstHalf()) setup::MakeEdge(s.shortEdge, s.top, s.mid, s.topIndex, s.midIndex, preTop);
    if (s.SecondHalf()) setup::MakeEdge(s.lowEdge, s.mid, s.bottom, s.midIndex, s.bottomIndex, preMid);
    return true;
}
