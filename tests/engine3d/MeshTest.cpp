/*
 * These tests build small w3dMeshPoly meshes by hand and check the operations that derive or add
 * geometry: face and vertex normals, subdivision of each triangle into four, subdivision onto a
 * sphere, and bevel. MakeMesh sets capacities through Allocate and then fills vertices and corners
 * by raising nbpt and nbpoly itself. The subdivide and bevel cases also pin the exact order in
 * which new vertices and triangles are written. Running out of room is a fatal error checked with
 * EXPECT_FATAL against its message.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>

#include "FatalCatcher.h"
#include "engine3d/MeshPoly.h"

namespace {

// Looser than the math tests (1e-5), since normals and subdivided positions add rounding.
void ExpectNear(const vector& v, const vector& want, float eps = 1e-5f) {
    EXPECT_NEAR(v.x, want.x, eps);
    EXPECT_NEAR(v.y, want.y, eps);
    EXPECT_NEAR(v.z, want.z, eps);
}

// A mesh of the given triangles over the given positions, with room for extra records.
void MakeMesh(w3dMeshPoly& m, std::initializer_list<vector> points, std::initializer_list<std::array<int, 3>> tris,
              int extraPolygons = 0, int extraVertices = 0) {
    // The extra room is for operations that append to the same mesh, such as bevel.
    m.Allocate(static_cast<int>(tris.size()) + extraPolygons, static_cast<int>(points.size()) + extraVertices);
    for (const vector& p : points) m.vertices[m.nbpt++].pos = p;
    for (const auto& t : tris) m.SetCorners(m.nbpoly++, t[0], t[1], t[2]);
}

TEST(MeshPoly, FaceNormals) {
    w3dMeshPoly m;
    // Triangle 1 repeats vertex 0, so it has no area. Triangle 2 has edges (3, 0, 0) and (0, 0,
    // 2), whose cross product is (0, −6, 0).
    MakeMesh(m, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 2}, {3, 0, 0}}, {{0, 1, 2}, {0, 0, 2}, {0, 4, 3}});
    m.FaceNormalsRaw();
    ExpectNear(m.polygons[0].normal, vector(0, 0, 1));
    ExpectNear(m.polygons[1].normal, vector(0, 0, 0));  // two equal corners
    ExpectNear(m.polygons[2].normal, vector(0, -6, 0));
    // FaceNormals normalises the same products to unit length: (0, −6, 0) becomes (0, −1, 0).
    m.FaceNormals();
    ExpectNear(m.polygons[0].normal, vector(0, 0, 1));
    ExpectNear(m.polygons[1].normal, vector(0, 0, 0));  // the guard keeps it zero
    ExpectNear(m.polygons[2].normal, vector(0, -1, 0));
    // From the camera positions instead.
    for (int i = 0; i < m.nbpt; ++i) m.vertices[i].cam = m.vertices[i].pos.QuarterTurn();
    m.FaceNormalsCam();
    ExpectNear(m.polygons[0].normal, vector(0, -1, 0));
}

TEST(MeshPoly, VertexNormalsSumAndNormaliseTheFaceNormals) {
    w3dMeshPoly m;
    // Vertex 0 is shared by a triangle facing +z and one facing +x.
    MakeMesh(m, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 1, 2}, {0, 2, 3}});
    m.FaceNormals();
    ExpectNear(m.polygons[1].normal, vector(1, 0, 0));
    // VertexNormalsSum adds the normals of every triangle using a vertex. Vertex 0 gets (0, 0, 1)
    // + (1, 0, 0), while vertex 1, used by triangle 0 only, keeps (0, 0, 1).
    m.VertexNormalsSum();
    ExpectNear(m.vertices[0].normal, vector(1, 0, 1));
    ExpectNear(m.vertices[1].normal, vector(0, 0, 1));
    m.VertexNormals();
    ExpectNear(m.vertices[0].normal, vector(0.70710678f, 0, 0.70710678f));
}

TEST(MeshPoly, SubdivideMakesFourTrianglesOfSixVerticesPerTriangle) {
    w3dMeshPoly src, dest;
    MakeMesh(src, {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {2, 2, 0}}, {{0, 1, 2}, {2, 1, 3}});
    for (int i = 0; i < 4; ++i) src.vertices[i].weight = float(i);
    src.polygons[0].colour = wPixel32(1, 2, 3);
    src.polygons[0].map1U[1] = 77;
    dest.Allocate(8, 12);
    // Each source triangle gets three corner copies and three edge vertices of its own, none
    // shared, so 2 triangles need 12 vertices and 8 polygons. An edge vertex lies at the sum of
    // its two ends times a position factor: all three are 0.5 here, giving midpoints. Its weight
    // is the sum of the end weights times the last three factors: 1.0 for PQ, 0.5 for QR and 2.0
    // for RP.
    src.subdivide(dest, 0.5f, 0.5f, 0.5f, 1.0f, 0.5f, 2.0f);
    EXPECT_EQ(dest.nbpoly, 8);
    EXPECT_EQ(dest.nbpt, 12);
    // P, Q, R, then the edge vertices PQ, QR, RP of the first triangle.
    ExpectNear(dest.vertices[3].pos, vector(1, 0, 0));
    ExpectNear(dest.vertices[4].pos, vector(1, 1, 0));
    ExpectNear(dest.vertices[5].pos, vector(0, 1, 0));
    EXPECT_FLOAT_EQ(dest.vertices[3].weight, (0 + 1) * 1.0f);
    EXPECT_FLOAT_EQ(dest.vertices[4].weight, (1 + 2) * 0.5f);
    EXPECT_FLOAT_EQ(dest.vertices[5].weight, (2 + 0) * 2.0f);
    // Three corner triangles and the middle one (3, 4, 5), all with corner pointers into dest.
    const int corners[4][3] = {{0, 3, 5}, {1, 4, 3}, {2, 5, 4}, {3, 4, 5}};
    for (int t = 0; t < 4; ++t) {
        const w3dpolygon& p = dest.polygons[t];
        EXPECT_EQ(p.i0, corners[t][0]);
        EXPECT_EQ(p.i1, corners[t][1]);
        EXPECT_EQ(p.i2, corners[t][2]);
        EXPECT_EQ(p.c0, dest.vertices + p.i0);
        EXPECT_EQ(p.c2, dest.vertices + p.i2);
        EXPECT_EQ(p.colour, wPixel32(1, 2, 3));  // full copies of the source record
        EXPECT_EQ(p.map1U[1], 77);
    }
    // The second source triangle starts at vertex 6, after the six of the first.
    EXPECT_EQ(dest.polygons[4].i0, 6);  // the second triangle's own six vertices
    // Larger factors push the edge vertices outward.
    w3dMeshPoly out;
    out.Allocate(8, 12);
    src.subdivide(out, 1.0f, 1.0f, 1.0f, 1, 1, 1);
    // With a factor of 1 the edge vertex is the plain sum: (0, 0, 0) + (2, 0, 0).
    ExpectNear(out.vertices[3].pos, vector(2, 0, 0));
}

TEST(MeshPoly, SubdivideOnSpherePutsEveryVertexAtTheRadius) {
    w3dMeshPoly src, dest;
    // The source corners lie at various distances (the first at 2), so the check at radius 3
    // covers the copied corners as well as the edge vertices.
    MakeMesh(src, {{0, 2, 0}, {1, -0.66f, 1.5f}, {1, -0.66f, -1.5f}}, {{0, 1, 2}});
    dest.Allocate(4, 6);
    src.SubdivideOnSphere(dest, 3.0f, 0.5f, 0.5f, 0.5f);
    for (int i = 0; i < 6; ++i) {
        const vector& p = dest.vertices[i].pos;
        EXPECT_NEAR(std::sqrt(dot(p, p)), 3.0f, 1e-5f) << i;
    }
}

TEST(MeshPoly, SubdivideRefusesADestinationWithoutRoom) {
    w3dMeshPoly src, none, small, noVertices;
    MakeMesh(src, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 2, 1}});
    // A mesh never allocated is refused before anything is written.
    EXPECT_FATAL(src.subdivide(none, .5f, .5f, .5f, 1, 1, 1), "mesh non initialis\xe9 pour subdivide");
    small.Allocate(7, 12);
    EXPECT_FATAL(src.subdivide(small, .5f, .5f, .5f, 1, 1, 1), "nbpolymax trop petit");
    // Room for 7 polygons fits the 4 of the first triangle but not the 8 of both.
    EXPECT_EQ(small.nbpoly, 4);  // the first triangle fitted; nothing was written past the room
    noVertices.Allocate(8, 11);
    // 11 vertices, one short of the 12 needed.
    EXPECT_FATAL(src.SubdivideOnSphere(noVertices, 1, 1, 1, 1), "nbptmax trop petit");
}

TEST(MeshPoly, BevelRaisesACapOverSevenNewTriangles) {
    w3dMeshPoly m;
    // Exactly the 7 polygons and 3 vertices that one bevel appends.
    MakeMesh(m, {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}}, {{0, 1, 2}}, 7, 3);
    m.vertices[1].weight = 0.25f;
    m.FaceNormals();
    // The arguments are the polygon index, a height h = 0.3 along its normal and a scale s = −0.3,
    // so the factor s + 1 is 0.7. The new vertices 3, 4 and 5 copy the weights of 0, 1 and 2.
    m.bevel(0, 0.3f, -0.3f);
    EXPECT_EQ(m.nbpoly, 8);
    EXPECT_EQ(m.nbpt, 6);
    // P' = T + ((P + n h) - T)(s + 1), T = (P + Q + R) 0.333 + n h.
    const vector T = vector(3, 3, 0) * 0.333f + vector(0, 0, 0.3f);
    ExpectNear(m.vertices[3].pos, T + (vector(0, 0, 0.3f) - T) * 0.7f);
    ExpectNear(m.vertices[4].pos, T + (vector(3, 0, 0.3f) - T) * 0.7f);
    EXPECT_FLOAT_EQ(m.vertices[4].weight, 0.25f);
    // Three pairs of side triangles join each source edge to the raised edge, and (3, 4, 5) is the
    // cap.
    const int corners[7][3] = {{3, 2, 0}, {4, 0, 1}, {5, 1, 2}, {3, 0, 4}, {4, 1, 5}, {5, 2, 3}, {3, 4, 5}};
    for (int t = 0; t < 7; ++t) {
        EXPECT_EQ(m.polygons[1 + t].i0, corners[t][0]) << t;
        EXPECT_EQ(m.polygons[1 + t].i1, corners[t][1]) << t;
        EXPECT_EQ(m.polygons[1 + t].i2, corners[t][2]) << t;
        // The expected normal is the source's (0, 0, 1), on the sides as well as the cap.
        ExpectNear(m.polygons[1 + t].normal, vector(0, 0, 1));
    }
    EXPECT_EQ(m.polygons[0].i0, 0);  // the source stays under the cap
}

TEST(MeshPoly, BevelRefusesAMeshWithoutRoom) {
    w3dMeshPoly a, b;
    MakeMesh(a, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, 6, 3);
    // Six extra polygons, one short of the seven bevel needs.
    EXPECT_FATAL(a.bevel(0, 0.3f, -0.3f), "nbpolymax trop petit");
    MakeMesh(b, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, 7, 2);
    // Two extra vertices, one short of three.
    EXPECT_FATAL(b.bevel(0, 0.3f, -0.3f), "nbptmax trop petit");
}

TEST(MeshPoly, AllocateRefusesImpossibleCapacities) {
    w3dMeshPoly m;
    // Only a non-empty fatal text is checked: a negative polygon count and 2^30 vertices must both
    // be refused.
    EXPECT_NE(CatchFatal([&] { m.Allocate(-1, 3); }).text, "");
    EXPECT_NE(CatchFatal([&] { m.Allocate(3, 1 << 30); }).text, "");
    m.Allocate(2, 3);
    EXPECT_EQ(m.nbpolymax, 2);
    EXPECT_EQ(m.nbptmax, 3);
    // Fresh records start with outside set to 1.
    EXPECT_EQ(m.polygons[1].outside, 1);  // new records
}

}  // namespace
