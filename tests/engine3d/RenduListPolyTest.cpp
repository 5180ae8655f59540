// The render list's per-frame pipeline, observed through the render context's queue: the
// projection, near clipping, visibility, lighting, environment mapping, deformations and the
// checks of Init.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>

#include "Engine3dTestSupport.h"
#include "FatalCatcher.h"
#include "engine3d/Rasterizer.h"
#include "engine3d/RenderContext.h"
#include "engine3d/RenduListPoly.h"

namespace {

using e3dtest::kPx;

// The render context of one frame on a 64 x 48 picture, centre (32, 24), with identity
// matrices; emptied queue.
struct Frame {
    wSurface32 dest{64, 48};
    matrix world, worldNormal;
    explicit Frame(float zoom = 10.0f) {
        w3dRenderContext& ctx = RenderContext();
        ctx.BeginFrame(dest, 0.0f, zoom, 32, 24);
        ctx.sortList.Clear();
        ctx.objectMatrix = &world;
        ctx.normalMatrix = &worldNormal;
    }
    const w3dItemSortList& Queue() const { return RenderContext().sortList; }
    const w3dpolygon& Queued(int i) const { return *RenderContext().sortList.items[i].item; }
};

// Fills the list's mesh with the triangles over the points.
void SetMesh(w3dRenduListPoly& list, std::initializer_list<vector> points, std::initializer_list<std::array<int, 3>> tris) {
    list.mesh.Allocate(static_cast<int>(tris.size()), static_cast<int>(points.size()));
    for (const vector& p : points) list.mesh.vertices[list.mesh.nbpt++].pos = p;
    for (const auto& t : tris) list.mesh.SetCorners(list.mesh.nbpoly++, t[0], t[1], t[2]);
}

// A triangle facing the viewer (clockwise on the screen) at depth z, around the axis.
void FacingTriangle(w3dRenduListPoly& list, float z0, float z1, float z2) {
    SetMesh(list, {{-1, -1, z0}, {1, -1, z1}, {-1, 1, z2}}, {{0, 1, 2}});
}

TEST(RenduListPoly, ProjectsOntoTheScreenIn1616) {
    Frame f(10.0f);
    w3dRenduListPoly list;
    SetMesh(list, {{-1, -1, 4}, {2, -1, 4}, {-1, 3, 8}}, {{0, 1, 2}});
    list.Init();
    list.Run();
    // sx = trunc(x focal 65536 / z + 32 65536)
    EXPECT_EQ(list.mesh.vertices[0].sx, (32 - 2.5) * kPx);
    EXPECT_EQ(list.mesh.vertices[0].sy, (24 - 2.5) * kPx);
    EXPECT_EQ(list.mesh.vertices[1].sx, (32 + 5) * kPx);
    EXPECT_EQ(list.mesh.vertices[2].sy, (24 + 3.75) * kPx);
    ASSERT_EQ(f.Queue().count, 1);
    EXPECT_EQ(f.Queued(0).key, 16);  // trunc(4 + 4 + 8)
}

TEST(RenduListPoly, ZoomZeroProjectsEveryVertexOntoTheCentre) {
    Frame f(0.0f);
    w3dRenduListPoly list;
    SetMesh(list, {{-1, -1, 4}, {2, -1, 4}, {-1, 3, 8}}, {{0, 1, 2}});
    list.Init();
    list.Run();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.mesh.vertices[i].sx, 32 * kPx);
        EXPECT_EQ(list.mesh.vertices[i].sy, 24 * kPx);
    }
}

