#include "engine3d/TriangleSetup.h"

#include <algorithm>

#include "engine3d/FixedPoint.h"

namespace {

constexpr int32_t kMaxSentinel = -2147000000;  // start of the maxima
constexpr int32_t kMinSentinel = 2147000000;   // start of the minima

// An edge from corner a (upper) to corner b; the first row it serves is the row below its
// start, or row 0 when that row is above the surface.
w3dEdge MakeEdge(const w3dVertex* const* c, int a, int b) {
    w3dEdge e;
    e.start = c[a];
    e.end = c[b];
    e.startIndex = a;
    e.endIndex = b;
    e.invDy = 65536.0f / static_cast<float>(int64_t(e.end->sy) - e.start->sy);
    const int32_t row = fixed::RowBelow(e.start->sy);
    if (row < 0) {
        e.firstRow = 0;
        e.prestep = -int64_t(e.start->sy);  // the distance down to row 0
    } else {
        e.firstRow = row;
        e.prestep = fixed::kOne - (e.start->sy & fixed::kFractionMask);
    }
    return e;
}

}  // namespace

bool SetupTriangle(const w3dpolygon& poly, int width, int height, w3dTriangleSetup& s) {
    const w3dVertex* c[3] = {poly.c0, poly.c1, poly.c2};
    s.maxX = s.maxY = kMaxSentinel;
    s.minX = s.minY = kMinSentinel;
    s.top = 0;
    for (int k = 0; k < 3; ++k) {
        s.maxX = std::max(s.maxX, c[k]->sx);
        s.minX = std::min(s.minX, c[k]->sx);
        s.maxY = std::max(s.maxY, c[k]->sy);
        if (c[k]->sy < s.minY) {
            s.minY = c[k]->sy;
            s.top = k;
        }
    }
    s.side = -1;
    s.parts = 0;
    if ((s.minX >> 16) > width || (s.minY >> 16) > height || (s.maxX >> 16) < 0 || s.maxY < 0) return false;

    s.order[0] = poly.outside ? 3 : 0;
    s.order[1] = poly.outside ? 0 : 3;
    s.next = kCornerOrder[s.order[0] + s.top];
    s.prev = kCornerOrder[s.order[1] + s.top];
    s.edgeA = MakeEdge(c, s.top, s.next);
    s.edgeB = MakeEdge(c, s.top, s.prev);
    int mid, bottom;
    if (c[s.next]->sy <= c[s.prev]->sy) {
        mid = s.next, bottom = s.prev, s.side = 2;
    } else {
        mid = s.prev, bottom = s.next, s.side = 1;
    }
    s.edgeC = MakeEdge(c, mid, bottom);

    s.rowTop = s.edgeA.firstRow;
    s.rowMid = std::min(fixed::RowBelow(c[mid]->sy), height);
    s.rowSecond = std::min(s.edgeC.firstRow, height);
    s.rowBottom = std::min(fixed::RowBelow(c[bottom]->sy), height);
    s.parts = (s.rowMid > s.rowTop) + (s.rowBottom > s.rowSecond);
    if (s.parts == 0) s.parts = 1;
    return true;
}
