#pragma once
// w3dObjectMetaball: a scene node whose mesh is rebuilt every frame from the metaball field
// of its preset (w3DMetaball). Init sizes the render list's mesh once from the grid; every
// Run moves the blobs to the scene time, polygonises the surface into the mesh, then runs
// the list's Init (so its "First" modes apply to each frame's new mesh) and its Run.

#include "engine3d/Metaball.h"
#include "engine3d/Object.h"

class w3dObjectMetaball : public w3dObjectPoly {
public:
    w3dObjectMetaball(w3dRenduListPoly* list, int mode) : w3dObjectPoly(list), mode_(mode) {}

    // Triangles the mesh holds for a grid of n cubes a side: room for a surface of about
    // eight triangles per cell of one face of the grid, and never less than 2500.
    static int PolygonCapacity(int n);

    void Init() override;
    void Run() override;

    const w3DMetaball& Metaball() const { return metaball_; }
    w3DMetaball& Metaball() { return metaball_; }

private:
    int mode_;
    w3DMetaball metaball_;
};