TEST(RenduListPoly, NearClipping) {
    struct {
        float z[3];
        int queued;       // triangles queued
        int newVertices;  // taken from the clip pool
    } cases[] = {
        {{4, 5, 6}, 1, 0},
        {{1, 1.5f, 1.9f}, 0, 0},   // wholly in front of the near plane
        {{1, 4, 6}, 2, 2},         // one corner behind: two triangles
        {{4, 1, 6}, 2, 2},
        {{4, 6, 0.5f}, 2, 2},
        {{1, 1, 6}, 1, 2},         // two behind: one triangle
        {{1, 6, -3}, 1, 2},
        {{6, 0, 1}, 1, 2},
        {{2, 2, 2}, 1, 0},         // on the plane: in front
    };
    for (const auto& c : cases) {
        Frame f;
        w3dRenduListPoly list;
        list.faceVisible = 2;  // both sides: the test is about clipping
        FacingTriangle(list, c.z[0], c.z[1], c.z[2]);
        list.Init();
        list.Run();
        ASSERT_EQ(f.Queue().count, c.queued) << c.z[0] << " " << c.z[1] << " " << c.z[2];
        EXPECT_EQ(RenderContext().clipPool->nbpt, c.newVertices);
        for (int i = 0; i < f.Queue().count; ++i) {
            const w3dpolygon& q = f.Queued(i);
            for (const w3dVertex* v : {q.c0, q.c1, q.c2}) EXPECT_GE(v->cam.z, 2.0f);
            if (c.newVertices) {
                EXPECT_EQ(q.key, 2);
                EXPECT_EQ(q.owner, &list);
                EXPECT_EQ(q.draw, list.mesh.polygons[0].draw);
            }
        }
        for (int i = 0; i < RenderContext().clipPool->nbpt; ++i) EXPECT_EQ(RenderContext().clipPool->vertices[i].cam.z, 2.0f);
    }
}

TEST(RenduListPoly, ClippedCornersInterpolateTheMapAndLeaveSharedVerticesAlone) {
    Frame f(10.0f);
    w3dRenduListPoly list;
    list.faceVisible = 2;
    // Corner 0 at z = 0, corners 1 and 2 at z = 4: the cut is halfway along both edges.
    SetMesh(list, {{0, 0, 0}, {4, 0, 4}, {0, 4, 4}}, {{0, 1, 2}});
    for (int i = 0; i < 3; ++i) list.mesh.vertices[i].colour = wPixel32(10 * i, 100, 0, 0);
    list.map1 = 1;  // keep the coordinates set here
    w3dpolygon& p = list.mesh.polygons[0];
    p.map1U[0] = 0, p.map1U[1] = 64 * kPx, p.map1U[2] = 0;
    p.map1V[0] = 0, p.map1V[1] = 0, p.map1V[2] = 64 * kPx;
    list.Init();
    list.Run();
    ASSERT_EQ(f.Queue().count, 2);
    const w3dpolygon& a = f.Queued(0);  // A, corner 1, corner 2
    const w3dpolygon& b = f.Queued(1);  // A, corner 2, B
    EXPECT_EQ(a.c1, &list.mesh.vertices[1]);
    EXPECT_EQ(b.c1, &list.mesh.vertices[2]);
    EXPECT_EQ(a.c0, b.c0);
    // A is halfway from corner 0 to corner 1: cam (2, 0, 2), map (32, 0), colour between.
    EXPECT_FLOAT_EQ(a.c0->cam.x, 2.0f);
    EXPECT_EQ(a.c0->sx, (32 + 10) * kPx);
    EXPECT_EQ(a.map1U[0], 32 * kPx);
    EXPECT_EQ(a.map1U[1], 64 * kPx);
    EXPECT_EQ(b.map1V[2], 32 * kPx);
    EXPECT_EQ(a.c0->colour, wPixel32(5, 100, 0, 0));
    // The shared vertices keep their own colours; the source record is unchanged.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list.mesh.vertices[i].colour, wPixel32(10 * i, 100, 0, 0));
    EXPECT_EQ(p.c0, &list.mesh.vertices[0]);
}

