// The LightWave writer: its bytes against a hand-written file, its refusals, the saved
// file read back by the player's reader, and the closed shapes it is given.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <utility>

#include "FatalCatcher.h"
#include "TestFiles.h"
#include "engine3d/LightwaveMesh.h"
#include "engine3d/Objet3d.h"
#include "lwowriter/LwoShapes.h"
#include "lwowriter/LwoWriter.h"

namespace {

// Chunk sizes are big-endian and exclude the 8-byte chunk head: 56 = LWOB 4 + PNTS 8 + 12 + SRFS 8
// + 6 + POLS 8 + 10. Floats are their IEEE bits, and surface 2 names "C", so surfaces count from
// 1.
TEST(LwoWriter, WritesPointsSurfacesAndPolygonsAsAPlainLwobForm) {
    LwoObject o;
    o.points = {{1.0f, -2.0f, 0.5f}};
    o.polygons = {{{0, 0, 0}, 2}};
    o.surfaces = {"Ab", "C"};
    const Bytes expected = {
        'F', 'O', 'R', 'M', 0, 0, 0, 56, 'L', 'W', 'O', 'B',
        'P', 'N', 'T', 'S', 0, 0, 0, 12, 0x3F, 0x80, 0, 0, 0xC0, 0, 0, 0, 0x3F, 0, 0, 0,
        // "Ab" 0 and a pad byte; "C" 0, already even.
        'S', 'R', 'F', 'S', 0, 0, 0, 6, 'A', 'b', 0, 0, 'C', 0,
        'P', 'O', 'L', 'S', 0, 0, 0, 10, 0, 3, 0, 0, 0, 0, 0, 0, 0, 2,
    };
    EXPECT_EQ(WriteLwo(o), expected);
}

TEST(LwoWriter, PolygonsOfAnyCornerCountAreWritten) {
    LwoObject o;
    o.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    o.polygons = {{{0, 1, 2, 3}, 1}};
    // With no surface names given, the writer supplies "Default", and the polygon reaches it as
    // surface 1: 12 + 56 + 16 + 20 = 104 bytes.
    const Bytes b = WriteLwo(o);
    // The corner count, four indices and the surface.
    const Bytes pols(b.end() - 20, b.end());
    // POLS is the last chunk, so its last 20 bytes are the chunk head plus a 12-byte body.
    EXPECT_EQ(pols, (Bytes{'P', 'O', 'L', 'S', 0, 0, 0, 12, 0, 4, 0, 0, 0, 1, 0, 2, 0, 3, 0, 1}));
    // Header, points, "Default" and its zero, the polygon.
    EXPECT_EQ(b.size(), 12 + 8 + 48 + 8 + 8 + 20u);
}

TEST(LwoWriter, ObjectsTheFormatCannotHoldAreRefused) {
    struct Case {
        const char* what;
        LwoObject object;
        const char* fault;
    };
    LwoObject tooMany;
    // A 16-bit index names only points 0..65535, so 65537 is two too many.
    tooMany.points.assign(65537, {0, 0, 0});
    LwoObject badIndex;
    badIndex.points = {{0, 0, 0}};
    // There is only one point, so the corner index 1 is past the end.
    badIndex.AddTriangle(0, 0, 1);
    // The cases below copy this triangle and spoil one field each.
    LwoObject negative = badIndex;
    negative.polygons[0].points = {0, -1, 0};
    LwoObject noCorner = badIndex;
    noCorner.polygons[0].points.clear();
    LwoObject badSurface = badIndex;
    badSurface.polygons[0] = {{0, 0, 0}, 2};
    const Case cases[] = {
        {"too many points", tooMany, "65537 points, more than 16-bit indices reach"},
        {"an index past the points", badIndex, "polygon 0 names point 1"},
        {"a negative index", negative, "polygon 0 names point -1"},
        {"a polygon of no corners", noCorner, "polygon 0 has 0 corners"},
        {"a surface without a name", badSurface, "polygon 0 has surface 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const wFatalReport r = CatchFatal([&] { WriteLwo(c.object); });
        EXPECT_EQ(r.text, c.fault);
        EXPECT_EQ(r.caption, "lwowriter: object not writable");
    }
}

TEST(LwoWriter, ASavedFileReadsBackThroughThePlayersReader) {
    ScratchDir dir("lwowriter");
    const LwoObject torus = MakeTorus(12, 8, 3.0f, 1.0f);
    const std::string path = dir / "tore.lwo";
    SaveLwo(torus, path);
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    const Bytes bytes = ReadBytes(path);
    EXPECT_EQ(bytes, WriteLwo(torus));
    LightwaveMesh m;
    // The reader flattens points to x, y, z floats and triangles to three indices each, the layout
    // the loops below index as i * 3 + k.
    ReadLightwave(bytes.data(), bytes.size(), path.c_str(), m);
    // 12 x 8 = 96 grid points, with two triangles per cell.
    ASSERT_EQ(m.nbpoints, 96);
    ASSERT_EQ(m.nbpolys, 192);
    for (int i = 0; i < 96; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(m.points[size_t(i * 3 + k)], torus.points[size_t(i)][size_t(k)]);
    for (int t = 0; t < 192; ++t)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(m.polys[size_t(t * 3 + k)], torus.polygons[size_t(t)].points[size_t(k)]);
}

TEST(LwoWriter, SavingIntoAMissingFolderIsFatal) {
    ScratchDir dir("lwowriter");
    const std::string path = dir / "no/such/folder/x.lwo";
    const wFatalReport r = CatchFatal([&] { SaveLwo(MakeTorus(3, 3, 2, 1), path); });
    // The message starts with the temporary's name, path + ".part"; rfind at 0 tests that prefix.
    EXPECT_EQ(r.text.rfind(path + ".part: ", 0), 0u) << r.text;
    EXPECT_EQ(r.caption, "lwowriter: file not written");
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Closed: every directed edge appears once and its reverse once. Wound outward: the
// signed volume enclosed, summed over the triangles, is positive. Returns that volume.
double ExpectClosed(const LwoObject& o) {
    std::map<std::pair<int, int>, int> edges;
    // Only the first three corners are read, so every polygon is taken as a triangle.
    for (const LwoPolygon& p : o.polygons)
        for (int k = 0; k < 3; ++k) ++edges[{p.points[size_t(k)], p.points[size_t((k + 1) % 3)]}];
    for (const auto& [e, n] : edges) {
        EXPECT_EQ(n, 1) << e.first << "-" << e.second;
        // The reversed edge is the neighbouring triangle running the shared edge the other way; a
        // flipped neighbour would count an edge twice.
        EXPECT_EQ(edges.count({e.second, e.first}), 1u) << e.first << "-" << e.second;
    }
    double volume = 0;
    for (const LwoPolygon& p : o.polygons) {
        const auto& a = o.points[size_t(p.points[0])];
        const auto& b = o.points[size_t(p.points[1])];
        const auto& c = o.points[size_t(p.points[2])];
        // det(a, b, c) / 6 is the signed volume of the tetrahedron from the origin; over a closed
        // surface the origin's place cancels. Unit axes a, b, c give +1/6.
        volume += (double(a[0]) * (double(b[1]) * c[2] - double(b[2]) * c[1]) -
                   double(a[1]) * (double(b[0]) * c[2] - double(b[2]) * c[0]) +
                   double(a[2]) * (double(b[0]) * c[1] - double(b[1]) * c[0])) / 6;
    }
    // Every point has triangles and no normal is zero.
    const Bytes bytes = WriteLwo(o);
    Objet3d obj;
    // Normals are computed from the written bytes, as the player loads them.
    obj.LoadLWO(bytes.data(), bytes.size(), "shape");
    obj.CalcNormalesFaces();
    obj.CalcNormalesPoints();
    return volume;
}

TEST(LwoShapes, ThePomuIsAClosedOutwardSurface) {
    const LwoObject o = MakePomu(24, 32, 50.0f);
    // 738 = 23 x 32 + 2 points; 1472 = 2 x 23 x 32 triangles.
    EXPECT_EQ(o.points.size(), 23u * 32 + 2);
    EXPECT_EQ(o.polygons.size(), 2u * 23 * 32);
    // Less than the ball of radius 50, more than the ball of radius 35.
    const double volume = ExpectClosed(o);
    // The bounds are about 179,594 and 523,599.
    EXPECT_GT(volume, 4 / 3.0 * M_PI * 35 * 35 * 35);
    EXPECT_LT(volume, 4 / 3.0 * M_PI * 50 * 50 * 50);
    float top = -1e9f, bottom = 1e9f, reach = 0;
    for (const auto& p : o.points) {
        top = std::max(top, p[1]);
        bottom = std::min(bottom, p[1]);
        // Reach is the distance from the y axis, so the shape may be wider than it is tall.
        reach = std::max(reach, std::hypot(p[0], p[2]));
    }
    EXPECT_NEAR(top, -bottom, 1e-3f);
    EXPECT_GT(top, 35.0f);
    EXPECT_LT(top, 50.0f);
    EXPECT_GT(reach, 45.0f);
    EXPECT_LT(reach, 60.0f);
}

TEST(LwoShapes, TheTorusIsAClosedSurfaceOfTheGivenRadii) {
    const LwoObject o = MakeTorus(40, 20, 38.0f, 14.0f);
    EXPECT_EQ(o.points.size(), 800u);
    EXPECT_EQ(o.polygons.size(), 1600u);
    for (const auto& p : o.points) {
        // The distance from the radius-38 ring around the y axis must be the tube radius, 14.
        const float ring = std::hypot(p[0], p[2]) - 38.0f;
        EXPECT_NEAR(std::hypot(ring, p[1]), 14.0f, 1e-3f);
    }
    // The polygonal torus holds a little less than the round one.
    const double volume = ExpectClosed(o);
    // 2 pi^2 x 38 x 14^2 is about 147,018, and the 3% allowance puts the floor near 142,607.
    EXPECT_LT(volume, 2 * M_PI * M_PI * 38 * 14 * 14);
    EXPECT_GT(volume, 0.97 * 2 * M_PI * M_PI * 38 * 14 * 14);
    const Bytes bytes = WriteLwo(o);
    Objet3d obj;
    obj.LoadLWO(bytes.data(), bytes.size(), "tore");
    obj.CalcNormalesFaces();
    obj.CalcNormalesPoints();
    for (int i = 0; i < obj.NbPoints(); ++i) {
        // Outward from the tube's centre line.
        const float* p = obj.Point(i);
        const float r = std::hypot(p[0], p[2]);
        // This is the nearest point on the centre circle: p's xz direction scaled to 38. r stays
        // at least 24, never zero.
        const float centre[3] = {p[0] * 38.0f / r, 0, p[2] * 38.0f / r};
        const float* n = obj.PointNormal(i);
        // The offset p - centre has length 14, so the product passes 13 only when the normal
        // points nearly along it, outward.
        EXPECT_GT((p[0] - centre[0]) * n[0] + p[1] * n[1] + (p[2] - centre[2]) * n[2], 13.0f);
    }
}

}  // namespace
