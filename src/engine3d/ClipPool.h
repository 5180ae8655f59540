#pragma once
// w3dClipPool: the storage of the triangles and vertices that near-plane clipping makes in
// one frame. Fixed capacity, made once; emptied at the start of every frame.

#include <memory>

#include "engine3d/Polygon.h"

class w3dClipPool {
public:
    static constexpr int kPolygonCapacity = 1000;
    static constexpr int kVertexCapacity = 1000;

    w3dClipPool();

    // The next free record, or the fatal error "plus de place pour le clip" when the frame
    // has used them all.
    w3dpolygon* TakePolygon();
    w3dVertex* TakeVertex();
    // Makes every record free again (start of a frame).
    void Reset() { nbpoly = nbpt = 0; }

    std::unique_ptr<w3dpolygon[]> polygons;
    std::unique_ptr<w3dVertex[]> vertices;
    int nbpoly = 0;
    int nbpolymax = kPolygonCapacity;
    int nbpt = 0;
    int nbptmax = kVertexCapacity;
};
