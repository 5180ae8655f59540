// The LightWave object: normals against the reference notes and a plain quadratic
// reference, the frame's projection, environment map, depth order and drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "FatalCatcher.h"
#include "TestFiles.h"
#include "engine3d/Objet3d.h"
#include "lwowriter/LwoShapes.h"
#include "lwowriter/LwoWriter.h"

namespace {

const std::string kLwoDir = std::string(QM_TEST_DATA) + "/lwo/";
const float kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
const wPixel32 kBlack(0, 0, 0, 0);

void Load(Objet3d& o, const Bytes& bytes, const char* name = "test.lwo") {
    o.LoadLWO(bytes.data(), bytes.size(), name);
}

void LoadWithNormals(Objet3d& o, const Bytes& bytes) {
    Load(o, bytes);
    o.CalcNormalesFaces();
    o.CalcNormalesPoints();
}

void ExpectVector(const float* v, float x, float y, float z, float tolerance) {
    EXPECT_NEAR(v[0], x, tolerance);
    EXPECT_NEAR(v[1], y, tolerance);
    EXPECT_NEAR(v[2], z, tolerance);
}

// Point normals as the plain rule states them: every point compared with every triangle.
std::vector<float> QuadraticPointNormals(const Objet3d& o) {
    std::vector<float> out;
    for (int p = 0; p < o.NbPoints(); ++p) {
        float n[3] = {0, 0, 0};
        for (int t = 0; t < o.NbPolys(); ++t)
            for (int k = 0; k < 3; ++k)
                if (o.Poly(t)[k] == p)
                    for (int i = 0; i < 3; ++i) n[i] += o.FaceNormal(t)[i];
        const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (int i = 0; i < 3; ++i) out.push_back(n[i] / len);
    }
    return out;
}

std::vector<float> PointNormals(const Objet3d& o) {
    std::vector<float> out;
    for (int p = 0; p < o.NbPoints(); ++p) out.insert(out.end(), o.PointNormal(p), o.PointNormal(p) + 3);
    return out;
}

TEST(Objet3d, NormalsOfTheReferenceObjects) {
    Objet3d cone;
    LoadWithNormals(cone, ReadBytes(kLwoDir + "redcone.lwo"));
    ExpectVector(cone.FaceNormal(0), 0, 1, 0, 1e-6f);
    ExpectVector(cone.PointNormal(0), 0.824075f, 0.566481f, 0, 1e-5f);
    Objet3d ball;
    LoadWithNormals(ball, ReadBytes(kLwoDir + "greenball.lwo"));
    ExpectVector(ball.FaceNormal(0), 0.138047f, 0.990316f, 0.014712f, 1e-5f);
    ExpectVector(ball.PointNormal(0), 0, 1, 0, 1e-5f);
}

TEST(Objet3d, EveryNormalHasLengthOne) {
    Objet3d ball;
    LoadWithNormals(ball, ReadBytes(kLwoDir + "greenball.lwo"));
    auto length = [](const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); };
    for (int t = 0; t < ball.NbPolys(); ++t) EXPECT_NEAR(length(ball.FaceNormal(t)), 1.0f, 1e-6f);
    for (int p = 0; p < ball.NbPoints(); ++p) EXPECT_NEAR(length(ball.PointNormal(p)), 1.0f, 1e-6f);
}

// The adjacency gives the same bits as the comparison of every point with every triangle,
// on the reference objects and on random meshes whose points have many triangles each.
TEST(Objet3d, PointNormalsFromTheAdjacencyEqualTheQuadraticRule) {
    std::vector<Bytes> files = {ReadBytes(kLwoDir + "redcone.lwo"), ReadBytes(kLwoDir + "greenball.lwo"),
                                WriteLwo(MakePomu(12, 16, 50.0f))};
    std::mt19937 rng(7);
    for (int m = 0; m < 5; ++m) {
        LwoObject o;
        const int points = 20 + m * 37;
        std::uniform_real_distribution<float> coordinate(-100.0f, 100.0f);
        std::uniform_int_distribution<int> index(0, points - 1);
        for (int i = 0; i < points; ++i) o.points.push_back({coordinate(rng), coordinate(rng), coordinate(rng)});
        for (int i = 0; i < points; ++i) o.AddTriangle(i, (i + 1) % points, index(rng));
        for (int i = 0; i < points * 3; ++i) o.AddTriangle(index(rng), index(rng), index(rng));
        std::erase_if(o.polygons, [](const LwoPolygon& p) {
            return p.points[0] == p.points[1] || p.points[1] == p.points[2] || p.points[0] == p.points[2];
        });
        files.push_back(WriteLwo(o));
    }
    for (size_t f = 0; f < files.size(); ++f) {
        SCOPED_TRACE(f);
        Objet3d o;
        LoadWithNormals(o, files[f]);
        const std::vector<float> fast = PointNormals(o);
        const std::vector<float> slow = QuadraticPointNormals(o);
        ASSERT_EQ(fast.size(), slow.size());
        for (size_t i = 0; i < fast.size(); ++i) ASSERT_EQ(fast[i], slow[i]) << "component " << i;
    }
}

