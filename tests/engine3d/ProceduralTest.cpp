// The procedural objects: counts, bounding boxes, positions and normals computed here from
// the formulas, each object's winding, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "AllocationCount.h"
#include "FatalCatcher.h"
#include "engine3d/ObjectCube.h"
#include "engine3d/ObjectMetaball.h"
#include "engine3d/ObjectPolyPlaque.h"
#include "engine3d/ObjectPolySph.h"
#include "engine3d/ObjectPolyTest.h"
#include "engine3d/ObjectSphere.h"
#include "engine3d/RenderContext.h"
#include "engine3d/RenduListPoly.h"
#include "engine3d/Scene.h"
#include "gfx2d/Surface32.h"

namespace {

// The cross product of two successive edges, left unnormalised: its length is twice the triangle's
// area, and swapping any two corners flips its sign, so the tests read each triangle's winding
// from it.
vector Normal(const w3dpolygon& p) { return cross(p.c1->pos - p.c0->pos, p.c2->pos - p.c1->pos); }

float Length(const vector& v) { return std::sqrt(dot(v, v)); }

struct Box {
    // The bounds start inverted so that the first vertex sets both corners; an empty mesh leaves
    // lo above hi.
    vector lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
};

Box BoundingBox(const w3dMeshPoly& m) {
    Box b;
    // Only the first nbpt vertices count, whatever the capacity behind them.
    for (int i = 0; i < m.nbpt; ++i) {
        const vector& p = m.vertices[i].pos;
        b.lo = vector(std::min(b.lo.x, p.x), std::min(b.lo.y, p.y), std::min(b.lo.z, p.z));
        b.hi = vector(std::max(b.hi.x, p.x), std::max(b.hi.y, p.y), std::max(b.hi.z, p.z));
    }
    return b;
}

// A tolerance of 0 asks for exact equality, which the cube, lattice and plate tests use because
// their corners are sums of small binary fractions.
void ExpectVectorNear(const vector& a, const vector& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Corners agree with their indices, and every index names a vertex in use.
void ExpectConsistent(const w3dMeshPoly& m) {
    for (int p = 0; p < m.nbpoly; ++p) {
        const w3dpolygon& poly = m.polygons[p];
        // The index range is checked first so that the pointer comparisons below never compare
        // against an address outside the vertex array; an ASSERT here leaves only this helper, and
        // the failure is still recorded for the test.
        ASSERT_TRUE(poly.i0 >= 0 && poly.i0 < m.nbpt && poly.i1 >= 0 && poly.i1 < m.nbpt && poly.i2 >= 0 &&
                    poly.i2 < m.nbpt);
        ASSERT_EQ(poly.c0, m.vertices + poly.i0);
        ASSERT_EQ(poly.c1, m.vertices + poly.i1);
        ASSERT_EQ(poly.c2, m.vertices + poly.i2);
    }
}

// Closed: every directed edge, by vertex position, once, and its reverse once.
void ExpectClosed(const w3dMeshPoly& m) {
    using Key = std::tuple<float, float, float>;
    // Edges are keyed by exact position rather than index, so separate vertices that share a
    // place, such as those on a seam, count as the same endpoint.
    auto key = [](const w3dVertex* v) { return Key{v->pos.x, v->pos.y, v->pos.z}; };
    std::map<std::pair<Key, Key>, int> edges;
    for (int p = 0; p < m.nbpoly; ++p) {
        const w3dpolygon& poly = m.polygons[p];
        const w3dVertex* c[3] = {poly.c0, poly.c1, poly.c2};
        // Each triangle adds its three directed edges c0 to c1, c1 to c2 and c2 to c0.
        for (int k = 0; k < 3; ++k) ++edges[{key(c[k]), key(c[(k + 1) % 3])}];
    }
    for (const auto& [e, n] : edges) {
        // A directed edge seen twice means two triangles run along it the same way, so their
        // windings disagree.
        ASSERT_EQ(n, 1);
        // The reverse edge must be present, so every edge borders exactly two triangles and the
        // surface has no hole.
        ASSERT_EQ(edges.count({e.second, e.first}), 1u);
    }
}

// --- Cube ---------------------------------------------------------------------------------

TEST(ObjectCube, EightCornersTwelveTrianglesAndSixFacesTurnedInwards) {
    w3dRenduListPoly list;
    // The first three values act as half-extents and the last three as the centre: the bounds
    // below are (10, 20, 30) plus or minus (1, 2, 3).
    w3dObjectCube cube(&list, {1.0f, 2.0f, 3.0f, 10.0f, 20.0f, 30.0f});
    cube.Init();
    const w3dMeshPoly& m = list.mesh;
    ASSERT_EQ(m.nbpt, 8);
    ASSERT_EQ(m.nbpoly, 12);
    EXPECT_EQ(m.nbpolymax, 12);
    ExpectConsistent(m);
    const Box b = BoundingBox(m);
    ExpectVectorNear(b.lo, vector(9, 18, 27), 0);
    ExpectVectorNear(b.hi, vector(11, 22, 33), 0);
    // Vertex 0 is the (-x, +y, -z) corner and vertex 6 the opposite (+x, -y, +z) corner.
    ExpectVectorNear(m.vertices[0].pos, vector(9, 22, 27), 0);
    ExpectVectorNear(m.vertices[6].pos, vector(11, 18, 33), 0);
    ExpectClosed(m);
    // Two triangles per face: each normal lies along one axis and points into the box.
    std::map<std::tuple<int, int, int>, int> faces;
    for (int p = 0; p < 12; ++p) {
        const vector n = Normal(m.polygons[p]);
        const vector u = n * (1.0f / Length(n));
        // A unit normal along one axis rounds to a single ±1 and two zeros, for example (0, 0,
        // -1), so the sum of absolute values must be 1.
        const int key[3] = {int(std::lround(u.x)), int(std::lround(u.y)), int(std::lround(u.z))};
        EXPECT_EQ(std::abs(key[0]) + std::abs(key[1]) + std::abs(key[2]), 1) << p;
        ++faces[{key[0], key[1], key[2]}];
        const vector& a = m.polygons[p].c0->pos;
        // Each corner lies on the face, so a positive dot product with the direction towards the
        // centre means the normal points inwards.
        EXPECT_GT(dot(n, vector(10, 20, 30) - a), 0.0f) << p;
    }
    EXPECT_EQ(faces.size(), 6u);
    for (const auto& [k, count] : faces) EXPECT_EQ(count, 2);
}

TEST(ObjectCubebis, BoxesOnALatticeAroundTheCentre) {
    w3dRenduListPoly list;
    // Boxes of half-size 0.5, three a side, spaced 4 apart, giving 27 cells; both capacities come
    // out one more than the count used.
    w3dObjectCubebis cubes(&list, {0.5f, 0.5f, 0.5f, 0, 0, 0}, 3, 4.0f);
    cubes.Init();
    const w3dMeshPoly& m = list.mesh;
    EXPECT_EQ(m.nbpoly, 27 * 12);
    EXPECT_EQ(m.nbpt, 27 * 8);
    EXPECT_EQ(m.nbpolymax, 27 * 12 + 1);
    EXPECT_EQ(m.nbptmax, 27 * 8 + 1);
    ExpectConsistent(m);
    // h = (3 / 2) 4 = 4: the boxes stand at -4, 0 and 4, the first one moved like the rest.
    ExpectVectorNear(m.vertices[0].pos, vector(-4.5f, -3.5f, -4.5f), 0);
    // Cells are numbered (a * 3 + b) * 3 + c; cell (2, 1, 0) is number 21 and is centred at (4, 0,
    // -4).
    const int k = (2 * 3 + 1) * 3 + 0;  // cell (2, 1, 0)
    // Corner 6 of that box is its centre plus (0.5, -0.5, 0.5).
    ExpectVectorNear(m.vertices[8 * k + 6].pos, vector(4.5f, -0.5f, -3.5f), 0);
    // Each cell's triangles index its own block of 8 vertices, so indices are offset by 8 per
    // cell.
    EXPECT_EQ(m.polygons[12 * k + 3].i0, 8 * k + 7);
    const Box b = BoundingBox(m);
    ExpectVectorNear(b.lo, vector(-4.5f, -4.5f, -4.5f), 0);
    ExpectVectorNear(b.hi, vector(4.5f, 4.5f, 4.5f), 0);
    // An even count: h = (2 / 2) 4 = 4, cells at -4 and 0.
    w3dRenduListPoly list2;
    w3dObjectCubebis two(&list2, {0.5f, 0.5f, 0.5f, 0, 0, 0}, 2, 4.0f);
    two.Init();
    // With two cells the last centre is 0, so the top corner is only 0.5.
    ExpectVectorNear(BoundingBox(list2.mesh).hi, vector(0.5f, 0.5f, 0.5f), 0);
}

// --- Spheres ------------------------------------------------------------------------------

TEST(ObjectSphere, RingsOfVerticesOnTheSphereAndNormalsOfLengthOneTowardsTheCentre) {
    // For nbh = 2 the mesh holds 3 * 5 = 15 vertices and 4 * 2 * 1 = 8 triangles.
    for (int nbh : {2, 3, 8, 17}) {
        SCOPED_TRACE(nbh);
        w3dRenduListPoly list;
        list.calcNormal = 1;  // "PointFirst": unit face and vertex normals at Init
        // Radius 3 around (4, -2, 7); the trailing false turns morphing off.
        w3dObjectSphere sphere(&list, {1, 1, 1, 4, -2, 7, nbh, 3.0f}, false);
        sphere.Init();
        const w3dMeshPoly& m = list.mesh;
        ASSERT_EQ(m.nbpt, (nbh + 1) * (2 * nbh + 1));
        ASSERT_EQ(m.nbpoly, 4 * nbh * (nbh - 1));
        ExpectConsistent(m);
        const vector centre(4, -2, 7);
        for (int v = 0; v < m.nbpt; ++v) EXPECT_NEAR(Length(m.vertices[v].pos - centre), 3.0f, 1e-5f);
        // Vertex (i, j) at theta = i pi / nbh, phi = j pi / nbh (the sphere's own pi).
        const int i = nbh / 2, j = 1;
        // The constants follow the sphere's own rounded values of pi rather than the exact value.
        const float theta = i * (3.14159f / nbh), phi = j * (6.28318f / (2 * nbh));
        ExpectVectorNear(m.vertices[i * (2 * nbh + 1) + j].pos,
                         centre + vector(3 * std::sin(theta) * std::cos(phi), 3 * std::cos(theta),
                                         3 * std::sin(theta) * std::sin(phi)),
                         1e-5f);
        const Box b = BoundingBox(m);
        // The top pole is at -2 + 3 = 1; the bottom bound has a looser tolerance.
        EXPECT_NEAR(b.hi.y, 1.0f, 1e-5f);
        EXPECT_NEAR(b.lo.y, -5.0f, 1e-4f);
        for (int p = 0; p < m.nbpoly; ++p) {
            const w3dpolygon& poly = m.polygons[p];
            EXPECT_GT(Length(Normal(poly)), 0.0f) << "triangle " << p << " is degenerate";
            const vector middle = (poly.c0->pos + poly.c1->pos + poly.c2->pos) * (1.0f / 3);
            // poly.normal is filled at Init because calcNormal is 1; a positive dot product
            // towards the centre means it faces inwards.
            EXPECT_GT(dot(poly.normal, centre - middle), 0.0f) << p;
        }
        // Every vertex away from the seam and the poles: its normal has length 1 and lies
        // along the radius, towards the centre.
        for (int v = 0; v < m.nbpt; ++v) {
            // Vertices are stored ring by ring, with 2 nbh + 1 vertices per ring.
            const int ring = v / (2 * nbh + 1), column = v % (2 * nbh + 1);
            if (ring == 0 || ring == nbh || column == 0 || column == 2 * nbh) continue;
            const vector& n = m.vertices[v].normal;
            EXPECT_NEAR(Length(n), 1.0f, 1e-5f);
            // Dividing by the radius 3 makes this the unit inward direction.
            const vector in = (centre - m.vertices[v].pos) * (1.0f / 3.0f);
            // Coarser spheres get the looser bound 0.9.
            EXPECT_GT(dot(n, in), nbh >= 8 ? 0.99f : 0.9f) << v;
        }
    }
}

TEST(ObjectSphere, FewerThanTwoRingsGiveAnEmptyMesh) {
    // One ring, zero rings and a negative count all leave both counts at 0.
    for (int nbh : {1, 0, -4}) {
        w3dRenduListPoly list;
        w3dObjectSphere sphere(&list, {1, 1, 1, 0, 0, 0, nbh, 1.0f}, false);
        sphere.Init();
        EXPECT_EQ(list.mesh.nbpoly, 0);
        EXPECT_EQ(list.mesh.nbpt, 0);
    }
}

TEST(ObjectSphere, MorphingRecomputesTheVerticesEveryFrame) {
    w3dRenduListPoly list;
    // Radius 2 and 6 rings, with morphing on; the positions are rebuilt on each Run.
    w3dObjectSphere sphere(&list, {1, 2, 1, 0, 0, 0, 6, 2.0f}, true);
    sphere.Init();
    sphere.morph.translation = vector(0.5f, -1.0f, 2.0f);
    sphere.morph.rotation = vector(0, 1.0f, 0);
    scene s;
    s.root = &sphere;
    // The object is placed 20 units down the z axis.
    RotationTranslationScale(sphere.world, vector(0, 0, 0), vector(0, 0, 20), vector(1, 1, 1), sphere.worldNormal);
    wSurface32 frame(64, 64);
    s.Run(frame, 0.0f, 30.0f, 32, 32);
    // w = 2 * 6 + 1 vertices per ring.
    const int nbh = 6, w = 13;
    for (int i : {1, 3}) {
        for (int j : {2, 5}) {
            const float theta = i * (3.14159f / nbh), phi = j * (6.28318f / 12);
            // The expected values fold the radius 2, the parameters and the morph's translation
            // and rotation set above into the deformation for the frame just run.
            const float m = 0.5f * std::sin(theta) * std::sin((1.0f + 3.0f) * theta), c = std::cos(4.0f * phi);
            const vector want(2 * std::sin(theta) * std::cos(phi) + (1 + 0.5f * c) * m,
                              (1.1f + 0.3f * 2.0f) * 2 * 2 * std::cos(theta),
                              2 * std::sin(theta) * std::sin(phi) + (1 - 1.0f * c) * m);
            ExpectVectorNear(list.mesh.vertices[i * w + j].pos, want, 1e-5f);
        }
    }
}

TEST(ObjectSphere, MorphingIntoARenduAnotherObjectMadeTooSmallIsFatal) {
    w3dRenduListPoly list;
    w3dObjectSphere sphere(&list, {1, 1, 1, 0, 0, 0, 6, 1.0f}, true);
    sphere.Init();
    // Initialising a second object on the same list replaces its mesh with 4 vertices, so the
    // sphere's next Run finds too little room.
    w3dObjectPolyTest other(&list);  // the same rendu: its mesh now holds 4 vertices
    other.Init();
    EXPECT_FATAL(sphere.Run(), "Sphere: maillage du rendu trop petit pour la sphere (rendu partage)");
}

TEST(ObjectSpherebis, CopiesOnALatticeTheFirstLeftInPlace) {
    w3dRenduListPoly list;
    w3dObjectSpherebis spheres(&list, {1, 1, 1, 0, 0, 0, 3, 1.0f}, 2, 10.0f);
    spheres.Init();
    const w3dMeshPoly& m = list.mesh;
    // For 3 rings: (3 + 1) * (2 * 3 + 1) = 28 vertices and 4 * 3 * 2 = 24 triangles per copy, with
    // 8 copies for two a side.
    const int v = 4 * 7, p = 4 * 3 * 2;
    ASSERT_EQ(m.nbpt, 8 * v);
    ASSERT_EQ(m.nbpoly, 8 * p);
    ExpectConsistent(m);
    // h = 2 10 / 2 = 10: cell (0, 0, 0) stays, cell (1, 0, 1) moves by (0, -10, 0).
    ExpectVectorNear(m.vertices[0].pos, vector(0, 1, 0), 1e-6f);
    // Cells are numbered a * 4 + b * 2 + c, so cell (1, 0, 1) is number 5.
    const int cell = 1 * 4 + 0 * 2 + 1;
    // Vertex 0 of each copy is the top pole, (0, 1, 0) before the shift.
    ExpectVectorNear(m.vertices[cell * v].pos, vector(0, -9, 0), 1e-5f);
    // Each copy's triangles are offset by cell * v vertices.
    EXPECT_EQ(m.polygons[cell * p].i0, m.polygons[0].i0 + cell * v);
    // cell (0, 1, 0) moves by (-10, 0, -10).
    ExpectVectorNear(m.vertices[2 * v].pos, vector(-10, 1, -10), 1e-5f);
}

// --- Subdivided tetrahedron ---------------------------------------------------------------

struct SphCase {
    const char* what;
    // The last three values read as subdivision levels, shells kept and bevels, judging by the
    // cases below.
    w3dSphParams params;
    int polygons, vertices;
};

TEST(ObjectPolySph, TriangleCountsBySubdivisionShellsAndSpikes) {
    // Each level multiplies the triangles by 4, and from level 1 on there are 1.5 vertices per
    // triangle; each bevel adds 7 triangles and 3 vertices for every triangle, so three bevels add
    // 21 and 9.
    const SphCase cases[] = {
        {"the bare tetrahedron", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0}, 4, 4},
        {"one level", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1, 0, 0}, 16, 24},
        {"two levels", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 2, 0, 0}, 64, 96},
        {"four levels fill the meshes", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 4, 0, 0}, 1024, 1536},
        {"two levels on a sphere", {3.0f, 0, 0, 0.5f, 0.5f, 0.5f, 102, 0, 0}, 64, 96},
        // Level 1 keeps the tetrahedron in its mesh; level 2 lands after it.
        {"the first shell kept", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 2, 1, 0}, 4 + 64, 4 + 96},
        {"one bevel", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 1}, 4 + 4 * 7, 4 + 4 * 3},
        {"spikes of three bevels", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1, 0, 3}, 16 + 16 * 21, 24 + 16 * 9},
    };
    for (const SphCase& c : cases) {
        SCOPED_TRACE(c.what);
        w3dRenduListPoly list;
        w3dObjectPolySph sph(&list, c.params);
        sph.Init();
        EXPECT_EQ(list.mesh.nbpoly, c.polygons);
        EXPECT_EQ(list.mesh.nbpt, c.vertices);
        ExpectConsistent(list.mesh);
    }
}

