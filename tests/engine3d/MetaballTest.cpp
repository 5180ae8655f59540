// Metaballs: the marching-cubes tables on their own, then the surface of known fields
// against the analytic surface, the presets over many frames, and the scene node.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "AllocationCount.h"
#include "FatalCatcher.h"
#include "engine3d/MarchingCubesTables.h"
#include "engine3d/MeshPoly.h"
#include "engine3d/Metaball.h"

namespace {

using Tables = wMarchingCubesTables;

TEST(MarchingCubesTables, EdgeTableMarksTheEdgesWhoseCornersDiffer) {
    const Tables& t = MarchingCubesTables();
    // A few entries of the published table, by hand: corner 0 alone cuts edges 0, 3, 8.
    EXPECT_EQ(t.edgeTable[0], 0);
    EXPECT_EQ(t.edgeTable[1], 0x109);
    EXPECT_EQ(t.edgeTable[2], 0x203);
    EXPECT_EQ(t.edgeTable[3], 0x30a);
    EXPECT_EQ(t.edgeTable[0x80], 0x8c0);
    EXPECT_EQ(t.edgeTable[255], 0);
    for (int c = 0; c < 256; ++c) EXPECT_EQ(t.edgeTable[c], t.edgeTable[255 - c]) << c;
}

TEST(MarchingCubesTables, TrianglesUseExactlyTheCrossedEdges) {
    const Tables& t = MarchingCubesTables();
    for (int c = 0; c < 256; ++c) {
        int used = 0, k = 0;
        for (; k < Tables::kRowSize && t.triTable[c][k] >= 0; ++k) used |= 1 << t.triTable[c][k];
        EXPECT_EQ(k % 3, 0) << c;
        EXPECT_LE(k, 3 * Tables::kMaxTriangles) << c;
        EXPECT_EQ(used, t.edgeTable[c]) << c;
    }
}

// Corner 0 alone below: one triangle on edges 0, 3, 8 whose normal points away from
// corner 0 (towards the corners above).
TEST(MarchingCubesTables, TrianglesAreWoundTowardsTheCornersAbove) {
    const int* tri = MarchingCubesTables().triTable[1];
    auto middle = [](int e) {
        double p[3];
        for (int a = 0; a < 3; ++a)
            p[a] = (Tables::kCornerOffset[Tables::kEdgeCorners[e][0]][a] +
                    Tables::kCornerOffset[Tables::kEdgeCorners[e][1]][a]) / 2.0;
        return std::vector<double>(p, p + 3);
    };
    const auto a = middle(tri[0]), b = middle(tri[1]), c = middle(tri[2]);
    const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    EXPECT_GT(n[0] + n[1] + n[2], 0.0);
    EXPECT_EQ(tri[3], -1);
}

// Polygonising random fields cube by cube, with a vertex named by its grid edge: every
// directed edge of the result is used once and its reverse once, so the surface is closed
// and consistently wound whatever the configuration, the ambiguous faces included.
TEST(MarchingCubesTables, RandomFieldsGiveClosedConsistentlyWoundSurfaces) {
    const Tables& t = MarchingCubesTables();
    std::mt19937 rng(99);
    constexpr int n = 7;  // corners per axis; the outer layer stays below
    for (int round = 0; round < 40; ++round) {
        std::vector<int> below(n * n * n);
        for (int z = 0; z < n; ++z)
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    const bool border = x == 0 || y == 0 || z == 0 || x == n - 1 || y == n - 1 || z == n - 1;
                    below[size_t((z * n + y) * n + x)] = border ? 1 : int(rng() % 2);
                }
        // A grid edge: its lower corner and its axis.
        using GridEdge = std::tuple<int, int, int, int>;
        std::map<std::pair<GridEdge, GridEdge>, int> directed;
        for (int z = 0; z + 1 < n; ++z)
            for (int y = 0; y + 1 < n; ++y)
                for (int x = 0; x + 1 < n; ++x) {
                    int index = 0;
                    for (int k = 0; k < 8; ++k) {
                        const int* o = Tables::kCornerOffset[k];
                        index |= below[size_t(((z + o[2]) * n + y + o[1]) * n + x + o[0])] << k;
                    }
                    auto gridEdge = [&](int e) {
                        const int* a = Tables::kCornerOffset[Tables::kEdgeCorners[e][0]];
                        const int* b = Tables::kCornerOffset[Tables::kEdgeCorners[e][1]];
                        const int axis = a[0] != b[0] ? 0 : (a[1] != b[1] ? 1 : 2);
                        return GridEdge{x + a[0], y + a[1], z + a[2], axis};
                    };
                    for (const int* e = t.triTable[index]; *e >= 0; e += 3)
                        for (int k = 0; k < 3; ++k) ++directed[{gridEdge(e[k]), gridEdge(e[(k + 1) % 3])}];
                }
        ASSERT_FALSE(directed.empty());
        for (const auto& [edge, count] : directed) {
            ASSERT_EQ(count, 1);
            ASSERT_EQ(directed.count({edge.second, edge.first}), 1u);
        }
    }
}

