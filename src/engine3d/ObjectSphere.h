#pragma once
// w3dObjectSphere: a latitude-longitude sphere (an ellipsoid with the sizes taillex,
// tailley, taillez) of radius rayon around (posx, posy, posz). nbh + 1 rings of
// theta = i 3.14159 / nbh, i = 0 .. nbh, from the pole at +y, each of 2 nbh + 1 vertices at
// phi = j 6.28318 / (2 nbh) (the seam vertex is repeated): vertex (i, j) has index
// i (2 nbh + 1) + j and lies at
//   (posx + rayon taillex sin theta cos phi, posy + rayon tailley cos theta,
//    posz + rayon taillez sin theta sin phi).
// Every band between two rings has two triangles per column, except the two bands at the
// poles, which have one: 4 nbh (nbh - 1) triangles. Triangles are wound like the cube's:
// seen from outside, their normal (c1 - c0) x (c2 - c1) points into the sphere.
// With fewer than two rings (nbh < 2) the mesh is empty.
//
// Morphing (validemorph): every Run recomputes the vertices from the morph's values, k1, k2,
// k3 its translation triple and k4 the y of its rotation triple; with
// m = 0.5 sin theta sin((k4 + 3) theta) and w = cos 4 phi:
//   x = posx + rayon taillex sin theta cos phi + (1 + k1 w) m
//   y = posy + (1.1 + 0.3 k3) rayon tailley cos theta
//   z = posz + rayon taillez sin theta sin phi + (1 + k2 w) m
// then initialises the render list again (its "First" modes see the new shape) and runs it.
//
// w3dObjectSpherebis: the sphere copied onto a cubic lattice of nbobj^3 cells, cell (a, b,
// c) moved by (a ecart - h, b ecart - h, c ecart - h) with h = nbobj ecart / 2, except cell
// (0, 0, 0), which keeps the sphere where it is. nbobj is taken as a whole count
// (truncated). Its Run only runs the list.

#include "engine3d/Object.h"

class w3dMeshPoly;

struct w3dSphereShape {
    float taillex = 1, tailley = 1, taillez = 1;
    float posx = 0, posy = 0, posz = 0;
    int nbh = 0;
    float rayon = 1;
};

// The morph values an Object3d copies in every frame: its Mvt's three triples.
struct w3dMorph {
    vector rotation, translation, scale;
};

class w3dObjectSphere : public w3dObjectPoly {
public:
    w3dObjectSphere(w3dRenduListPoly* list, const w3dSphereShape& shape, bool morph)
        : w3dObjectPoly(list), shape_(shape), morphing_(morph) {}
    void Init() override;
    void Run() override;

    // Written by the Object3d every frame when morphing is on.
    w3dMorph morph;

    static int VertexCount(int nbh);
    static int PolygonCount(int nbh);
    // One sphere's triangles at polyBase over its vertices at vertexBase.
    static void BuildTriangles(w3dMeshPoly& mesh, int nbh, int vertexBase, int polyBase);
    // One sphere's vertices at vertexBase, moved by shift; morphed when morph is given.
    static void BuildVertices(w3dMeshPoly& mesh, const w3dSphereShape& shape, const vector& shift, int vertexBase,
                              const w3dMorph* morph);

private:
    w3dSphereShape shape_;
    bool morphing_;
};

class w3dObjectSpherebis : public w3dObjectPoly {
public:
    w3dObjectSpherebis(w3dRenduListPoly* list, const w3dSphereShape& shape, int nbobj, float ecart)
        : w3dObjectPoly(list), shape_(shape), nbobj_(nbobj), ecart_(ecart) {}
    void Init() override;

private:
    w3dSphereShape shape_;
    int nbobj_;
    float ecart_;
};