TEST(ObjectPolySph, TheSphericalVariantPutsEveryVertexOnTheSphere) {
    w3dRenduListPoly list;
    w3dObjectPolySph sph(&list, {2.5f, 0, 0, 0.5f, 0.5f, 0.5f, 103, 0, 0});
    sph.Init();
    ASSERT_EQ(list.mesh.nbpoly, 256);
    // The first parameter, 2.5, is the radius every vertex lands on.
    for (int v = 0; v < list.mesh.nbpt; ++v) EXPECT_NEAR(Length(list.mesh.vertices[v].pos), 2.5f, 1e-5f);
    // Raw face normals, as (c1 - c0) x (c2 - c1), not unit.
    const w3dpolygon& p = list.mesh.polygons[7];
    ExpectVectorNear(p.normal, Normal(p), 1e-6f);
}

TEST(ObjectPolySph, TheBareTetrahedronAndItsBevel) {
    w3dRenduListPoly list;
    w3dObjectPolySph sph(&list, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 1});
    sph.Init();
    const w3dMeshPoly& m = list.mesh;
    ExpectVectorNear(m.vertices[0].pos, vector(0, 2, 0), 0);
    // The exact float -0.66 is written into the mesh unchanged, so the comparison can be exact.
    ExpectVectorNear(m.vertices[3].pos, vector(-2, -0.66f, 0), 0);
    EXPECT_EQ(m.vertices[2].weight, 0.9f);
    EXPECT_EQ(m.polygons[3].i0, 1);
    EXPECT_EQ(m.polygons[3].i1, 3);
    EXPECT_EQ(m.polygons[3].i2, 2);
    // The first bevel's new corners: P' = T + ((P + n 0.3) - T) 0.7 over triangle 0.
    const vector P(0, 2, 0), Q(1, -0.66f, 1.5f), R(1, -0.66f, -1.5f);
    const vector n = cross(Q - P, R - Q);
    const vector offset = n * 0.3f;
    const vector T = (P + Q + R) * 0.333f + offset;
    ExpectVectorNear(m.vertices[4].pos, T + ((P + offset) - T) * 0.7f, 1e-5f);
    // The cap (P', Q', R') is the seventh new triangle.
    EXPECT_EQ(m.polygons[4 + 6].i0, 4);
    EXPECT_EQ(m.polygons[4 + 6].i2, 6);
}