// --- The field and its surface ------------------------------------------------------------

struct Surface {
    std::vector<vector> vertices;  // three per triangle, grid units centred on the origin
    int triangles = 0;
};

Surface Polygonise(w3DMetaball& m, int capacity = 20000) {
    w3dMeshPoly mesh;
    mesh.Allocate(capacity, capacity * 3);
    int nbpoly = 0, nbpt = 0;
    m.Polygonise(mesh, nbpoly, nbpt);
    EXPECT_EQ(nbpt, nbpoly * 3);
    Surface s;
    s.triangles = nbpoly;
    for (int p = 0; p < nbpoly; ++p) {
        const w3dpolygon& poly = mesh.polygons[p];
        EXPECT_EQ(poly.i0, 3 * p);
        EXPECT_EQ(poly.c2, mesh.vertices + 3 * p + 2);
        s.vertices.push_back(poly.c0->pos);
        s.vertices.push_back(poly.c1->pos);
        s.vertices.push_back(poly.c2->pos);
    }
    return s;
}

using Key = std::tuple<float, float, float>;
Key KeyOf(const vector& v) { return {v.x, v.y, v.z}; }

// Every directed edge (by exact vertex positions) once, and its reverse once.
void ExpectClosed(const Surface& s) {
    std::map<std::pair<Key, Key>, int> directed;
    for (int t = 0; t < s.triangles; ++t)
        for (int k = 0; k < 3; ++k)
            ++directed[{KeyOf(s.vertices[size_t(3 * t + k)]), KeyOf(s.vertices[size_t(3 * t + (k + 1) % 3)])}];
    for (const auto& [edge, count] : directed) {
        ASSERT_EQ(count, 1);
        ASSERT_EQ(directed.count({edge.second, edge.first}), 1u);
    }
}

// One ball: mode 0's grid with a single blob placed off the grid points.
w3DMetaball OneBall(vector centre, float strength) {
    w3DMetaball m;
    m.Init(0);
    m.nbBoules = 1;
    m.boules[0].initpos(centre, strength);
    return m;
}

// No grid point near the ball lies within 0.05 of the iso level, so no vertex is snapped
// onto a grid point and the triangles are proper.
bool NoCornerNearIso(const w3DMetaball& m) {
    for (int z = 0; z <= m.N; ++z)
        for (int y = 0; y <= m.N; ++y)
            for (int x = 0; x <= m.N; ++x)
                if (std::fabs(m.Champ(vector(float(x), float(y), float(z)), nullptr) - m.iso) < 0.05f) return false;
    return true;
}

TEST(Metaball, OneBallMakesAClosedSurfaceOnTheSphere) {
    const vector centre(12.3f, 11.7f, 12.9f);
    w3DMetaball m = OneBall(centre, 10.0f);
    ASSERT_TRUE(NoCornerNearIso(m));
    const Surface s = Polygonise(m);
    ASSERT_GT(s.triangles, 100);
    EXPECT_EQ(m.Clipped(), 0);
    ExpectClosed(s);
    // 10 - 0.39 r^2 = 5: the sphere of radius sqrt(5 / 0.39) about the ball.
    const float radius = std::sqrt(5.0f / 0.39f);
    const float half = float(m.N / 2);
    // Linear interpolation of this quadratic field along a unit cell edge strays from the
    // sphere by at most 0.035 (worked out over every crossing edge of this grid with a plain
    // double-precision model of the field); a vertex put at the edge's midpoint, at the
    // mirrored fraction or at a corner strays by 0.44 to 0.88.
    for (const vector& v : s.vertices) {
        const vector d = vector(v.x + half, v.y + half, v.z + half) - centre;
        EXPECT_NEAR(std::sqrt(dot(d, d)), radius, 0.05f);
    }
    // Wound like every object of the engine: the normal (c1 - c0) x (c2 - c1) points into
    // the body.
    for (int t = 0; t < s.triangles; ++t) {
        const vector& a = s.vertices[size_t(3 * t)];
        const vector& b = s.vertices[size_t(3 * t + 1)];
        const vector& c = s.vertices[size_t(3 * t + 2)];
        const vector n = cross(b - a, c - b);
        const vector toCentre = vector(centre.x - half, centre.y - half, centre.z - half) - (a + b + c) * (1.0f / 3);
        EXPECT_GT(dot(n, toCentre), 0.0f) << "triangle " << t;
    }
    // Only cubes near the surface are evaluated: far fewer than the grid's.
    EXPECT_LT(m.Evaluated(), m.nbCubesGrid / 4);
}

