/*
 * Builds axis-aligned box meshes: a single box, or a lattice of n³ boxes written into one mesh by
 * the shared Build routine.
 */
#include "engine3d/ObjectCube.h"

#include "engine3d/ProceduralMesh.h"
#include "engine3d/RenduListPoly.h"

namespace {

// Corner signs of the 8 vertices and the 12 triangles.
constexpr int kCorners[8][3] = {{-1, 1, -1}, {1, 1, -1}, {1, -1, -1}, {-1, -1, -1},
                                {-1, 1, 1},  {1, 1, 1},  {1, -1, 1},  {-1, -1, 1}};
// Two triangles per face, in the order z = -1, z = +1, x = -1, x = +1, y = -1, y = +1.
constexpr int kTriangles[12][3] = {{0, 3, 2}, {0, 2, 1}, {7, 4, 5}, {7, 5, 6}, {4, 7, 3}, {4, 3, 0},
                                   {1, 2, 6}, {1, 6, 5}, {3, 7, 6}, {3, 6, 2}, {4, 0, 1}, {4, 1, 5}};

}  // namespace

// Writes 8 vertices from vertexBase and 12 triangles from polyBase, with corners at position ±
// size per axis plus shift. The caller must have allocated room for both ranges.
void w3dObjectCube::Build(w3dMeshPoly& mesh, const w3dCubeShape& s, const vector& shift, int vertexBase,
                          int polyBase) {
    for (int v = 0; v < 8; ++v) {
        procedural::SetVertex(mesh, vertexBase + v,
                              vector(s.posx + kCorners[v][0] * s.taillex + shift.x,
                                     s.posy + kCorners[v][1] * s.tailley + shift.y,
                                     s.posz + kCorners[v][2] * s.taillez + shift.z));
    }
    for (int t = 0; t < 12; ++t) {
        procedural::SetTriangle(mesh, polyBase + t, vertexBase + kTriangles[t][0], vertexBase + kTriangles[t][1],
                                vertexBase + kTriangles[t][2]);
    }
}

void w3dObjectCube::Init() {
    w3dMeshPoly& mesh = list_->mesh;
    mesh.Allocate(12, 8);
    Build(mesh, shape_, vector(0, 0, 0), 0, 0);
    mesh.nbpoly = 12;
    mesh.nbpt = 8;
    list_->Init();
}

void w3dObjectCubebis::Init() {
    const int n = nbobj_ > 0 ? nbobj_ : 0;
    const int boxes = procedural::CheckedLattice(n, "Cubebis");
    const int polygons = procedural::CheckedCount(int64_t(boxes) * 12, "Cubebis", "nombre de polygones");
    w3dMeshPoly& mesh = list_->mesh;
    mesh.Allocate(polygons + 1, boxes * 8 + 1);
    // Offsets run from -h in steps of ecart_, using integer n / 2: n = 3 gives -e, 0, e, and n = 4
    // gives -2e, -e, 0, e.
    const float h = float(n / 2) * ecart_;
    int k = 0;
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
            for (int c = 0; c < n; ++c, ++k) {
                const vector shift(float(a) * ecart_ - h, float(b) * ecart_ - h, float(c) * ecart_ - h);
                // Box k owns vertices 8k..8k+7 and triangles 12k..12k+11, so the boxes never
                // overlap in the arrays.
                w3dObjectCube::Build(mesh, shape_, shift, 8 * k, 12 * k);
            }
    mesh.nbpoly = polygons;
    mesh.nbpt = boxes * 8;
    list_->Init();
}