TEST(ObjectPolySph, MoreThanTheMeshesHoldIsFatal) {
    struct Case {
        const char* what;
        w3dSphParams params;
        const char* text;
    };
    const Case cases[] = {
        {"four levels and a bevel", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 4, 0, 1}, "nbpolymax trop petit"},
        {"five levels", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 5, 0, 0}, "nbpolymax trop petit"},
        {"four levels, shells kept", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 4, 3, 0}, "nbpolymax trop petit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w3dRenduListPoly list;
        w3dObjectPolySph sph(&list, c.params);
        EXPECT_FATAL(sph.Init(), c.text);
    }
}

// --- Plate --------------------------------------------------------------------------------

int gRandomCalls = 0;
// The nth call (from 0) returns (n * 7919) & 32767, starting at 0, so a test can predict every
// value and count the calls made.
int CountingRandom() { return (gRandomCalls++ * 7919) & 32767; }

TEST(ObjectPolyPlaque, PositionsAndOrientationByDir) {
    // The in-plane axes of s and r by dir, and the axis and sign of the face normal
    // (c1 - c0) x (c2 - c1) = (t1 e_s) x (t2 e_r - t1 e_s) = t1 t2 e_s x e_r.
    const int plane[6][2] = {{0, 1}, {0, 2}, {1, 2}, {1, 0}, {2, 0}, {2, 1}};
    for (int dir = 0; dir < 6; ++dir) {
        SCOPED_TRACE(dir);
        w3dRenduListPoly list;
        w3dPlaqueParams p;
        // 4 by 3 cells: 5 * 4 = 20 vertices and 4 * 3 * 2 = 24 triangles.
        p.dir = dir, p.nbx = 4, p.Nby = 3, p.posx = 10, p.posy = 20, p.posz = 30, p.t1 = 2.0f, p.t2 = 0.5f;
        w3dObjectPolyPlaque plate(&list, p, &CountingRandom);
        plate.Init();
        const w3dMeshPoly& m = list.mesh;
        ASSERT_EQ(m.nbpoly, 24);
        ASSERT_EQ(m.nbpt, 20);
        EXPECT_EQ(m.nbpolymax, 24);
        ExpectConsistent(m);
        for (int j = 0; j <= 3; ++j)
            for (int i = 0; i <= 4; ++i) {
                float c[3] = {10, 20, 30};
                // Columns are centred on posx: i = 0 lands at 10 - 4 = 6 along that axis.
                c[plane[dir][0]] += (i - 2.0f) * 2.0f;
                c[plane[dir][1]] += (j - 1.5f) * 0.5f;
                // Vertices are row-major with nbx + 1 = 5 per row.
                ExpectVectorNear(m.vertices[j * 5 + i].pos, vector(c[0], c[1], c[2]), 0);
            }
        float es[3] = {0, 0, 0}, er[3] = {0, 0, 0};
        es[plane[dir][0]] = 1, er[plane[dir][1]] = 1;
        // For dir 0, x cross y gives +z; for dir 3, y cross x gives -z.
        const vector want = cross(vector(es[0], es[1], es[2]), vector(er[0], er[1], er[2]));
        for (int t = 0; t < m.nbpoly; ++t) {
            const vector n = Normal(m.polygons[t]);
            ExpectVectorNear(n * (1.0f / Length(n)), want, 1e-6f);
            EXPECT_EQ(m.polygons[t].outside, 1);
        }
        // Cell (1, 2): its two triangles, in order.
        const w3dpolygon& a = m.polygons[(1 * 3 + 2) * 2];
        const w3dpolygon& b = m.polygons[(1 * 3 + 2) * 2 + 1];
        EXPECT_EQ(std::vector<int>({a.i0, a.i1, a.i2}), std::vector<int>({2 * 5 + 1, 2 * 5 + 2, 3 * 5 + 1}));
        // The second triangle takes the opposite corner and lists the shared diagonal in the
        // reverse direction.
        EXPECT_EQ(std::vector<int>({b.i0, b.i1, b.i2}), std::vector<int>({3 * 5 + 2, 3 * 5 + 1, 2 * 5 + 2}));
    }
}