TEST(RenduListPoly, FaceVisibleChoosesTheSidesQueued) {
    struct {
        int faceVisible;
        bool queuedFront, queuedBack;
    } cases[] = {{0, true, false}, {1, false, true}, {2, true, true}};
    for (const auto& c : cases) {
        Frame f;
        w3dRenduListPoly list;
        list.faceVisible = c.faceVisible;
        // Triangle 0 faces the viewer (clockwise on the screen), triangle 1 turns away.
        SetMesh(list, {{-1, -1, 4}, {1, -1, 4}, {-1, 1, 4}}, {{0, 1, 2}, {0, 2, 1}});
        list.Init();
        list.Run();
        EXPECT_EQ(f.Queue().count, int(c.queuedFront) + int(c.queuedBack)) << c.faceVisible;
        for (int i = 0; i < f.Queue().count; ++i) {
            const w3dpolygon& q = f.Queued(i);
            const bool front = &q == &list.mesh.polygons[0];
            EXPECT_EQ(q.outside, c.faceVisible == 2 ? front : c.faceVisible == 0) << c.faceVisible;
        }
    }
}

TEST(RenduListPoly, LightingFromTheTransformedNormal) {
    EXPECT_EQ(LitColour(wPixel32(200, 100, 50, 10), 0.5f), wPixel32(100, 50, 25, 5));
    EXPECT_EQ(LitColour(wPixel32(200, 100, 50, 10), 0.0f), wPixel32(0, 0, 0, 0));
    EXPECT_EQ(LitColour(wPixel32(200, 100, 50, 10), -1.0f), wPixel32(0, 0, 0, 0));
    EXPECT_EQ(LitColour(wPixel32(200, 100, 50, 10), std::nanf("")), wPixel32(0, 0, 0, 0));
    EXPECT_EQ(LitColour(wPixel32(200, 100, 50, 10), 1.5f), wPixel32(300 & 255, 150, 75, 15));  // no clamping

    // "NormalAlways" per polygon: the one facing away is drawn black.
    Frame f;
    w3dRenduListPoly list;
    list.faceVisible = 2;
    list.calcNormal = 4;       // PolyAlways: from the camera positions
    list.transformNormal = 1;  // Poly
    list.calcColor = 2;
    list.typeColor = 2;
    SetMesh(list, {{-1, -1, 4}, {1, -1, 4}, {-1, 1, 4}}, {{0, 1, 2}, {0, 2, 1}});
    for (int p = 0; p < 2; ++p) list.mesh.polygons[p].baseColour = wPixel32(200, 100, 50, 0);
    list.Init();
    list.Run();
    EXPECT_EQ(list.mesh.polygons[0].colour, wPixel32(200, 100, 50, 0));  // normal (0, 0, 1)
    EXPECT_EQ(list.mesh.polygons[1].colour, wPixel32(0, 0, 0, 0));       // normal (0, 0, -1)
}

TEST(RenduListPoly, PointAndPolyPointLighting) {
    Frame f;
    w3dRenduListPoly list;
    list.calcNormal = 0;
    list.transformNormal = 2;  // Point: vertex normals copied
    list.calcColor = 2;
    list.typeColor = 3;        // PolyPoint
    SetMesh(list, {{-1, -1, 4}, {1, -1, 4}, {-1, 1, 4}}, {{0, 1, 2}});
    const float z[3] = {1.0f, 0.5f, 0.25f};
    for (int i = 0; i < 3; ++i) {
        list.mesh.vertices[i].normal = vector(0, 0, z[i]);
        list.mesh.vertices[i].baseColour = wPixel32(100, 200, 40, 9);
    }
    list.Init();
    list.Run();
    EXPECT_EQ(list.mesh.vertices[1].colour, wPixel32(50, 100, 20, 4));
    // Polygon: integer means of the vertex colours (100 + 50 + 25) / 3, ... and a zero fourth byte.
    EXPECT_EQ(list.mesh.polygons[0].colour, wPixel32(58, 116, 23, 0));
}

