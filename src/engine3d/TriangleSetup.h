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
//   (edgeA) and which the right edge (edgeB): for a triangle seen from its outer side
//   (clockwise on the screen) edgeA runs to the corner before the top, edgeB to the one
//   after it; for its inner side the two are exchanged. Spans run from edgeA to edgeB, so a
//   triangle drawn from the wrong side has no span of positive length.
// - Edges. Of the two corners below the top the higher is the middle (the next one when
//   both have the same sy); the edge ending there is the short edge, the other one the long
//   edge, and edgeC runs from the middle to the bottom and replaces the short edge for the
//   second half. An edge from P to Q steps slope = trunc((Q.sx - P.sx) invDy) per row,
//   invDy = 65536.0f / (Q.sy - P.sy) in float, and starts at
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

// One edge, from its upper corner (start) to its lower corner (end).
struct w3dEdge {
    const w3dVertex* start = nullptr;
    const w3dVertex* end = nullptr;
    int startIndex = 0;
    int endIndex = 0;
    float invDy = 0.0f;    // 65536.0f / (end.sy - start.sy)
    int64_t prestep = 0;   // 16.16: from start.sy to the first row the edge serves (up to 2^31)
    int32_t firstRow = 0;  // that row
};

struct w3dTriangleSetup {
    int32_t maxX, minX, maxY, minY;  // bounding box, 16.16
    int order[2];                    // offsets of the next and previous halves of the corner-order table
    int top, next, prev;             // corner indices
    w3dEdge edgeA, edgeB;            // the two edges from the top: spans run from edgeA to edgeB
    w3dEdge edgeC;                   // from the middle corner to the bottom corner
    int rowTop;                      // first row of the first half (0 when the top is above the surface)
    int rowMid;                      // end of the first half (exclusive), at most the height
    int rowSecond;                   // first row of the second half
    int rowBottom;                   // end row (exclusive), at most the height
    int side;                        // -1 nothing to draw; 1 the long edge is edgeA; 2 the long edge is edgeB
    int parts;                       // halves with rows on the surface: 1 or 2
};

// The corner-order table: the next corner of each corner, then the previous one.
inline constexpr int kCornerOrder[6] = {1, 2, 0, 2, 0, 1};

namespace setup {

constexpr int32_t kMaxSentinel = -2147000000;  // start of the maxima
constexpr int32_t kMinSentinel = 2147000000;   // start of the minima

// An edge from corner a (upper) to corner b; the first row it serves is the row below its
// start, or row 0 when that row is above the surface.
inline void MakeEdge(w3dEdge& e, const w3dVertex* const* c, int a, int b) {
    e.start = c[a];
    e.end = c[b];
    e.startIndex = a;
    e.endIndex = b;
    const int32_t sy = e.start->sy;
    e.invDy = 65536.0f / static_cast<float>(int64_t(e.end->sy) - sy);
    const int32_t row = fixed::RowBelow(sy);
    e.firstRow = row < 0 ? 0 : row;
    e.prestep = row < 0 ? -int64_t(sy) : int64_t(fixed::kOne - (sy & fixed::kFractionMask));
}

}  // namespace setup

// Fills s for poly on a width x height destination. False (side -1) when the triangle is
// rejected by its bounding box.
inline bool SetupTriangle(const w3dpolygon& poly, int width, int height, w3dTriangleSetup& s) {
    const w3dVertex* c[3] = {poly.c0, poly.c1, poly.c2};
    const int32_t x0 = c[0]->sx, x1 = c[1]->sx, x2 = c[2]->sx;
    const int32_t y0 = c[0]->sy, y1 = c[1]->sy, y2 = c[2]->sy;
    s.maxX = std::max(std::max(setup::kMaxSentinel, x0), std::max(x1, x2));
    s.minX = std::min(std::min(setup::kMinSentinel, x0), std::min(x1, x2));
    s.maxY = std::max(std::max(setup::kMaxSentinel, y0), std::max(y1, y2));
    // The top: the first corner below the running minimum, from the sentinel.
    int32_t minY = setup::kMinSentinel;
    int top = 0;
    if (y0 < minY) minY = y0, top = 0;
    if (y1 < minY) minY = y1, top = 1;
    if (y2 < minY) minY = y2, top = 2;
    s.minY = minY;
    s.top = top;
    s.side = -1;
    s.parts = 0;
    if ((s.minX >> 16) > width || (s.minY >> 16) > height || (s.maxX >> 16) < 0 || s.maxY < 0) return false;

    s.order[0] = poly.outside ? 3 : 0;
    s.order[1] = poly.outside ? 0 : 3;
    s.next = kCornerOrder[s.order[0] + top];
    s.prev = kCornerOrder[s.order[1] + top];
    setup::MakeEdge(s.edgeA, c, top, s.next);
    setup::MakeEdge(s.edgeB, c, top, s.prev);
    const bool nextIsMid = c[s.next]->sy <= c[s.prev]->sy;
    const int mid = nextIsMid ? s.next : s.prev;
    const int bottom = nextIsMid ? s.prev : s.next;
    s.side = nextIsMid ? 2 : 1;
    setup::MakeEdge(s.edgeC, c, mid, bottom);

    s.rowTop = s.edgeA.firstRow;
    s.rowMid = std::min(fixed::RowBelow(c[mid]->sy), height);
    s.rowSecond = std::min(s.edgeC.firstRow, height);
    s.rowBottom = std::min(fixed::RowBelow(c[bottom]->sy), height);
    s.parts = std::max(1, int(s.rowMid > s.rowTop) + int(s.rowBottom > s.rowSecond));
    return true;
}
// The long edge (from the top to the bottom) and the short first edge of a set-up triangle.
inline const w3dEdge& LongEdge(const w3dTriangleSetup& s) { return s.side == 1 ? s.edgeA : s.edgeB; }
inline const w3dEdge& ShortEdge(const w3dTriangleSetup& s) { return s.side == 1 ? s.edgeB : s.edgeA; }
