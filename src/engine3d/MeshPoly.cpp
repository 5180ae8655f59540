/*
 * Manages a triangle mesh in two owned arrays. Each polygon keeps both its corner indices and
 * pointers into this mesh's vertex array. Allocate sizes the arrays once, and nbpoly and nbpt then
 * grow by appending. bevel appends to this mesh, while the subdivisions append to another mesh.
 * Face normals come from corner positions or camera positions, and vertex normals sum the normals
 * of the faces that touch them.
 */
#include "engine3d/MeshPoly.h"

#include <new>

#include "shell/Error.h"

namespace {
// Far beyond any mesh the objects build (the largest are a few thousand triangles); a
// capacity above it is a fault of the caller, refused before any allocation.
constexpr int kMaxCapacity = 1 << 22;

// cross(b - a, c - b) equals cross(b - a, c - a), because the extra term crosses b - a with
// itself. The result is unnormalized: its length is twice the triangle's area.
vector RawFaceNormal(const vector& a, const vector& b, const vector& c) { return cross(b - a, c - b); }
}  // namespace

void w3dMeshPoly::Allocate(int polygonCapacity, int vertexCapacity) {
    if (polygonCapacity < 0 || vertexCapacity < 0 || polygonCapacity > kMaxCapacity || vertexCapacity > kMaxCapacity) {
        Error("w3dMeshPoly: capacite du mesh impossible (" + std::to_string(polygonCapacity) + " polygones, " +
              std::to_string(vertexCapacity) + " sommets)");
    }
    Free();
    // The trailing () zero-initialises every element. nothrow turns a failed allocation into a
    // null, which is tested just below.
    ownPolygons_.reset(new (std::nothrow) w3dpolygon[static_cast<size_t>(polygonCapacity)]());
    ownVertices_.reset(new (std::nothrow) w3dVertex[static_cast<size_t>(vertexCapacity)]());
    if (!ownPolygons_ || !ownVertices_) Error("w3dMeshPoly: plus de memoire pour le mesh");
    polygons = ownPolygons_.get();
    vertices = ownVertices_.get();
    nbpolymax = polygonCapacity;
    nbptmax = vertexCapacity;
}

void w3dMeshPoly::Free() {
    ownPolygons_.reset();
    ownVertices_.reset();
    polygons = nullptr;
    vertices = nullptr;
    nbpoly = nbpolymax = nbpt = nbptmax = 0;
}

void w3dMeshPoly::SetCorners(int p, int a, int b, int c) {
    w3dpolygon& poly = polygons[p];
    poly.i0 = a;
    poly.i1 = b;
    poly.i2 = c;
    // The pointers come from this mesh's vertices, so a polygon copied from another mesh is
    // re-pointed here.
    poly.c0 = vertices + a;
    poly.c1 = vertices + b;
    poly.c2 = vertices + c;
}

void w3dMeshPoly::FaceNormalsRaw() {
    for (int p = 0; p < nbpoly; ++p) {
        w3dpolygon& poly = polygons[p];
        poly.normal = RawFaceNormal(poly.c0->pos, poly.c1->pos, poly.c2->pos);
    }
}

void w3dMeshPoly::FaceNormals() {
    for (int p = 0; p < nbpoly; ++p) FaceNormal(p);
}

void w3dMeshPoly::FaceNormal(int p) {
    w3dpolygon& poly = polygons[p];
    poly.normal = RawFaceNormal(poly.c0->pos, poly.c1->pos, poly.c2->pos).normalize();
}

void w3dMeshPoly::FaceNormalCam(int p) {
    w3dpolygon& poly = polygons[p];
    poly.normal = RawFaceNormal(poly.c0->cam, poly.c1->cam, poly.c2->cam).normalize();
}

void w3dMeshPoly::FaceNormalsCam() {
    for (int p = 0; p < nbpoly; ++p) FaceNormalCam(p);
}

void w3dMeshPoly::VertexNormalsSum() {
    // The normals are cleared first because the loop below only adds to them; a vertex that no
    // triangle uses keeps a zero normal.
    for (int v = 0; v < nbpt; ++v) vertices[v].normal = vector();
    for (int p = 0; p < nbpoly; ++p) {
        const w3dpolygon& poly = polygons[p];
        for (w3dVertex* c : {poly.c0, poly.c1, poly.c2}) c->normal = c->normal + poly.normal;
    }
}

void w3dMeshPoly::VertexNormals() {
    VertexNormalsSum();
    for (int v = 0; v < nbpt; ++v) vertices[v].normal.normalize();
}

void w3dMeshPoly::CheckRoom(int newPolygons, int newVertices) const {
    if (nbpolymax - nbpoly < newPolygons) Error("nbpolymax trop petit");
    if (nbptmax - nbpt < newVertices) Error("nbptmax trop petit");
}

