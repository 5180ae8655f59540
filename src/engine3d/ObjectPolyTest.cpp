/*
 * Builds a fixed two-triangle square, and on every Run puts its four corners back before running
 * the list.
 */
#include "engine3d/ObjectPolyTest.h"

#include "engine3d/RenduListPoly.h"

namespace {
const vector kCorners[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
}

void w3dObjectPolyTest::Init() {
    w3dMeshPoly& mesh = list_->mesh;
    mesh.Allocate(2, 4);
    mesh.nbpoly = 2;
    mesh.nbpt = 4;
    mesh.SetCorners(0, 0, 1, 2);
    // Both triangles share vertices 1 and 2, the square's diagonal.
    mesh.SetCorners(1, 2, 1, 3);
    mesh.polygons[0].colour = mesh.polygons[0].baseColour = wPixel32(0, 50, 100);
    mesh.polygons[1].colour = mesh.polygons[1].baseColour = wPixel32(128, 128, 128);
    for (int i = 0; i < 4; ++i) mesh.vertices[i].pos = kCorners[i];
    list_->Init();
}

void w3dObjectPolyTest::Run() {
    w3dMeshPoly& mesh = list_->mesh;
    // The nbpt bound keeps the reset within the mesh's current vertex count.
    for (int i = 0; i < 4 && i < mesh.nbpt; ++i) mesh.vertices[i].pos = kCorners[i];
    list_->Run();
}