TEST(ObjectPolyPlaque, LinearTextureCoordinatesSpanTheTextureOnceAroundTheOrigin) {
    w3dRenduListPoly list;
    list.map1 = 1;  // "LinearFirst"
    w3dPlaqueParams p;
    // With t1 = 0.5 over 4 columns and t2 = 1 over 2 rows, x and y both run from -1 to 1.
    p.dir = 0, p.nbx = 4, p.Nby = 2, p.t1 = 0.5f, p.t2 = 1.0f;
    w3dObjectPolyPlaque plate(&list, p, &CountingRandom);
    plate.Init();
    const w3dMeshPoly& m = list.mesh;
    for (int t = 0; t < m.nbpoly; ++t)
        for (int k = 0; k < 3; ++k) {
            const vector& pos = m.polygons[t].Corner(k)->pos;
            // x from -1 to 1 over u 0 .. 256 texels, y from -1 to 1 over v.
            EXPECT_EQ(m.polygons[t].map1U[k], int32_t((pos.x / 2.0f + 0.5f) * 16777216.0f));
            EXPECT_EQ(m.polygons[t].map1V[k], int32_t((pos.y / 2.0f + 0.5f) * 16777216.0f));
        }
    EXPECT_EQ(m.polygons[0].map1U[0], 0);
    EXPECT_EQ(m.polygons[0].map1V[0], 0);
    // Without "LinearFirst" the list gives the default per-triangle coordinates.
    w3dRenduListPoly plain;
    w3dObjectPolyPlaque other(&plain, p, &CountingRandom);
    other.Init();
    // The default coordinates are 256 texels in 16.16 here.
    EXPECT_EQ(plain.mesh.polygons[3].map1U[1], 256 << 16);
}

