/*
 * Checks procedural mesh sizes, reporting any out-of-range count or lattice side through Error,
 * and writes triangle records.
 */
#include "engine3d/ProceduralMesh.h"

#include "shell/Error.h"

namespace procedural {

int CheckedCount(int64_t count, const char* object, const char* what) {
    if (count < 0 || count > kMaxCount) {
        Error(std::string(object) + ": " + what + " " + std::to_string(count) + " hors limites (0 a " +
              std::to_string(kMaxCount) + ")");
    }
    return static_cast<int>(count);
}

int CheckedLattice(int n, const char* object) {
    constexpr int kMaxSide = 64;
    // 64^3 = 2^18, so any accepted n gives n*n*n <= kMaxCount, which fits in int.
    static_assert(int64_t(kMaxSide) * kMaxSide * kMaxSide == kMaxCount);
    if (n < 0 || n > kMaxSide) {
        Error(std::string(object) + ": nbobj " + std::to_string(n) + " hors limites (0 a " + std::to_string(kMaxSide) +
              ")");
    }
    return n * n * n;
}

void SetTriangle(w3dMeshPoly& mesh, int p, int a, int b, int c) {
    // A fresh record first resets leftover fields (outside back to 1).
    mesh.polygons[p] = w3dpolygon();
    mesh.SetCorners(p, a, b, c);
}

}  // namespace procedural