namespace {

struct wSubdivision {
    bool sphere;
    float radius;
    float f[3];  // position factors of the edge vertices PQ, QR, RP (plain subdivision)
    float g[3];  // weight factors of the edge vertices
};

void SubdivideInto(const w3dMeshPoly& src, w3dMeshPoly& dest, const wSubdivision& how) {
    if (!dest.polygons || !dest.vertices) Error("mesh non initialis\xe9 pour subdivide");
    for (int p = 0; p < src.nbpoly; ++p) {
        // Each source triangle takes 4 triangles and 6 vertices of dest, with nothing shared
        // between neighbours.
        if (dest.nbpolymax - dest.nbpoly < 4) Error("nbpolymax trop petit");
        if (dest.nbptmax - dest.nbpt < 6) Error("nbptmax trop petit");
        const w3dpolygon& s = src.polygons[p];
        const w3dVertex* corner[3] = {s.c0, s.c1, s.c2};
        const int k = dest.nbpt, m = dest.nbpoly;
        for (int c = 0; c < 3; ++c) {
            w3dVertex& v = dest.vertices[k + c];
            v.pos = corner[c]->pos;
            if (how.sphere) v.pos.normalize(how.radius);
            v.weight = corner[c]->weight;
        }
        for (int e = 0; e < 3; ++e) {  // edges PQ, QR, RP
            const w3dVertex& a = *corner[e];
            const w3dVertex& b = *corner[(e + 1) % 3];
            w3dVertex& v = dest.vertices[k + 3 + e];
            // a + b is twice the midpoint, so a factor of 0.5 gives the midpoint: (0,0,0) and
            // (2,0,0) give (1,0,0). The sphere branch passes the sum straight to normalize.
            v.pos = a.pos + b.pos;
            if (how.sphere) v.pos.normalize(how.radius);
            else v.pos = v.pos * how.f[e];
            v.weight = (a.weight + b.weight) * how.g[e];
        }
        // Slots k..k+2 hold P, Q, R and k+3..k+5 hold PQ, QR, RP. The four triangles are the three
        // corner triangles and the middle one.
        static constexpr int kCorners[4][3] = {{0, 3, 5}, {1, 4, 3}, {2, 5, 4}, {3, 4, 5}};
        for (int t = 0; t < 4; ++t) {
            // The copy of s carries its other fields over. SetCorners then replaces the corners,
            // which still refer to src.
            dest.polygons[m + t] = s;
            dest.SetCorners(m + t, k + kCorners[t][0], k + kCorners[t][1], k + kCorners[t][2]);
        }
        dest.nbpt += 6;
        dest.nbpoly += 4;
    }
}

}  // namespace

void w3dMeshPoly::subdivide(w3dMeshPoly& dest, float fPQ, float fQR, float fRP, float gPQ, float gQR,
                            float gRP) const {
    SubdivideInto(*this, dest, {false, 0.0f, {fPQ, fQR, fRP}, {gPQ, gQR, gRP}});
}

void w3dMeshPoly::SubdivideOnSphere(w3dMeshPoly& dest, float radius, float gPQ, float gQR, float gRP) const {
    SubdivideInto(*this, dest, {true, radius, {1.0f, 1.0f, 1.0f}, {gPQ, gQR, gRP}});
}

void w3dMeshPoly::bevel(int i, float h, float s) {
    CheckRoom(7, 3);
    const w3dpolygon source = polygons[i];
    const w3dVertex* corner[3] = {source.c0, source.c1, source.c2};
    const vector offset = source.normal * h;
    // G is the centroid and T is G lifted by h along the stored face normal, used at whatever
    // length it has.
    const vector G = (corner[0]->pos + corner[1]->pos + corner[2]->pos) * 0.333f;
    const vector T = G + offset;
    const float k = s + 1.0f;
    const int n = nbpt, m = nbpoly;
    for (int c = 0; c < 3; ++c) {
        w3dVertex& v = vertices[n + c];
        // Each new corner is the lifted corner scaled about T by s + 1. s = 0 keeps the lifted
        // triangle's size, and s = -0.5 pulls each corner halfway to T.
        v.pos = T + ((corner[c]->pos + offset) - T) * k;
        v.weight = corner[c]->weight;
    }
    // Corners: P, Q, R of the source and P', Q', R' (n, n + 1, n + 2).
    const int P = source.i0, Q = source.i1, R = source.i2;
    const int P2 = n, Q2 = n + 1, R2 = n + 2;
    // The first six triangles pair up into one quad per source edge, joining it to the raised
    // edge; the last is the raised cap P'Q'R'. polygons[i] itself is left in place.
    const int corners[7][3] = {{P2, R, P}, {Q2, P, Q}, {R2, Q, R}, {P2, P, Q2}, {Q2, Q, R2}, {R2, R, P2}, {P2, Q2, R2}};
    for (int t = 0; t < 7; ++t) {
        polygons[m + t] = source;
        SetCorners(m + t, corners[t][0], corners[t][1], corners[t][2]);
    }
    nbpt += 3;
    nbpoly += 7;
}
