#pragma once
// Helpers shared by the procedural objects: mesh sizes computed without overflow and
// refused when no mesh could hold them, and the vertex and triangle writers.

#include <cstdint>
#include <string>

#include "engine3d/MeshPoly.h"

namespace procedural {

// The largest count of triangles (or vertices) a procedural object builds: more than the
// depth queue can take in one frame (100000 triangles), so no drawable object is refused,
// while a mistyped size cannot ask for gigabytes.
constexpr int64_t kMaxCount = 1 << 18;

// count as an int; beyond kMaxCount (or negative) a fatal error naming the object and what
// was counted.
int CheckedCount(int64_t count, const char* object, const char* what);

// n^3, for a lattice of n cells a side (n >= 0); n beyond 64 (64^3 = kMaxCount) is a
// fatal error naming the object.
int CheckedLattice(int n, const char* object);

// Sets vertex i's position.
inline void SetVertex(w3dMeshPoly& mesh, int i, const vector& p) { mesh.vertices[i].pos = p; }

// Polygon p gets the corners (a, b, c), as a new record (outside = 1).
void SetTriangle(w3dMeshPoly& mesh, int p, int a, int b, int c);

}  // namespace procedural