// Vertices as grid-point sets joined through shared positions: the connected pieces.
int Pieces(const Surface& s) {
    std::map<Key, int> id;
    for (const vector& v : s.vertices) id.emplace(KeyOf(v), int(id.size()));
    std::vector<int> parent(id.size());
    for (size_t i = 0; i < parent.size(); ++i) parent[i] = int(i);
    auto find = [&](int a) {
        while (parent[size_t(a)] != a) a = parent[size_t(a)] = parent[size_t(parent[size_t(a)])];
        return a;
    };
    for (int t = 0; t < s.triangles; ++t)
        for (int k = 1; k < 3; ++k)
            parent[size_t(find(id[KeyOf(s.vertices[size_t(3 * t)])]))] = find(id[KeyOf(s.vertices[size_t(3 * t + k)])]);
    std::set<int> roots;
    for (size_t i = 0; i < parent.size(); ++i) roots.insert(find(int(i)));
    return int(roots.size());
}

TEST(Metaball, TwoBallsFarApartMakeTwoSurfacesEachFoundFromItsOwnBall) {
    w3DMetaball m = OneBall(vector(7.0f, 6.0f, 12.5f), 10.0f);
    m.nbBoules = 2;
    m.boules[1].initpos(vector(19.0f, 18.5f, 11.5f), 10.0f);
    ASSERT_TRUE(NoCornerNearIso(m));
    const Surface s = Polygonise(m);
    ExpectClosed(s);
    EXPECT_EQ(Pieces(s), 2);
    // Each ball alone gives its own piece; together they give both.
    w3DMetaball first = OneBall(vector(7.0f, 6.0f, 12.5f), 10.0f);
    w3DMetaball second = OneBall(vector(19.0f, 18.5f, 11.5f), 10.0f);
    EXPECT_EQ(s.triangles, Polygonise(first).triangles + Polygonise(second).triangles);
}

// Blobs that share one surface give it once, whichever blob reaches it: at time 0 the four
// blobs of mode 0 coincide, and their one surface is closed with every edge used once
// each way (a surface followed twice would use its edges twice).
TEST(Metaball, ASurfaceReachedFromSeveralBlobsIsPolygonisedOnce) {
    w3DMetaball m;
    m.Init(0);
    m.Mouvement(0.0f);
    ASSERT_TRUE(NoCornerNearIso(m));
    const Surface s = Polygonise(m);
    ASSERT_GT(s.triangles, 100);
    ExpectClosed(s);
    EXPECT_EQ(Pieces(s), 1);
}

TEST(Metaball, ACornerWithinFiveHundredthsOfTheIsoLevelIsTheVertexItself) {
    const vector centre(12.5f, 12.2f, 12.1f);
    w3DMetaball m = OneBall(centre, 10.0f);
    const float atCorner = m.Champ(vector(12, 12, 12), nullptr);
    m.iso = atCorner - 0.04f;  // the grid point (12, 12, 12) lies at iso + 0.04
    const Surface s = Polygonise(m);
    ASSERT_GT(s.triangles, 0);
    const float half = float(m.N / 2);
    int atPoint = 0;
    for (const vector& v : s.vertices) atPoint += v.x == 12 - half && v.y == 12 - half && v.z == 12 - half;
    EXPECT_GT(atPoint, 0);
}

TEST(Metaball, AtTimeZeroTheFourBlobsOfModeZeroCoincide) {
    w3DMetaball m;
    m.Init(0);
    m.Mouvement(0.0f);
    EXPECT_FLOAT_EQ(m.amplitude, 2.75f);
    for (int b = 0; b < 4; ++b) {
        EXPECT_FLOAT_EQ(m.boules[b].position.x, 12.5f + 2.75f);
        EXPECT_FLOAT_EQ(m.boules[b].position.y, 12.5f + 2.75f);
        EXPECT_FLOAT_EQ(m.boules[b].position.z, 12.5f + 2.75f);
    }
    // At t = 45 the first blob's angles are trunc(speed * 90) mod 360: 180, 90, 90.
    m.Mouvement(45.0f);
    EXPECT_EQ(m.boules[0].angle[0], 180);
    EXPECT_EQ(m.boules[0].angle[1], 90);
    EXPECT_EQ(m.boules[0].angle[2], 90);
    EXPECT_NEAR(m.boules[0].position.x, 12.5f - 2.75f, 1e-4f);
    EXPECT_NEAR(m.boules[0].position.y, 12.5f, 1e-3f);
}

