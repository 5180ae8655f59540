#pragma once
// w3dObjectPolySph: a tetrahedron subdivided init times, optionally on a sphere, optionally
// bevelled into spikes.
//
// Start: the vertices (0, 2, 0), (1, -0.66, 1.5), (1, -0.66, -1.5), (-2, -0.66, 0), weight
// 0.9 each, and the triangles (0, 1, 2), (0, 2, 3), (0, 3, 1), (1, 3, 2). An init above 100
// selects the spherical subdivision with init - 100 levels (a negative count is none).
// Level L of 1 .. init subdivides the current mesh into the other one: plainly with the
// position factors (c1, c2, c3) and weight factors (c4, c5, c6), or on the sphere of
// radius c1 with the weight factors. After a level above stop the source is emptied; up
// to level stop it keeps its triangles and the next level is appended after them, so the
// result holds nested shells. The raw face normals of the result are computed; then with
// bevel >= 1 each of its triangles is bevelled by (0.3, -0.3) and its cap raised bevel - 1
// times more by ((j + 1) 0.4, j / 4 - 0.1), j = 0 .. bevel - 2 (j / 4 an integer division).
//
// Both meshes hold 1024 triangles and 1536 vertices: four levels fill them exactly; more
// levels, kept shells or spikes beyond that room stop the program with "nbpolymax trop
// petit" or "nbptmax trop petit".

#include "engine3d/Object.h"

class w3dMeshPoly;

struct w3dSphParams {
    float c1 = 0.5f, c2 = 0.5f, c3 = 0.5f, c4 = 0.5f, c5 = 0.5f, c6 = 0.5f;
    int init = 0, stop = 0, bevel = 0;
};

class w3dObjectPolySph : public w3dObjectPoly {
public:
    static constexpr int kPolygons = 1024;
    static constexpr int kVertices = 1536;

    w3dObjectPolySph(w3dRenduListPoly* list, const w3dSphParams& params) : w3dObjectPoly(list), p_(params) {}
    void Init() override;

    // The bevel loop on the first count triangles of mesh (shared with the plate).
    static void BevelLoop(w3dMeshPoly& mesh, int count, int bevel);

private:
    w3dSphParams p_;
};
