/*
 * Prepares a mesh's per-polygon render state once, then each frame projects, lights, maps and
 * queues its triangles. Init must run first: it sets each polygon's owner, outside flag and
 * drawing routine, and checks the textures. Run reads the render context's matrices, so the caller
 * sets objectMatrix (and normalMatrix for transformNormal 1 or 3) before calling it. Each frame
 * runs its steps in a fixed order, from vertex projection through normals and lighting to the
 * polygons each step writes.
 */
#include "engine3d/RenduListPoly.h"

#include "engine3d/FixedPoint.h"
#include "engine3d/PolygonClip.h"
#include "engine3d/Rasterizer.h"
#include "engine3d/RenderContext.h"
#include "shell/Error.h"

namespace {

// 256 << 16 = 16777216, one full texture width as a 16.16 coordinate.
constexpr int32_t kTexels256 = 256 << 16;  // 256 texels in 16.16

// Corner 0 gets texel (0, 0), corner 1 (256, 0) and corner 2 (0, 256), so the triangle covers the
// upper-left half of the texture.
void SetTriangleMap(int32_t (&u)[3], int32_t (&v)[3]) {
    u[0] = 0, u[1] = kTexels256, u[2] = 0;
    v[0] = 0, v[1] = 0, v[2] = kTexels256;
}

// Environment-map coordinate of a normal component: texel 128 + 256 n, in 16.16.
int32_t EnvMapCoordinate(float n) { return fixed::SatTrunc(n * 16777216.0f + 8388608.0f); }

// The product is not clamped before the mask, so an intensity above 1 wraps: base 200 at 1.5 gives
// 300 & 255 = 44.
uint8_t LitByte(uint8_t base, float intensity) {
    return static_cast<uint8_t>(fixed::SatTrunc(static_cast<float>(base) * intensity) & 255);
}

}  // namespace

wPixel32 LitColour(wPixel32 base, float intensity) {
    // The negated test also sends NaN to black, since every comparison with NaN is false.
    if (!(intensity > 0.0f)) return wPixel32(0, 0, 0, 0);
    return wPixel32(LitByte(base.r, intensity), LitByte(base.g, intensity), LitByte(base.b, intensity),
                    LitByte(base.a, intensity));
}

w3dDrawRoutine w3dRenduListPoly::RoutineOfType(int type) {
    switch (type) {
        case kFilaire: return &raster::DrawWireframe;
        case kFlat: return &raster::DrawFlat;
        case kFlatAdds: return &raster::DrawFlatAdds;
        case kGouraud: return &raster::DrawFlat;
        case kTexture: return &raster::DrawTexture;
        case kTextureAdds: return &raster::DrawTextureAdds;
        case kMultiAddsAdds: return &raster::DrawMultiAddsAdds;
        default: return nullptr;
    }
}

// --- Init -----------------------------------------------------------------------------------

void w3dRenduListPoly::Init() {
    if (uniformColour) ApplyUniformColour();
    // Only map modes 1 and 2 keep the coordinates the owning object computed; every other mode
    // gets the fixed triangle, and mode 4 is overwritten each frame by EnvironmentMap.
    DefaultTextureCoordinates();
    if (calcNormal == 1) {
        mesh.FaceNormals();
        mesh.VertexNormals();
    } else if (calcNormal == 2) {
        mesh.FaceNormals();
    }
    // Looked up once; every polygon gets the same routine, which may be nullptr.
    const w3dDrawRoutine routine = RoutineOfType(typerendu);
    for (int p = 0; p < mesh.nbpoly; ++p) {
        w3dpolygon& poly = mesh.polygons[p];
        // For faceVisible 2 the flag is left alone here and set every frame in QueueVisible from
        // the side test.
        if (faceVisible == 0) poly.outside = 1;
        if (faceVisible == 1) poly.outside = 0;
        poly.owner = this;
        poly.draw = routine;
    }
    // Checked after all polygons are set up.
    CheckTextures();
}

void w3dRenduListPoly::ApplyUniformColour() {
    for (int p = 0; p < mesh.nbpoly; ++p) {
        w3dpolygon& poly = mesh.polygons[p];
        poly.colour = poly.baseColour = colour;
        for (w3dVertex* c : {poly.c0, poly.c1, poly.c2}) c->colour = c->baseColour = colour;
    }
}

void w3dRenduListPoly::DefaultTextureCoordinates() {
    for (int p = 0; p < mesh.nbpoly; ++p) {
        w3dpolygon& poly = mesh.polygons[p];
        if (map1 != 1 && map1 != 2) SetTriangleMap(poly.map1U, poly.map1V);
        if (map2 != 1 && map2 != 2) SetTriangleMap(poly.map2U, poly.map2V);
    }
}

void w3dRenduListPoly::CheckTextures() const {
    auto fail = [this](const char* message) {
        if (name.empty()) Error(message);
        Error(name, message);
    };
    auto check = [&](const wSurface32* t, const char* missing, const char* badSize) {
        if (!t) fail(missing);
        if (!raster::IsTexture256(t)) fail(badSize);
    };
    // texture1 is needed by all three texture types, texture2 only by multiAddsAdds.
    if (typerendu == kTexture || typerendu == kTextureAdds || typerendu == kMultiAddsAdds) {
        check(texture1, "Texture non definie pour rendu", "Texture must be 256*256");
    }
    if (typerendu == kMultiAddsAdds) check(texture2, "Texture2 non definie pour rendu", "Texture2 must be 256*256");
}