TEST(ObjectPolyPlaque, WeightsByTypecoeff) {
    w3dPlaqueParams p;
    // 2 by 2 cells give 3 * 3 vertices.
    p.nbx = 2, p.Nby = 2, p.t1 = 0.25f, p.t2 = 0.25f;
    for (int type : {0, 1, 2, 3, 4, 7}) {
        SCOPED_TRACE(type);
        p.typecoeff = type;
        w3dRenduListPoly list;
        gRandomCalls = 0;
        w3dObjectPolyPlaque plate(&list, p, &CountingRandom);
        plate.Init();
        int calls = 0;
        for (int v = 0; v < list.mesh.nbpt; ++v) {
            const vector& pos = list.mesh.vertices[v].pos;
            const float length = std::sqrt(dot(pos, pos));
            // This mirrors how the random value is scaled: (r * 500) >> 15, then divided by 500,
            // gives a value in [0, 1).
            const float jitter = float(((calls * 7919 & 32767) * 500) >> 15) / 500.0f;
            float want = 0;
            if (type == 0) want = jitter;
            if (type == 1) want = 1 - length;
            if (type == 2) want = length;
            if (type == 3 || type == 4) want = 1 - length + jitter;
            // Only types 0, 3 and 4 take a random value, one per vertex; type 7 expects a weight
            // of 0 and no draws.
            if (type == 0 || type == 3 || type == 4) ++calls;
            // fastsqrt carries seven mantissa bits.
            EXPECT_NEAR(list.mesh.vertices[v].weight, want, 0.01f) << v;
        }
        // The call count proves no draw was made beyond those that were expected.
        EXPECT_EQ(gRandomCalls, calls);
    }
}