TEST(RenduListPoly, EnvironmentMapFromTheVertexNormals) {
    Frame f;
    w3dRenduListPoly list;
    list.transformNormal = 2;
    list.map1 = 4;
    list.map2 = 4;
    SetMesh(list, {{-1, -1, 4}, {1, -1, 4}, {-1, 1, 4}}, {{0, 1, 2}});
    list.mesh.vertices[0].normal = vector(0, 0, 1);
    list.mesh.vertices[1].normal = vector(0.5f, -0.25f, 0.8f);
    list.Init();
    list.Run();
    const w3dpolygon& p = list.mesh.polygons[0];
    EXPECT_EQ(p.map1U[0], 128 * kPx);  // texel (128, 128)
    EXPECT_EQ(p.map1V[0], 128 * kPx);
    EXPECT_EQ(p.map1U[1], 256 * kPx);
    EXPECT_EQ(p.map2V[1], 64 * kPx);
}

TEST(RenduListPoly, InitSetsFlagsCoordinatesAndRoutine) {
    for (int map : {0, 1, 2, 3, 4}) {
        w3dRenduListPoly list;
        SetMesh(list, {{0, 0, 4}, {1, 0, 4}, {0, 1, 4}}, {{0, 1, 2}});
        list.map1 = map;
        list.mesh.polygons[0].map1U[1] = 5;
        list.Init();
        const bool objectMapped = map == 1 || map == 2;
        EXPECT_EQ(list.mesh.polygons[0].map1U[1], objectMapped ? 5 : 256 * kPx) << map;
        EXPECT_EQ(list.mesh.polygons[0].map2V[2], 256 * kPx) << map;
    }
    w3dRenduListPoly list;
    SetMesh(list, {{0, 0, 4}, {1, 0, 4}, {0, 1, 4}}, {{0, 1, 2}});
    list.uniformColour = true;
    list.colour = wPixel32(9, 8, 7, 6);
    list.faceVisible = 1;
    list.typerendu = w3dRenduListPoly::kFlatAdds;
    list.calcNormal = 1;
    list.Init();
    const w3dpolygon& p = list.mesh.polygons[0];
    EXPECT_EQ(p.colour, wPixel32(9, 8, 7, 6));
    EXPECT_EQ(p.c2->baseColour, wPixel32(9, 8, 7, 6));
    EXPECT_EQ(p.outside, 0);
    EXPECT_EQ(p.owner, &list);
    EXPECT_EQ(p.draw, &raster::DrawFlatAdds);
    EXPECT_FLOAT_EQ(p.normal.z, 1.0f);
    EXPECT_FLOAT_EQ(p.c1->normal.z, 1.0f);
}