// --- Run ------------------------------------------------------------------------------------

void w3dRenduListPoly::Run() {
    // Vertices are transformed before anything reads their camera or screen positions, and normals
    // before Light and EnvironmentMap read tnormal.
    w3dRenderContext& ctx = RenderContext();
    TransformVertices(ctx);
    RecomputeNormals();
    TransformNormals(ctx);
    if (calcColor == 2) Light();
    EnvironmentMap();
    QueueVisible(ctx);
}

void w3dRenduListPoly::TransformVertices(const w3dRenderContext& ctx) {
    const matrix& M = *ctx.objectMatrix;
    // Focal and centre are scaled by 65536 so sx and sy come out in 16.16 pixels: cam (1, 0, 2),
    // focal 1 and centre 160 give k = 32768 and sx = 160.5 * 65536.
    const float focal = ctx.focal * 65536.0f;
    const float cx = static_cast<float>(ctx.centreX) * 65536.0f;
    const float cy = static_cast<float>(ctx.centreY) * 65536.0f;
    for (int i = 0; i < mesh.nbpt; ++i) {
        w3dVertex& v = mesh.vertices[i];
        vector p = v.pos;
        // Mode 3 blends the position with the position times scale by the vertex weight, mode 4
        // with its deformMatrix transform; weight 1 keeps the rest position, and other modes
        // project the position unchanged.
        if (deformPos == 3) {
            p = v.pos * v.weight + (v.pos * scale) * (1.0f - v.weight);
        } else if (deformPos == 4) {
            p = v.pos * v.weight + deformMatrix.Transform(v.pos) * (1.0f - v.weight);
        }
        v.cam = M.Transform(p);
        const float k = focal / v.cam.z;
        v.sx = fixed::SatTrunc(v.cam.x * k + cx);
        v.sy = fixed::SatTrunc(v.cam.y * k + cy);
    }
}

void w3dRenduListPoly::RecomputeNormals() {
    if (calcNormal == 3) {
        mesh.FaceNormalsCam();
        mesh.VertexNormals();
    } else if (calcNormal == 4) {
        mesh.FaceNormalsCam();
    }
}

void w3dRenduListPoly::TransformNormals(const w3dRenderContext& ctx) {
    // Polygon normals are rotated by normalMatrix; vertex normals are copied without it.
    if (transformNormal == 1 || transformNormal == 3) {
        const matrix& N = *ctx.normalMatrix;
        for (int p = 0; p < mesh.nbpoly; ++p) mesh.polygons[p].tnormal = N.Transform(mesh.polygons[p].normal);
    }
    if (transformNormal == 2 || transformNormal == 3) {
        for (int i = 0; i < mesh.nbpt; ++i) mesh.vertices[i].tnormal = mesh.vertices[i].normal;
    }
}

// The intensity is the z of the transformed normal: z 1 keeps the base colour, z 0 or below gives
// black.
void w3dRenduListPoly::Light() {
    if (typeColor == 1 || typeColor == 3) {
        for (int i = 0; i < mesh.nbpt; ++i) {
            w3dVertex& v = mesh.vertices[i];
            v.colour = LitColour(v.baseColour, v.tnormal.z);
        }
    }
    if (typeColor == 2) {
        for (int p = 0; p < mesh.nbpoly; ++p) {
            w3dpolygon& poly = mesh.polygons[p];
            poly.colour = LitColour(poly.baseColour, poly.tnormal.z);
        }
    }
    // Runs after the vertex pass, so each polygon takes the integer mean of its three freshly lit
    // corners, with alpha 0: 10, 20 and 31 give 20.
    if (typeColor == 3) {
        for (int p = 0; p < mesh.nbpoly; ++p) {
            w3dpolygon& poly = mesh.polygons[p];
            const wPixel32 a = poly.c0->colour, b = poly.c1->colour, c = poly.c2->colour;
            poly.colour = wPixel32((a.r + b.r + c.r) / 3, (a.g + b.g + c.g) / 3, (a.b + b.b + c.b) / 3, 0);
        }
    }
}

void w3dRenduListPoly::EnvironmentMap() {
    if (map1 != 4 && map2 != 4) return;
    for (int p = 0; p < mesh.nbpoly; ++p) {
        w3dpolygon& poly = mesh.polygons[p];
        const w3dVertex* c[3] = {poly.c0, poly.c1, poly.c2};
        for (int k = 0; k < 3; ++k) {
            // Normal x and y become u and v: 0 gives texel 128, 0.5 gives texel 256.
            const int32_t u = EnvMapCoordinate(c[k]->tnormal.x), v = EnvMapCoordinate(c[k]->tnormal.y);
            if (map1 == 4) poly.map1U[k] = u, poly.map1V[k] = v;
            if (map2 == 4) poly.map2U[k] = u, poly.map2V[k] = v;
        }
    }
}

void w3dRenduListPoly::QueueVisible(w3dRenderContext& ctx) {
    for (int p = 0; p < mesh.nbpoly; ++p) {
        w3dpolygon& poly = mesh.polygons[p];
        // For faceVisible 2 every polygon is kept and its outside flag follows the side test; for
        // 0 only those passing it are kept, for 1 only those failing it.
        const bool outer = poly.SideTest();
        if (faceVisible == 2) {
            poly.outside = outer ? 1 : 0;
        } else if (outer != (faceVisible == 0)) {
            continue;
        }
        ClipAndQueue(poly, ctx);
    }
}