Bytes OneTriangle(std::array<float, 3> a, std::array<float, 3> b, std::array<float, 3> c) {
    LwoObject o;
    o.points = {a, b, c};
    o.AddTriangle(0, 1, 2);
    return WriteLwo(o);
}

TEST(Objet3d, DegenerateTrianglesAndUnusedPointsAreFatal) {
    {
        Objet3d o;
        Load(o, OneTriangle({0, 0, 0}, {1, 1, 1}, {2, 2, 2}), "line.lwo");
        const wFatalReport r = CatchFatal([&] { o.CalcNormalesFaces(); });
        EXPECT_EQ(r.text, "line.lwo");
        EXPECT_EQ(r.caption, "LightWave object: triangle 0 has a zero-length normal");
    }
    {
        LwoObject lw;
        lw.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}};
        lw.AddTriangle(0, 1, 2);
        Objet3d o;
        Load(o, WriteLwo(lw), "stray.lwo");
        o.CalcNormalesFaces();
        const wFatalReport r = CatchFatal([&] { o.CalcNormalesPoints(); });
        EXPECT_EQ(r.text, "stray.lwo");
        EXPECT_EQ(r.caption, "LightWave object: point 3 has a zero-length normal");
    }
    {
        // Normals that cancel: the same triangle twice, wound both ways.
        LwoObject lw;
        lw.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        lw.AddTriangle(0, 1, 2);
        lw.AddTriangle(0, 2, 1);
        Objet3d o;
        Load(o, WriteLwo(lw));
        o.CalcNormalesFaces();
        EXPECT_EQ(CatchFatal([&] { o.CalcNormalesPoints(); }).caption,
                  "LightWave object: point 0 has a zero-length normal");
    }
}

TEST(Objet3d, AMissingFileIsTheArchiveLayersFatalError) {
    Objet3d o;
    const wFatalReport r = CatchFatal([&] { o.LoadLWO((kLwoDir + "absent.lwo").c_str()); });
    EXPECT_NE(r.text.find("absent.lwo"), std::string::npos);
}

TEST(Objet3d, AFileOfQuadsIsRefusedWhenLoadedByName) {
    Objet3d o;
    const std::string name = kLwoDir + "assimp_bluewithcylindrictexz_quads.lwo";
    const wFatalReport r = CatchFatal([&] { o.LoadLWO(name.c_str()); });
    EXPECT_EQ(r.text, name);
    EXPECT_EQ(r.caption, "LightWave object: polygon 0 has 4 corners: only triangles are read");
}

wSurface32 UniformTexture(wPixel32 colour) {
    wSurface32 t(256, 256);
    t.Clear(colour);
    return t;
}

// Texel (u, v) holds r = u, g = v.
wSurface32 CoordinateTexture() {
    wSurface32 t(256, 256);
    for (int v = 0; v < 256; ++v)
        for (int u = 0; u < 256; ++u) t.At(u, v) = wPixel32(u, v, 9, 0);
    return t;
}

int CountNot(const wSurface32& s, wPixel32 colour) {
    int n = 0;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) n += !(s.At(x, y) == colour);
    return n;
}

struct Frame {
    wSurface32 surface{512, 256};
    Frame() { surface.Clear(kBlack); }
};