TEST(ObjectPolyPlaque, BevelledPlatesHaveRoomForTheirSpikes) {
    w3dRenduListPoly list;
    w3dPlaqueParams p;
    p.nbx = 3, p.Nby = 2, p.bevel = 2;
    w3dObjectPolyPlaque plate(&list, p, &CountingRandom);
    plate.Init();
    // 3 * 2 cells give 12 triangles and 12 vertices; two bevels add 14 triangles and 6 vertices
    // for each triangle.
    EXPECT_EQ(list.mesh.nbpoly, 12 + 12 * 14);
    EXPECT_EQ(list.mesh.nbpt, 12 + 12 * 6);
    ExpectConsistent(list.mesh);
    // The spikes rise along the plate's normal (+z for dir 0).
    EXPECT_GT(BoundingBox(list.mesh).hi.z, 0.1f);
}

TEST(ObjectPolyPlaque, AnUnknownDirIsFatal) {
    w3dRenduListPoly list;
    w3dPlaqueParams p;
    p.dir = 6;
    w3dObjectPolyPlaque plate(&list, p, &CountingRandom);
    EXPECT_FATAL(plate.Init(), "Plaque: dir 6 inconnu (0 a 5)");
}

TEST(ObjectPolyPlaque, AbsurdSizesAreRefusedBeforeAnyAllocation) {
    w3dRenduListPoly list;
    w3dPlaqueParams p;
    // 100000 * 100000 is 10^10 cells; the message prints the whole product, so it is computed
    // without wrapping, against the limit 262144.
    p.nbx = 100000, p.Nby = 100000;
    w3dObjectPolyPlaque plate(&list, p, &CountingRandom);
    EXPECT_FATAL(plate.Init(), "Plaque: nombre de cases 10000000000 hors limites (0 a 262144)");
}

