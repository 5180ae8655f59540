#pragma once
// w3dObjectCube: an axis-aligned box of half sizes (taillex, tailley, taillez) around
// (posx, posy, posz): 8 vertices, 12 triangles, two per face, each face seen from outside
// with its normal (c1 - c0) x (c2 - c1) pointing into the box (the engine's winding for
// a face turned towards the viewer).
//
// w3dObjectCubebis: nbobj^3 such boxes on a cubic lattice of spacing ecart, lattice cell
// (a, b, c) (a outer, c inner) being box k = (a nbobj + b) nbobj + c moved by
// (a ecart - h, b ecart - h, c ecart - h), h = (nbobj / 2) ecart with nbobj / 2 an
// integer division. nbobj is taken as a whole count (truncated).

#include "engine3d/Object.h"

class w3dMeshPoly;

struct w3dCubeShape {
    float taillex = 1, tailley = 1, taillez = 1;
    float posx = 0, posy = 0, posz = 0;
};

class w3dObjectCube : public w3dObjectPoly {
public:
    w3dObjectCube(w3dRenduListPoly* list, const w3dCubeShape& shape) : w3dObjectPoly(list), shape_(shape) {}
    void Init() override;

    // Writes one box's 8 vertices at vertexBase and 12 triangles at polyBase, moved by shift.
    static void Build(w3dMeshPoly& mesh, const w3dCubeShape& shape, const vector& shift, int vertexBase,
                      int polyBase);

private:
    w3dCubeShape shape_;
};

class w3dObjectCubebis : public w3dObjectPoly {
public:
    w3dObjectCubebis(w3dRenduListPoly* list, const w3dCubeShape& shape, int nbobj, float ecart)
        : w3dObjectPoly(list), shape_(shape), nbobj_(nbobj), ecart_(ecart) {}
    void Init() override;

private:
    w3dCubeShape shape_;
    int nbobj_;
    float ecart_;
};