// The camera at the origin looking along +z: a point at depth 256 lands at (x + 256, y + 128).
TEST(Objet3d, ProjectionAndEnvironmentMapOfOnePoint) {
    Objet3d o;
    LoadWithNormals(o, OneTriangle({100, -20, 256}, {40, -20, 256}, {40, 30, 256}));
    Frame f;
    o.SetDestination(f.surface);
    o.SetPosition(0, 0, 0);
    o.Run(kIdentity, 0, 0, 0, UniformTexture(wPixel32(50, 60, 70)));
    EXPECT_EQ(o.ScreenX(0), 356);
    EXPECT_EQ(o.ScreenY(0), 108);
    EXPECT_EQ(o.ScreenX(2), 296);
    EXPECT_EQ(o.ScreenY(2), 158);
    // The normal (0, 0, -1) turns to itself: u = v = trunc(0 * 120 + 127).
    EXPECT_EQ(o.TexelU(0), 127);
    EXPECT_EQ(o.TexelV(0), 127);

    // A camera turned a quarter about z carries the normal (0, 0, -1) to itself and a
    // point (x, y, z) to (-y, x, z); a camera position and an object position add up.
    const float quarter[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
    o.SetPosition(10, 0, 0);
    o.Run(quarter, 10, 0, -256, UniformTexture(wPixel32(50, 60, 70)));
    ExpectVector(o.CameraPoint(0), 20, 100, 512, 0);
    EXPECT_EQ(o.ScreenX(0), 256 + 10);
    EXPECT_EQ(o.ScreenY(0), 128 + 50);
}

TEST(Objet3d, APointAtDepthZeroIsPlacedAtTheCentre) {
    Objet3d o;
    LoadWithNormals(o, OneTriangle({5, 7, 0}, {40, -20, 256}, {40, 30, 256}));
    Frame f;
    o.SetDestination(f.surface);
    o.Run(kIdentity, 0, 0, 0, UniformTexture(wPixel32(1, 1, 1)));
    EXPECT_EQ(o.ScreenX(0), 256);
    EXPECT_EQ(o.ScreenY(0), 128);
}

// The environment map reads the turned point normal: a normal tilted towards +x by the
// camera moves u.
TEST(Objet3d, TexelsFollowThePointNormalsTurnedByTheCamera) {
    Objet3d o;
    LoadWithNormals(o, OneTriangle({100, -20, 256}, {40, -20, 256}, {40, 30, 256}));
    Frame f;
    o.SetDestination(f.surface);
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    const float aboutY[9] = {c, 0, s, 0, 1, 0, -s, 0, c};  // (0, 0, -1) -> (-s, 0, -c)
    o.Run(aboutY, 0, 0, 0, UniformTexture(wPixel32(1, 1, 1)));
    EXPECT_EQ(o.TexelU(1), int(-s * 120.0f + 127.0f));
    EXPECT_EQ(o.TexelV(1), 127);
}

// A triangle is drawn only while every corner has -149 <= sx < 662 and -150 < sy < 406.
TEST(Objet3d, TrianglesAreDrawnOnlyWithinTheScreenBounds) {
    struct Case {
        float x0, y0;
        bool drawn;
    };
    // Corner 0 at depth 256 lands at (x0 + 256, y0 + 128).
    const Case cases[] = {{405, 0, true},  {406, 0, false}, {-405, 0, true}, {-406, 0, false},
                          {0, 277, true},  {0, 278, false}, {0, -277, true}, {0, -278, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.x0) + "," + std::to_string(k.y0));
        // The other two corners near the centre, wound to face the camera.
        const bool flip = (k.x0 < 0) != (k.y0 < 0);
        std::array<float, 3> a{k.x0, k.y0, 256}, b{0, 0, 256}, c{k.y0 != 0 ? 30.0f : 0.0f, k.y0 != 0 ? 0.0f : 30.0f, 256};
        Objet3d o;
        Bytes file = flip ? OneTriangle(a, b, c) : OneTriangle(a, c, b);
        Load(o, file);
        o.CalcNormalesFaces();
        if (o.FaceNormal(0)[2] > 0) {
            file = flip ? OneTriangle(a, c, b) : OneTriangle(a, b, c);
            Load(o, file);
            o.CalcNormalesFaces();
        }
        ASSERT_LT(o.FaceNormal(0)[2], 0.0f);
        o.CalcNormalesPoints();
        Frame f;
        o.SetDestination(f.surface);
        o.Run(kIdentity, 0, 0, 0, UniformTexture(wPixel32(200, 0, 0)));
        EXPECT_EQ(CountNot(f.surface, kBlack) > 0, k.drawn);
    }
}

TEST(Objet3d, FacesTurnedAwayFromTheCameraAreNotDrawn) {
    for (bool towards : {true, false}) {
        Objet3d o;
        LoadWithNormals(o, towards ? OneTriangle({0, 0, 256}, {0, 50, 256}, {50, 0, 256})
                                   : OneTriangle({0, 0, 256}, {50, 0, 256}, {0, 50, 256}));
        Frame f;
        o.SetDestination(f.surface);
        o.Run(kIdentity, 0, 0, 0, UniformTexture(wPixel32(200, 0, 0)));
        EXPECT_EQ(CountNot(f.surface, kBlack), towards ? 50 * 51 / 2 : 0);
    }
}

