#pragma once
// w3dMeshPoly: a triangle mesh of fixed capacity. Triangles name their corners by index
// into the vertex array and by pointer; the two always agree (SetCorners keeps them so).
// Whoever builds a mesh sizes it once (Allocate); nothing here grows it, and no operation
// allocates.

#include <memory>

#include "engine3d/Polygon.h"

class w3dMeshPoly {
public:
    w3dMeshPoly() = default;
    w3dMeshPoly(const w3dMeshPoly&) = delete;
    w3dMeshPoly& operator=(const w3dMeshPoly&) = delete;

    // Gives the mesh new arrays of the given capacities, every record as a new one, and
    // empties it (nbpoly = nbpt = 0). A negative or absurd capacity, or a failed
    // allocation, is a fatal error.
    void Allocate(int polygonCapacity, int vertexCapacity);
    // Releases the arrays: capacities 0.
    void Free();

    // Corners of polygon p: vertices a, b, c (indices and pointers).
    void SetCorners(int p, int a, int b, int c);

    // Face normals: normal = (c1.pos - c0.pos) x (c2.pos - c1.pos), raw or normalised.
    void FaceNormalsRaw();
    void FaceNormals();
    void FaceNormal(int p);
    // The unit face normal of polygon p, or of every polygon, from the camera positions.
    void FaceNormalCam(int p);
    void FaceNormalsCam();
    // Vertex normals: zeroed, then every polygon's normal added to its three corners; the
    // unit form then normalises each.
    void VertexNormalsSum();
    void VertexNormals();

    // Every triangle P, Q, R of this mesh becomes four triangles of dest, with six vertices
    // of their own: P, Q, R, (P + Q) fPQ, (Q + R) fQR, (R + P) fRP, the new weights being
    // the sums of the end weights times gPQ, gQR, gRP. The four are copies of the source
    // record with the corners (P, PQ, RP), (Q, QR, PQ), (R, RP, QR), (PQ, QR, RP). dest
    // without arrays is the fatal error "mesh non initialisé pour subdivide"; dest without
    // room for 4 triangles and 6 vertices per source triangle is "nbpolymax trop petit" or
    // "nbptmax trop petit".
    void subdivide(w3dMeshPoly& dest, float fPQ, float fQR, float fRP, float gPQ, float gQR, float gRP) const;
    // The same with P, Q, R and the edge vertices P + Q, Q + R, R + P normalised to the
    // length radius.
    void SubdivideOnSphere(w3dMeshPoly& dest, float radius, float gPQ, float gQR, float gRP) const;

    // Extrudes triangle i along its normal: three new vertices P', Q', R' at
    // T + ((corner + normal h) - T)(s + 1), T the centre (P + Q + R) 0.333 raised by normal h,
    // and seven new triangles: three sides of two triangles each and the cap (P', Q', R').
    // The source triangle stays under the cap. Fatal "nbpolymax trop petit" without room for
    // 7 triangles, "nbptmax trop petit" without room for 3 vertices.
    void bevel(int i, float h, float s);

    w3dpolygon* polygons = nullptr;
    w3dVertex* vertices = nullptr;
    int nbpoly = 0;     // polygons in use
    int nbpolymax = 0;  // polygon capacity
    int nbpt = 0;       // vertices in use
    int nbptmax = 0;    // vertex capacity

private:
    void CheckRoom(int polygons, int vertices) const;
    std::unique_ptr<w3dpolygon[]> ownPolygons_;
    std::unique_ptr<w3dVertex[]> ownVertices_;
};