TEST(RenduListPoly, TextureTypesNeed256By256Textures) {
    wSurface32 good(256, 256), low(256, 128), big(300, 300);
    const wSurface32 window = wSurface32::Window(big, 0, 0, 256, 256);
    struct {
        int type;
        const wSurface32* t1;
        const wSurface32* t2;
        const char* fault;  // nullptr: accepted
    } cases[] = {
        {5, nullptr, nullptr, "Texture non definie pour rendu"},
        {6, &low, nullptr, "Texture must be 256*256"},
        {5, &window, nullptr, "Texture must be 256*256"},
        {9, &good, nullptr, "Texture2 non definie pour rendu"},
        {9, &good, &low, "Texture2 must be 256*256"},
        {9, nullptr, &good, "Texture non definie pour rendu"},
        {6, &good, nullptr, nullptr},
        {9, &good, &good, nullptr},
        {2, nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        w3dRenduListPoly list;
        list.typerendu = c.type;
        list.texture1 = c.t1;
        list.texture2 = c.t2;
        if (c.fault) {
            EXPECT_FATAL(list.Init(), c.fault);
            list.name = "r1";
            const wFatalReport r = CatchFatal([&] { list.Init(); });
            EXPECT_EQ(r.text, "r1");
            EXPECT_EQ(r.caption, c.fault);
        } else {
            list.Init();
        }
    }
}

TEST(RenduListPoly, ScaleAndRotateDeformationsFollowTheWeights) {
    Frame f(1.0f);
    w3dRenduListPoly list;
    list.faceVisible = 2;
    SetMesh(list, {{1, 2, 4}, {1, 2, 4}, {2, 2, 8}}, {{0, 1, 2}});
    list.mesh.vertices[0].weight = 1.0f;  // stays
    list.mesh.vertices[1].weight = 0.0f;  // fully deformed
    list.mesh.vertices[2].weight = 0.5f;
    list.deformPos = 3;
    list.scale = 2.0f;
    list.Init();
    list.Run();
    EXPECT_FLOAT_EQ(list.mesh.vertices[0].cam.x, 1.0f);
    EXPECT_FLOAT_EQ(list.mesh.vertices[1].cam.x, 2.0f);
    EXPECT_FLOAT_EQ(list.mesh.vertices[2].cam.z, 12.0f);
    list.deformPos = 4;
    list.deformMatrix = matrix(1, 0, 0, 10, 0, 1, 0, 0, 0, 0, 1, 0);
    RenderContext().sortList.Clear();
    list.Run();
    EXPECT_FLOAT_EQ(list.mesh.vertices[0].cam.x, 1.0f);
    EXPECT_FLOAT_EQ(list.mesh.vertices[1].cam.x, 11.0f);
    EXPECT_FLOAT_EQ(list.mesh.vertices[2].cam.x, 7.0f);
}

TEST(RenduListPoly, TheClipPoolHoldsAThousandTrianglesAFrame) {
    // Each triangle with one corner behind the near plane takes two vertices and two
    // triangles from the pool: 500 fill it exactly, the 501st does not fit.
    for (int n : {500, 501}) {
        Frame f;
        w3dRenduListPoly list;
        list.faceVisible = 2;
        list.mesh.Allocate(n, 3);
        list.mesh.nbpt = 3;
        list.mesh.vertices[0].pos = vector(-1, -1, 1);
        list.mesh.vertices[1].pos = vector(1, -1, 4);
        list.mesh.vertices[2].pos = vector(-1, 1, 4);
        for (int p = 0; p < n; ++p) list.mesh.SetCorners(list.mesh.nbpoly++, 0, 1, 2);
        list.Init();
        if (n == 500) {
            list.Run();
            EXPECT_EQ(f.Queue().count, 1000);
        } else {
            const wFatalReport r = CatchFatal([&] { list.Run(); });
            EXPECT_EQ(r.text, "plus de place pour le clip");
        }
    }
}

// Triangles with undefined or infinite corners beside an ordinary one: the ordinary one is
// drawn and nothing lands beside the picture (drawn as a window with margins of its own).
TEST(RenduListPoly, NotANumberNeverBreaksTheFrame) {
    Frame f;
    w3dRenduListPoly list;
    list.faceVisible = 2;
    list.typerendu = w3dRenduListPoly::kFlat;
    list.uniformColour = true;
    list.colour = wPixel32(200, 100, 50, 0);
    const float nan = std::nanf(""), inf = INFINITY;
    SetMesh(list,
            {{nan, 0, 4}, {inf, -inf, 4}, {0, 1, nan}, {1e30f, 1e30f, 1e-30f}, {0, 0, 0}, {1, 1, -inf},
             {-1, -1, 4}, {1, -1, 4}, {-1, 1, 4}},
            {{0, 1, 2}, {3, 4, 5}, {0, 3, 5}, {1, 2, 4}, {6, 7, 8}});
    list.Init();
    list.Run();
    const wPixel32 margin(7, 7, 7, 7);
    e3dtest::Framed out(64, 48, 4, margin);
    out.view.Clear(wPixel32(0, 0, 0, 0));
    RenderContext().sortList.Sort();
    RenderContext().sortList.Draw(out.view);
    // The ordinary triangle spans 32 - 2.5 ... 32 + 2.5 across: its middle is painted.
    EXPECT_EQ(out.view.At(31, 23), wPixel32(200, 100, 50, 0));
    for (int y = 0; y < out.backing.height; ++y)
        for (int x = 0; x < out.backing.width; ++x) {
            const bool inside = x >= 4 && x < 4 + 64 && y >= 4 && y < 4 + 48;
            if (!inside) {
                EXPECT_EQ(out.backing.At(x, y), margin) << x << "," << y;
            }
        }
}

}  // namespace
