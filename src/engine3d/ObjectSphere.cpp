/*
 * Builds latitude-longitude meshes with static functions that fill vertices and triangles at given
 * offsets, so the single sphere, its morphing form and the lattice of copies share one path. Run
 * rebuilds only the vertices; the triangle indices written by Init stay valid because the vertex
 * count does not change.
 */
#include "engine3d/ObjectSphere.h"

#include <cmath>

#include "engine3d/ProceduralMesh.h"
#include "engine3d/RenduListPoly.h"
#include "shell/Error.h"

namespace {

// The sphere's own values of pi and 2 pi.
constexpr float kPi = 3.14159f;
constexpr float kTwoPi = 6.28318f;

// Each ring repeats its first vertex at the seam, so nbh = 2 gives 5 vertices per ring.
int Columns(int nbh) { return 2 * nbh + 1; }

}  // namespace

int w3dObjectSphere::VertexCount(int nbh) {
    if (nbh < 2) return 0;
    return procedural::CheckedCount((int64_t(nbh) + 1) * (2 * int64_t(nbh) + 1), "Sphere", "nombre de sommets");
}

// Each of the 2 nbh columns has two triangles in each of the nbh - 2 inner bands and one in each
// pole band: 2 nbh (2 (nbh - 2) + 2) = 4 nbh (nbh - 1). For example, nbh = 2 gives 8.
int w3dObjectSphere::PolygonCount(int nbh) {
    if (nbh < 2) return 0;
    return procedural::CheckedCount(int64_t(4) * nbh * (nbh - 1), "Sphere", "nombre de polygones");
}

void w3dObjectSphere::BuildTriangles(w3dMeshPoly& mesh, int nbh, int vertexBase, int polyBase) {
    const int w = Columns(nbh);
    int p = polyBase;
    for (int i = 0; i < nbh; ++i) {
        // There are 2 nbh columns of quads, not 2 nbh + 1, because the repeated seam vertex closes
        // the last one.
        for (int j = 0; j < 2 * nbh; ++j) {
            const int a = vertexBase + i * w + j;  // (i, j)
            const int b = a + w;                   // (i + 1, j)
            const int c = a + 1;                   // (i, j + 1)
            const int d = b + 1;                   // (i + 1, j + 1)
            // At the top pole (i, j) and (i, j + 1) coincide; at the bottom one (i + 1, j)
            // and (i + 1, j + 1): each pole band keeps its one proper triangle.
            if (i != 0) procedural::SetTriangle(mesh, p++, a, b, c);
            if (i != nbh - 1) procedural::SetTriangle(mesh, p++, b, d, c);
        }
    }
}

void w3dObjectSphere::BuildVertices(w3dMeshPoly& mesh, const w3dSphereShape& s, const vector& shift,
                                    int vertexBase, const w3dMorph* morph) {
    const int w = Columns(s.nbh);
    // Column 2 nbh lands on phi = 6.28318, the same place as column 0, so the seam closes.
    const float dTheta = kPi / float(s.nbh), dPhi = kTwoPi / float(2 * s.nbh);
    for (int i = 0; i <= s.nbh; ++i) {
        const float theta = float(i) * dTheta;
        const float st = std::sin(theta), ct = std::cos(theta);
        for (int j = 0; j < w; ++j) {
            const float phi = float(j) * dPhi;
            const float sp = std::sin(phi), cp = std::cos(phi);
            vector p(s.posx + s.rayon * s.taillex * st * cp, s.posy + s.rayon * s.tailley * ct,
                     s.posz + s.rayon * s.taillez * st * sp);
            // The bulge m is 0 on the top ring (theta = 0), and cos 4 phi gives it four lobes
            // around the y axis. y is rebuilt with the height factor 1.1 + 0.3 k3 rather than
            // offset.
            if (morph) {
                const float k1 = morph->translation.x, k2 = morph->translation.y, k3 = morph->translation.z;
                const float k4 = morph->rotation.y;
                const float m = 0.5f * st * std::sin((k4 + 3.0f) * theta);
                const float wv = std::cos(4.0f * phi);
                p.x += (1.0f + k1 * wv) * m;
                p.y = s.posy + (1.1f + 0.3f * k3) * s.rayon * s.tailley * ct;
                p.z += (1.0f + k2 * wv) * m;
            }
            procedural::SetVertex(mesh, vertexBase + i * w + j, p + shift);
        }
    }
}

void w3dObjectSphere::Init() {
    w3dMeshPoly& mesh = list_->mesh;
    const int vertices = VertexCount(shape_.nbh), polygons = PolygonCount(shape_.nbh);
    mesh.Allocate(polygons, vertices);
    // Below two rings the counts are 0 and nothing is built.
    if (shape_.nbh >= 2) {
        BuildVertices(mesh, shape_, vector(0, 0, 0), 0, nullptr);
        BuildTriangles(mesh, shape_.nbh, 0, 0);
    }
    mesh.nbpoly = polygons;
    mesh.nbpt = vertices;
    list_->Init();
}

void w3dObjectSphere::Run() {
    if (morphing_ && shape_.nbh >= 2) {
        // The vertices are rebuilt in the rendu's mesh, which another object sharing the
        // rendu may have given arrays too small since.
        const int vertices = VertexCount(shape_.nbh);
        if (list_->mesh.nbptmax < vertices) Error("Sphere: maillage du rendu trop petit pour la sphere (rendu partage)");
        BuildVertices(list_->mesh, shape_, vector(0, 0, 0), 0, &morph);
        list_->mesh.nbpt = vertices;
        list_->Init();
    }
    list_->Run();
}

void w3dObjectSpherebis::Init() {
    w3dMeshPoly& mesh = list_->mesh;
    // A non-positive nbobj, or fewer than two rings, gives zero copies, so every count below is 0.
    const int n = nbobj_ > 0 && shape_.nbh >= 2 ? nbobj_ : 0;
    const int copies = procedural::CheckedLattice(n, "Spherebis");
    const int vertices = w3dObjectSphere::VertexCount(shape_.nbh);
    const int polygons = w3dObjectSphere::PolygonCount(shape_.nbh);
    const int allVertices = procedural::CheckedCount(int64_t(copies) * vertices, "Spherebis", "nombre de sommets");
    const int allPolygons = procedural::CheckedCount(int64_t(copies) * polygons, "Spherebis", "nombre de polygones");
    mesh.Allocate(allPolygons, allVertices);
    // Example: n = 3 and ecart = 2 give h = 3, so the cells sit at -3, -1 and 1 on each axis; cell
    // (0, 0, 0) stays unshifted instead.
    const float h = float(n) * ecart_ / 2.0f;
    int k = 0;
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
            for (int c = 0; c < n; ++c, ++k) {
                const bool first = a == 0 && b == 0 && c == 0;
                const vector shift = first ? vector(0, 0, 0)
                                           : vector(float(a) * ecart_ - h, float(b) * ecart_ - h, float(c) * ecart_ - h);
                w3dObjectSphere::BuildVertices(mesh, shape_, shift, k * vertices, nullptr);
                w3dObjectSphere::BuildTriangles(mesh, shape_.nbh, k * vertices, k * polygons);
            }
    mesh.nbpoly = allPolygons;
    mesh.nbpt = allVertices;
    list_->Init();
}
