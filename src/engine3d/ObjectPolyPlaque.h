#pragma once
// w3dObjectPolyPlaque: a plate of nbx x Nby cells of size t1 x t2 centred on (posx, posy,
// posz), in one of six orientations.
//
// Vertex (i, j), i = 0 .. nbx, j = 0 .. Nby, has index j (nbx + 1) + i; with
// s = (i - nbx / 2) t1 and r = (j - Nby / 2) t2 (real halves) it lies at
//   dir 0 (posx + s, posy + r, posz)    dir 3 (posx + r, posy + s, posz)
//   dir 1 (posx + s, posy, posz + r)    dir 4 (posx + r, posy, posz + s)
//   dir 2 (posx, posy + s, posz + r)    dir 5 (posx, posy + r, posz + s)
// Every cell (column i outer, row j inner) has the triangles (v(i, j), v(i + 1, j),
// v(i, j + 1)) and (v(i + 1, j + 1), v(i, j + 1), v(i + 1, j)).
//
// First-texture coordinates are linear in the plane's two components (p1, p2) — the one
// carrying s, then the one carrying r: (x, y), (x, z), (y, z), (y, x), (z, x), (z, y) by
// dir — u = (p1 / (nbx t1) + 0.5) 2^24 and v = (p2 / (Nby t2) + 0.5) 2^24 in 16.16 texels,
// so the plate spans the texture once with the origin on its centre; they are given again
// after the list's Init when map1 is "LinearFirst" (and to the second texture when map2
// is).
//
// bevel >= 1 bevels every triangle as w3dObjectPolySph does, along the raw face normals;
// the mesh is sized for it. Vertex weights by typecoeff (rand: the random source given,
// 0 .. 32767): 0 (rand 500 >> 15) / 500; 1 1 - fastsqrt(|p|^2); 2 fastsqrt(|p|^2); 3 and 4
// 1 - fastsqrt(|p|^2) + (rand 500 >> 15) / 500; other values leave the weights at 0.

#include "engine3d/Object.h"

struct w3dPlaqueParams {
    int typecoeff = 0;
    int dir = 0;
    int nbx = 1, Nby = 1;
    int posx = 0, posy = 0, posz = 0;
    float t1 = 1, t2 = 1;
    int bevel = 0;
};

class w3dObjectPolyPlaque : public w3dObjectPoly {
public:
    using RandomSource = int (*)();

    // A dir outside 0 .. 5 is a fatal error (at Init).
    w3dObjectPolyPlaque(w3dRenduListPoly* list, const w3dPlaqueParams& params, RandomSource random)
        : w3dObjectPoly(list), p_(params), random_(random) {}
    void Init() override;

private:
    vector Position(int i, int j) const;
    void LinearCoordinates(bool second);
    void Weights();

    w3dPlaqueParams p_;
    RandomSource random_;
};
