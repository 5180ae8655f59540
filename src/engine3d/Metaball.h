#pragma once
// w3DMetaball: a few moving blobs define a scalar field on a grid of N x N x N cubes, and
// the iso-surface of that field becomes triangles by marching cubes. The surface is
// followed from cube to neighbouring cube, starting from cubes found by marching away from
// the blobs, so only the cubes near the surface are ever evaluated.
//
// Presets ("mode"):
//   mode  N   round blobs  strength  box blob size  iso   motion amplitude
//   0     25  4            10.0      -              5.0   0.11 N   (corner colours)
//   1     22  5            7.5       -              4.4   0.25 N
//   2     30  3            5.5       13.0           4.0   0.10 N   (seeded from the box)
//   3     30  5            5.75      8.0            5.0   0.12 N   (square box)
//   4     30  3            4.5       7.0            3.0   0.12 N   (cushion box)
//
// Field at a grid point p: the sum over round blobs of s - 0.39 |p - c|^2 where positive
// (s the strength, c the centre), plus, where e = S - |p - c| is positive on all three
// axes (S the box size), a box term: mode 2 0.335 (ex^2 + ey^2 + ez^2)^0.425, mode 3
// 0.2 min(ex, ey, ez)^2, mode 4 0.02 ex ey ez. In mode 0 each grid point also gets a
// colour from the blobs that reach it.
//
// Triangles are appended to a mesh as three vertices each (no sharing), in grid units
// centred on the object's origin (grid position minus trunc(N / 2)); a triangle is wound so
// that its normal (c1 - c0) x (c2 - c1) points into the body (towards higher values),
// like the other objects of the engine. Vertices on a cube edge are computed from the
// edge's two ends in one fixed order, so neighbouring cubes place them at the same bits and
// the surface is closed. Triangles beyond the mesh's capacity are not written; they are
// counted (Clipped).
//
// Memory: the grid, its states and the queue are sized once by Init; nothing is allocated
// per frame.

#include <memory>
#include <vector>

#include "engine3d/FileCube.h"
#include "engine3d/MetaBoule.h"
#include "engine3d/Vector.h"
#include "gfx2d/Pixel32.h"

class w3dMeshPoly;

// The field values and colours at the eight corners of one cube (corner numbering of
// MarchingCubesTables.h).
struct CUBE {
    float valeur[8];
    wPixel32 couleur[8];
};

class w3DMetaball {
public:
    static constexpr int kModes = 5;
    static constexpr int kMaxBoules = 5;

    // The preset's grid, blobs and levels; the grid and queue are allocated here, once.
    // A mode outside 0..4 is a fatal error.
    void Init(int mode);

    // Blob motion at scene time t: every angle becomes trunc(speed * 2t) mod 360 and every
    // coordinate a cos(angle) + N / 2, a being the preset's amplitude.
    void Mouvement(float t);

    // Polygonises the current field into mesh from its first polygon and vertex: nbpoly
    // and nbpt receive what was written.
    void Polygonise(w3dMeshPoly& mesh, int& nbpoly, int& nbpt);

    // Mouvement then Polygonise.
    void Run(w3dMeshPoly& mesh, int& nbpoly, int& nbpt, float t);

    // The field (and, in mode 0, the colour) at a grid point.
    float Champ(const vector& p, wPixel32* couleur) const;

    // Triangles of the last Polygonise left out for want of room in the mesh.
    int Clipped() const { return clipped_; }
    // Cubes evaluated by the last Polygonise.
    int Evaluated() const { return evaluated_; }

    // --- The preset (public so that tests can place the blobs) ------------------------
    float strength = 0.0f;
    int nbBoules = 0;
    w3DMetaBoule boules[kMaxBoules];
    float cubeSize = 0.0f;
    int nbCubes = 0;
    w3DMetaCube cubes[1];
    float cosTable[361] = {};
    float iso = 0.0f;
    int mode = 0;
    float amplitude = 0.0f;  // of the motion, grid units
    int N = 0;
    float invN = 0.0f;
    int nbCubesGrid = 0;

private:
    enum : unsigned char { kUntouched = 0, kQueued = 1, kEvaluated = 2 };

    void SetPreset(int mode);
    void ResetTouched();
    void Evaluate(int cube);
    bool Recherche(int cube);
    void Recherche_cote(const vector& centre);
    void March(int start, int step);
    int StartCube(const vector& centre) const;
    void Follow();
    void AppendTriangles(int cube, int caseIndex);
    void Enqueue(int cube);

    std::unique_ptr<CUBE[]> grid_;
    std::unique_ptr<unsigned char[]> state_;
    std::unique_ptr<unsigned char[]> caseIndex_;  // of each evaluated cube
    std::unique_ptr<int[]> touched_;              // cubes whose state is not untouched
    int nbTouched_ = 0;
    FileCube queue_;

    w3dMeshPoly* mesh_ = nullptr;  // the mesh of the Polygonise in progress
    int nbpoly_ = 0;
    int nbpt_ = 0;
    int clipped_ = 0;
    int evaluated_ = 0;
};