// --- The metaball node in a scene ---------------------------------------------------------

TEST(ObjectMetaball, EveryFrameRebuildsTheMeshAndDrawsWithoutAllocating) {
    w3dRenduListPoly list;
    list.typerendu = w3dRenduListPoly::kFlat;
    list.uniformColour = true;
    list.colour = wPixel32(200, 100, 50);
    // Together with the uniform colour, this makes every filled pixel match one known value.
    list.faceVisible = 0;
    w3dObjectMetaball balls(&list, 1);
    scene s;
    s.root = &balls;
    s.sortEnabled = true;
    RotationTranslationScale(balls.world, vector(0.3f, 0.2f, 0), vector(0, 0, 40), vector(1, 1, 1), balls.worldNormal);
    s.Init();
    // Mode 1's grid is 22 cubes a side: 8 * 22 * 22 = 3872 triangles, three corners each.
    EXPECT_EQ(list.mesh.nbpolymax, 3872);
    EXPECT_EQ(list.mesh.nbptmax, 3 * 3872);
    wSurface32 frame(256, 128);
    int lastCount = -1, changes = 0, clipped = 0;
    // The 30 frames of mesh rebuilding and drawing run inside the counter.
    const long allocations = CountAllocations([&] {
        for (int f = 0; f < 30; ++f) {
            frame.Clear(wPixel32(0, 0, 0, 0));
            s.Run(frame, f * 1.5f, 100.0f, 128, 64);
            clipped += balls.Metaball().Clipped();
            // lastCount starts at -1, so the first frame always counts as a change; more than 10
            // changes show the mesh is rebuilt over time.
            changes += list.mesh.nbpoly != lastCount;
            lastCount = list.mesh.nbpoly;
        }
    });
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(clipped, 0);  // the capacity holds every frame's surface
    EXPECT_GT(changes, 10);
    // The surface is seen from outside: flat-filled pixels of the uniform colour.
    int drawn = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x) drawn += frame.At(x, y) == wPixel32(200, 100, 50);
    EXPECT_GT(drawn, 500);
    // Each rebuilt triangle points back to the list that draws it.
    EXPECT_EQ(list.mesh.polygons[0].owner, &list);
}

}  // namespace
