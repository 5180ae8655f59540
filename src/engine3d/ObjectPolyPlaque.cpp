/*
 * Builds a plate mesh in Init. It checks dir, sizes the mesh with room for bevelling, lays the
 * vertex grid and two triangles per cell, then writes linear first-texture coordinates, bevels,
 * sets weights and runs the list's Init. Position and LinearCoordinates read the same kPlane row,
 * so the texture axes follow the plate's axes.
 */
#include "engine3d/ObjectPolyPlaque.h"

#include "engine3d/FastSqrt.h"
#include "engine3d/FixedPoint.h"
#include "engine3d/ObjectPolySph.h"
#include "engine3d/ProceduralMesh.h"
#include "engine3d/RenduListPoly.h"
#include "shell/Error.h"

namespace {

// Which position components carry s and r, by dir.
constexpr int kPlane[6][2] = {{0, 1}, {0, 2}, {1, 2}, {1, 0}, {2, 0}, {2, 1}};

float Component(const vector& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// Example: scale = 1/4 and p = 2 give (0.5 + 0.5) 2^24 = 16777216; p = 0 gives 8388608 and p = -2
// gives 0.
int32_t Linear(float scale, float p) { return fixed::SatTrunc((scale * p + 0.5f) * 16777216.0f); }

}  // namespace

// With nbx = 4 and t1 = 1, i = 0 gives s = -2 and i = 4 gives s = 2, which centres the grid on the
// position.
vector w3dObjectPolyPlaque::Position(int i, int j) const {
    const float s = (float(i) - float(p_.nbx) / 2.0f) * p_.t1;
    const float r = (float(j) - float(p_.Nby) / 2.0f) * p_.t2;
    float c[3] = {float(p_.posx), float(p_.posy), float(p_.posz)};
    c[kPlane[p_.dir][0]] += s;
    c[kPlane[p_.dir][1]] += r;
    return vector(c[0], c[1], c[2]);
}

void w3dObjectPolyPlaque::Init() {
    if (p_.dir < 0 || p_.dir > 5) Error("Plaque: dir " + std::to_string(p_.dir) + " inconnu (0 a 5)");
    // A zero column count forces the rows to 0 as well, so cells = 0 leaves the plate empty.
    const int nbx = p_.nbx > 0 ? p_.nbx : 0, nby = p_.Nby > 0 && nbx > 0 ? p_.Nby : 0;
    const int cells = procedural::CheckedCount(int64_t(nbx) * nby, "Plaque", "nombre de cases");
    const int polygons = procedural::CheckedCount(int64_t(cells) * 2, "Plaque", "nombre de polygones");
    const int vertices = cells ? procedural::CheckedCount((int64_t(nbx) + 1) * (int64_t(nby) + 1), "Plaque", "nombre de sommets") : 0;
    const int bevel = p_.bevel > 0 ? p_.bevel : 0;
    w3dMeshPoly& mesh = list_->mesh;
    // Example: 8 triangles with bevel 2 reserve 8 (1 + 14) = 120 triangles, and the grid vertices
    // plus 8 * 3 * 2 = 48 more.
    mesh.Allocate(procedural::CheckedCount(int64_t(polygons) * (1 + 7 * int64_t(bevel)), "Plaque", "nombre de polygones"),
                  procedural::CheckedCount(vertices + int64_t(polygons) * 3 * bevel, "Plaque", "nombre de sommets"));
    const int w = nbx + 1;
    // The cells guard stops a plate that has columns but no rows from writing vertices into an
    // empty mesh that has no room for them.
    for (int j = 0; j <= nby && cells; ++j)
        for (int i = 0; i <= nbx; ++i) procedural::SetVertex(mesh, j * w + i, Position(i, j));
    int p = 0;
    for (int i = 0; i < nbx; ++i)
        for (int j = 0; j < nby; ++j) {
            procedural::SetTriangle(mesh, p++, j * w + i, j * w + i + 1, (j + 1) * w + i);
            procedural::SetTriangle(mesh, p++, (j + 1) * w + i + 1, (j + 1) * w + i, j * w + i + 1);
        }
    mesh.nbpoly = polygons;
    mesh.nbpt = vertices;
    // It loops over mesh.nbpoly, which at this point counts only the grid triangles, so the
    // triangles bevelling adds later get no coordinates here.
    LinearCoordinates(false);
    if (bevel >= 1) {
        mesh.FaceNormalsRaw();
        w3dObjectPolySph::BevelLoop(mesh, polygons, bevel);
    }
    Weights();
    list_->Init();
    if (list_->map1 == 1) LinearCoordinates(false);
    if (list_->map2 == 1) LinearCoordinates(true);
}

void w3dObjectPolyPlaque::LinearCoordinates(bool second) {
    w3dMeshPoly& mesh = list_->mesh;
    const float a = 1.0f / (float(p_.nbx) * p_.t1), c = 1.0f / (float(p_.Nby) * p_.t2);
    const int first = kPlane[p_.dir][0], other = kPlane[p_.dir][1];
    for (int p = 0; p < mesh.nbpoly; ++p) {
        w3dpolygon& poly = mesh.polygons[p];
        for (int k = 0; k < 3; ++k) {
            const vector& pos = poly.Corner(k)->pos;
            (second ? poly.map2U : poly.map1U)[k] = Linear(a, Component(pos, first));
            (second ? poly.map2V : poly.map1V)[k] = Linear(c, Component(pos, other));
        }
    }
}

void w3dObjectPolyPlaque::Weights() {
    w3dMeshPoly& mesh = list_->mesh;
    // A draw of 0 .. 32767 times 500, shifted right by 15, gives 0 .. 499, so jitter stays in 0 ..
    // 0.998.
    auto jitter = [this] { return float((random_() * 500) >> 15) / 500.0f; };
    for (int v = 0; v < mesh.nbpt; ++v) {
        w3dVertex& vertex = mesh.vertices[v];
        const float length = fastsqrt(dot(vertex.pos, vertex.pos));
        switch (p_.typecoeff) {
            case 0: vertex.weight = jitter(); break;
            case 1: vertex.weight = 1.0f - length; break;
            case 2: vertex.weight = length; break;
            case 3:
            case 4: vertex.weight = 1.0f - length + jitter(); break;
            default: break;
        }
    }
}