// Two triangles over the same pixels at depths 300 and 600, the nearer one given in the
// file first: after sorting the farther is drawn first and the nearer ends on top, its
// texel taken from its own tilted normal.
TEST(Objet3d, TrianglesAreSortedByDepthAndDrawnFarthestFirst) {
    LwoObject lw;
    // Near: tilted about y so that its normal has an x component; far: facing the camera.
    lw.points = {{0, 0, 290}, {0, 60, 290}, {60, 0, 310}, {-200, -200, 600}, {-200, 400, 600}, {400, -200, 600}};
    lw.AddTriangle(0, 1, 2);
    lw.AddTriangle(3, 4, 5);
    Objet3d o;
    LoadWithNormals(o, WriteLwo(lw));
    ASSERT_LT(o.FaceNormal(0)[2], 0.0f);
    ASSERT_LT(o.FaceNormal(1)[2], 0.0f);
    Frame f;
    o.SetDestination(f.surface);
    o.Run(kIdentity, 0, 0, 0, CoordinateTexture());
    EXPECT_EQ(o.Order(), (std::vector<int>{0, 1}));
    EXPECT_LT(o.Depth()[0], o.Depth()[1]);
    // Each point belongs to one triangle, so its normal is its face's. Near: (0, 60, 0) x
    // (60, 0, 20) = (1200, 0, -3600), over 1200 sqrt(10): (0.316228, 0, -0.948683), texel
    // u = trunc(0.316228 * 120 + 127) = trunc(164.95) = 164, v = 127. Far: (0, 600, 0) x
    // (600, 0, 0) = (0, 0, -360000): (0, 0, -1), texel (127, 127). The coordinate texture
    // holds u in red and v in green.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(o.TexelU(i), 164) << i;
        EXPECT_EQ(o.TexelV(i), 127) << i;
        EXPECT_EQ(o.TexelU(3 + i), 127) << i;
        EXPECT_EQ(o.TexelV(3 + i), 127) << i;
    }
    EXPECT_EQ(f.surface.At(256 + 10, 128 + 10), wPixel32(164, 127, 9, 0));
    EXPECT_EQ(f.surface.At(256 - 50, 128 - 50), wPixel32(127, 127, 9, 0));
}

TEST(Objet3d, DepthOrderOfAWholeObjectIsAscending) {
    Objet3d o;
    LoadWithNormals(o, ReadBytes(kLwoDir + "greenball.lwo"));
    Frame f;
    o.SetDestination(f.surface);
    const float c = std::cos(0.7f), s = std::sin(0.7f);
    const float turn[9] = {c, 0, s, 0, 1, 0, -s, 0, c};
    o.Run(turn, -36, 0, -200, CoordinateTexture());
    std::vector<int> seen(size_t(o.NbPolys()), 0);
    for (int k = 0; k < o.NbPolys(); ++k) {
        const int t = o.Order()[size_t(k)];
        ++seen[size_t(t)];
        const int* p = o.Poly(t);
        const float d = (o.CameraPoint(p[0])[2] + o.CameraPoint(p[1])[2] + o.CameraPoint(p[2])[2]) / 3.0f;
        EXPECT_EQ(o.Depth()[size_t(k)], d);
        if (k > 0) {
            EXPECT_LE(o.Depth()[size_t(k - 1)], o.Depth()[size_t(k)]);
        }
    }
    EXPECT_EQ(seen, std::vector<int>(size_t(o.NbPolys()), 1));
    EXPECT_GT(CountNot(f.surface, kBlack), 1000);
}

// Pixels outside the destination are never written, whatever the camera.
TEST(Objet3d, DrawsOnlyInsideItsDestination) {
    wSurface32 whole(520, 264);
    whole.Clear(wPixel32(9, 9, 9, 9));
    const wSurface32 frame = wSurface32::Window(whole, 4, 4, 516, 260);
    Objet3d o;
    LoadWithNormals(o, WriteLwo(MakePomu(24, 32, 50.0f)));
    o.SetDestination(frame);
    const wSurface32 texture = CoordinateTexture();
    for (int step = 0; step < 40; ++step) {
        const float a = step * 0.31f, c = std::cos(a), s = std::sin(a);
        const float turn[9] = {c, -s, 0, s, c, 0, 0, 0, 1};
        o.Run(turn, float(step * 7 - 140), float(step * 3 - 60), -60.0f + step * 3.0f, texture);
    }
    for (int y = 0; y < whole.height; ++y)
        for (int x = 0; x < whole.width; ++x) {
            if (x >= 4 && x < 516 && y >= 4 && y < 260) continue;
            ASSERT_EQ(whole.At(x, y), wPixel32(9, 9, 9, 9)) << x << "," << y;
        }
    EXPECT_GT(CountNot(frame, wPixel32(9, 9, 9, 9)), 1000);
}

TEST(Objet3d, FramesAllocateNothing) {
    Objet3d o;
    LoadWithNormals(o, WriteLwo(MakePomu(24, 32, 50.0f)));
    Frame f;
    o.SetDestination(f.surface);
    const wSurface32 texture = CoordinateTexture();
    const long allocations = CountAllocations([&] {
        for (int step = 0; step < 50; ++step) {
            const float a = step * 0.1f, c = std::cos(a), s = std::sin(a);
            const float turn[9] = {c, 0, s, 0, 1, 0, -s, 0, c};
            o.Run(turn, 0, 0, -150, texture);
        }
    });
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(CountNot(f.surface, kBlack), 1000);
}

}  // namespace