TEST(Metaball, TheCosineTableUsesItsOwnPi) {
    w3DMetaball m;
    m.Init(1);
    EXPECT_EQ(m.cosTable[0], 1.0f);
    EXPECT_EQ(m.cosTable[90], std::cos(90 * 3.14156f / 180.0f));
    EXPECT_GT(m.cosTable[90], 1e-5f);
}

// Mode 0 colours: each corner's bytes are the low eight bits of the blobs' colours
// weighed by their terms.
TEST(Metaball, ModeZeroColoursTheCornersByTheBlobsThatReachThem) {
    w3DMetaball m = OneBall(vector(10, 10, 10), 10.0f);
    wPixel32 c;
    const float v = m.Champ(vector(11, 10, 10), &c);
    EXPECT_FLOAT_EQ(v, 10.0f - 0.39f);
    const wPixel32 k = m.boules[0].couleur;  // rgb(10, 55, 110)
    EXPECT_EQ(c, wPixel32(int(k.r * v) & 255, int(k.g * v) & 255, int(k.b * v) & 255, 0));
    const Surface s = Polygonise(m);
    ASSERT_GT(s.triangles, 0);
}

struct PresetRun {
    int triangles;
    int clipped;
};

// A vertex lies on a grid edge whose two ends straddle the iso level (or one end is
// within 0.05 of it).
bool OnACrossedGridEdge(const w3DMetaball& m, const vector& p) {
    const float c[3] = {p.x, p.y, p.z};
    int along = -1, whole = 0;
    for (int a = 0; a < 3; ++a) {
        if (c[a] == std::floor(c[a])) ++whole;
        else along = a;
    }
    if (whole < 2) return false;
    if (along < 0) along = 0;
    float lo[3] = {c[0], c[1], c[2]}, hi[3] = {c[0], c[1], c[2]};
    lo[along] = std::floor(c[along]);
    hi[along] = lo[along] + 1;
    const float f1 = m.Champ(vector(lo[0], lo[1], lo[2]), nullptr);
    const float f2 = m.Champ(vector(hi[0], hi[1], hi[2]), nullptr);
    const float near = 0.05f;
    return std::min(f1, f2) < m.iso + near && std::max(f1, f2) > m.iso - near;
}

// Every preset over many frames: a surface every time, nothing clipped with the object's
// own mesh size, every vertex on a grid edge the surface crosses.
TEST(Metaball, EveryPresetMakesASurfaceOnEveryFrame) {
    for (int mode = 0; mode < w3DMetaball::kModes; ++mode) {
        SCOPED_TRACE(mode);
        w3DMetaball m;
        m.Init(mode);
        w3dMeshPoly mesh;
        const int capacity = std::max(2500, 8 * m.N * m.N);
        mesh.Allocate(capacity, capacity * 3);
        int most = 0;
        for (int frame = 0; frame < 200; ++frame) {
            int nbpoly = 0, nbpt = 0;
            m.Run(mesh, nbpoly, nbpt, frame * 0.37f);
            ASSERT_GT(nbpoly, 50) << "frame " << frame;
            ASSERT_EQ(m.Clipped(), 0) << "frame " << frame;
            most = std::max(most, nbpoly);
            if (frame % 50 != 0) continue;
            const float half = float(m.N / 2);
            for (int v = 0; v < nbpt; ++v) {
                const vector& q = mesh.vertices[v].pos;
                ASSERT_TRUE(OnACrossedGridEdge(m, vector(q.x + half, q.y + half, q.z + half))) << "vertex " << v;
            }
        }
        RecordProperty("most_triangles_mode_" + std::to_string(mode), most);
    }
}

TEST(Metaball, AFieldBeyondTheMeshIsClippedAndCounted) {
    w3DMetaball m = OneBall(vector(12.3f, 11.7f, 12.9f), 10.0f);
    const int all = Polygonise(m).triangles;
    const Surface s = Polygonise(m, 100);
    EXPECT_EQ(s.triangles, 100);
    EXPECT_EQ(m.Clipped(), all - 100);
}

TEST(Metaball, FramesAllocateNothing) {
    w3DMetaball m;
    m.Init(3);
    w3dMeshPoly mesh;
    mesh.Allocate(7200, 21600);
    const long allocations = CountAllocations([&] {
        for (int frame = 0; frame < 100; ++frame) {
            int nbpoly, nbpt;
            m.Run(mesh, nbpoly, nbpt, frame * 0.5f);
        }
    });
    EXPECT_EQ(allocations, 0);
}

TEST(Metaball, AnUnknownModeIsFatal) {
    w3DMetaball m;
    EXPECT_FATAL(m.Init(5), "w3DMetaball: mode 5 inconnu (0 a 4)");
    EXPECT_FATAL(m.Init(-1), "w3DMetaball: mode -1 inconnu (0 a 4)");
}

}  // namespace
