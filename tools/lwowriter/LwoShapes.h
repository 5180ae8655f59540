#pragma once
// Closed triangle meshes for LightWave objects, wound so that (P1 - P0) x (P2 - P0) points
// out of the shape. Every point is used and no triangle is degenerate, so every face and
// point normal exists.

#include "lwowriter/LwoWriter.h"

// A torus around the y axis: rings x sides quads of two triangles, ring radius R and tube
// radius r; rings * sides points and 2 * rings * sides triangles.
LwoObject MakeTorus(int rings, int sides, float R, float r);

// An apple: a body of revolution around the y axis with a dimple at each pole and five
// shallow lobes, about 2 * radius across; (rows - 1) * columns + 2 points and
// 2 * (rows - 1) * columns triangles (rows >= 2, columns >= 3).
LwoObject MakePomu(int rows, int columns, float radius);
