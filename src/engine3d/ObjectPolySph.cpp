/*
 * Grows a mesh by alternating two buffers. The tetrahedron seeds one buffer, and each level
 * subdivides into the other. Face normals and the bevel loop then run on the list's own mesh
 * before its Init.
 */
#include "engine3d/ObjectPolySph.h"

#include <utility>

#include "engine3d/ProceduralMesh.h"
#include "engine3d/RenduListPoly.h"

namespace {

void Tetrahedron(w3dMeshPoly& mesh) {
    const vector corners[4] = {{0, 2, 0}, {1, -0.66f, 1.5f}, {1, -0.66f, -1.5f}, {-2, -0.66f, 0}};
    constexpr int kTriangles[4][3] = {{0, 1, 2}, {0, 2, 3}, {0, 3, 1}, {1, 3, 2}};
    for (int v = 0; v < 4; ++v) {
        procedural::SetVertex(mesh, v, corners[v]);
        mesh.vertices[v].weight = 0.9f;
    }
    for (int t = 0; t < 4; ++t) procedural::SetTriangle(mesh, t, kTriangles[t][0], kTriangles[t][1], kTriangles[t][2]);
    mesh.nbpt = 4;
    mesh.nbpoly = 4;
}

}  // namespace

void w3dObjectPolySph::BevelLoop(w3dMeshPoly& mesh, int count, int bevel) {
    if (bevel < 1) return;
    for (int p = 0; p < count; ++p) {
        mesh.bevel(p, 0.3f, -0.3f);
        // Each extra step bevels the last triangle, the cap the previous bevel appended. With
        // bevel 3, j = 0 gives (0.4, -0.1) and j = 1 gives (0.8, -0.1).
        for (int j = 0; j <= bevel - 2; ++j) mesh.bevel(mesh.nbpoly - 1, float(j + 1) * 0.4f, float(j / 4) - 0.1f);
    }
}

void w3dObjectPolySph::Init() {
    int levels = p_.init;
    const bool sphere = levels > 100;
    if (sphere) levels -= 100;
    if (levels < 0) levels = 0;
    w3dMeshPoly& own = list_->mesh;
    own.Allocate(kPolygons, kVertices);
    w3dMeshPoly other;
    other.Allocate(kPolygons, kVertices);
    // The start is chosen so that the last level lands in the list's own mesh.
    w3dMeshPoly* source = levels % 2 == 0 ? &own : &other;
    w3dMeshPoly* dest = levels % 2 == 0 ? &other : &own;
    Tetrahedron(*source);
    // With 3 levels the passes go other to own, own to other, then other to own.
    for (int level = 1; level <= levels; ++level) {
        if (sphere) {
            source->SubdivideOnSphere(*dest, p_.c1, p_.c4, p_.c5, p_.c6);
        } else {
            source->subdivide(*dest, p_.c1, p_.c2, p_.c3, p_.c4, p_.c5, p_.c6);
        }
        // Clearing the source now means the buffer the next level writes into starts empty.
        if (level > p_.stop) source->nbpoly = source->nbpt = 0;
        std::swap(source, dest);
    }
    other.Free();
    own.FaceNormalsRaw();
    BevelLoop(own, own.nbpoly, p_.bevel);
    list_->Init();
}
