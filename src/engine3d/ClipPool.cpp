/*
 * Hands out polygon and vertex records in order from two fixed arrays made once, stopping the
 * program when a frame asks for more than their limits.
 */
#include "engine3d/ClipPool.h"

#include "shell/Error.h"

namespace {
[[noreturn]] void PoolFull() {
    Error("plus de place pour le clip", "1000 polygones et 1000 sommets de clip par image");
}
}  // namespace

w3dClipPool::w3dClipPool()
    : polygons(new w3dpolygon[kPolygonCapacity]()), vertices(new w3dVertex[kVertexCapacity]()) {}

w3dpolygon* w3dClipPool::TakePolygon() {
    // The check reads nbpolymax rather than kPolygonCapacity, so that limit must stay at or below
    // the array's size.
    if (nbpoly >= nbpolymax) PoolFull();
    return &polygons[nbpoly++];
}

w3dVertex* w3dClipPool::TakeVertex() {
    if (nbpt >= nbptmax) PoolFull();
    return &vertices[nbpt++];
}
