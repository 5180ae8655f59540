#pragma once
// Marching-cubes case tables (after Lorensen and Cline, "Marching Cubes: a high resolution
// 3D surface construction algorithm", 1987), in the corner and edge numbering of Paul
// Bourke's "Polygonising a scalar field" (1994):
//
//   corners  0 (0,0,0)  1 (1,0,0)  2 (1,1,0)  3 (0,1,0)
//            4 (0,0,1)  5 (1,0,1)  6 (1,1,1)  7 (0,1,1)
//   edges    0: 0-1   1: 1-2   2: 2-3   3: 3-0   4: 4-5   5: 5-6   6: 6-7   7: 7-4
//            8: 0-4   9: 1-5  10: 2-6  11: 3-7
//
// A cube's case index has bit i set when corner i's value is below the iso level. The
// edge table gives, per case, the mask of the edges whose two corners are on opposite
// sides (bit e for edge e); the triangle table lists the triangles as triples of edge
// indices, ended by -1.
//
// The tables are built by this program rather than copied: on each face of the cube the
// crossed edges are paired into segments; on a face whose two "below" corners stand on a
// diagonal, the segments cut those two corners off (the "above" corners join across the
// face). The decision depends on the face's four corners only, so two cubes sharing a face
// always agree, and the surfaces of neighbouring cubes join without holes. The segments of
// the six faces close into polygons, which are fanned into triangles wound so that
// (b - a) x (c - a) points from the "below" side to the "above" side (towards higher values);
// no fan diagonal lies in a face of the cube, so every triangle edge inside the surface is
// shared by exactly two triangles.

#include <cstdint>

struct wMarchingCubesTables {
    // Up to 5 triangles per case, plus the end mark.
    static constexpr int kMaxTriangles = 5;
    static constexpr int kRowSize = kMaxTriangles * 3 + 1;

    int32_t edgeTable[256];
    int32_t triTable[256][kRowSize];
    // The two corners of each edge, lower corner (in z, then y, then x) first.
    static constexpr int kEdgeCorners[12][2] = {{0, 1}, {1, 2}, {3, 2}, {0, 3}, {4, 5}, {5, 6},
                                               {7, 6}, {4, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    // Corner offsets (x, y, z) in cells.
    static constexpr int kCornerOffset[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                               {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
};

// The tables, built on first use.
const wMarchingCubesTables& MarchingCubesTables();
