#include "engine3d/PolygonClip.h"

#include "engine3d/FixedPoint.h"
#include "engine3d/RenderContext.h"

namespace {

// A triangle's corners in the order the cut needs, with their texture coordinates.
struct wCorners {
    w3dVertex* v[3];
    int32_t u1[3], v1[3], u2[3], v2[3];
};

wCorners Rotated(const w3dpolygon& poly, int first) {
    w3dVertex* const c[3] = {poly.c0, poly.c1, poly.c2};
    wCorners r;
    for (int k = 0; k < 3; ++k) {
        const int s = (first + k) % 3;
        r.v[k] = c[s];
        r.u1[k] = poly.map1U[s];
        r.v1[k] = poly.map1V[s];
        r.u2[k] = poly.map2U[s];
        r.v2[k] = poly.map2V[s];
    }
    return r;
}

float Lerp(float a, float b, float t) { return a * t + b * (1.0f - t); }
vector Lerp(const vector& a, const vector& b, float t) { return a * t + b * (1.0f - t); }
int32_t LerpFixed(int32_t a, int32_t b, float t) {
    return fixed::SatTrunc(static_cast<double>(a) * t + static_cast<double>(b) * (1.0f - t));
}
wPixel32 Lerp(wPixel32 a, wPixel32 b, float t) {
    auto byte = [t](uint8_t x, uint8_t y) { return fixed::SatTrunc(Lerp(float(x), float(y), t)) & 255; };
    return wPixel32(byte(a.r, b.r), byte(a.g, b.g), byte(a.b, b.b), byte(a.a, b.a));
}

// Weight of corner a on the edge a - b where the edge crosses z = nearZ.
float CrossingWeight(const w3dVertex& a, const w3dVertex& b, float nearZ) {
    return (b.cam.z - nearZ) / (b.cam.z - a.cam.z);
}

// A new vertex on the edge a - b at the near plane, a weighing t, projected.
w3dVertex* NearVertex(const w3dVertex& a, const w3dVertex& b, float t, const w3dRenderContext& ctx) {
    w3dVertex* v = ctx.clipPool->TakeVertex();
    v->pos = Lerp(a.pos, b.pos, t);
    v->cam = vector(Lerp(a.cam.x, b.cam.x, t), Lerp(a.cam.y, b.cam.y, t), ctx.nearZ);
    v->weight = Lerp(a.weight, b.weight, t);
    v->colour = Lerp(a.colour, b.colour, t);
    v->baseColour = Lerp(a.baseColour, b.baseColour, t);
    v->normal = Lerp(a.normal, b.normal, t);
    v->tnormal = Lerp(a.tnormal, b.tnormal, t);
    const float k = ctx.focal * 65536.0f / ctx.nearZ;
    v->sx = fixed::SatTrunc(v->cam.x * k + static_cast<float>(ctx.centreX) * 65536.0f);
    v->sy = fixed::SatTrunc(v->cam.y * k + static_cast<float>(ctx.centreY) * 65536.0f);
    return v;
}

// A corner of a new triangle: one of the source corners (index 0..2 of c) or a new vertex
// made on the edge from c[a] to c[b] with weight t of c[a].
struct wNewCorner {
    w3dVertex* v;
    int32_t u1, v1, u2, v2;
};

wNewCorner SourceCorner(const wCorners& c, int k) { return {c.v[k], c.u1[k], c.v1[k], c.u2[k], c.v2[k]}; }

wNewCorner EdgeCorner(const wCorners& c, int a, int b, const w3dRenderContext& ctx) {
    const float t = CrossingWeight(*c.v[a], *c.v[b], ctx.nearZ);
    return {NearVertex(*c.v[a], *c.v[b], t, ctx), LerpFixed(c.u1[a], c.u1[b], t), LerpFixed(c.v1[a], c.v1[b], t),
            LerpFixed(c.u2[a], c.u2[b], t), LerpFixed(c.v2[a], c.v2[b], t)};
}

// Queues a copy of source over the three corners, with the key of the near plane.
void QueueCopy(const w3dpolygon& source, const wNewCorner (&k)[3], w3dRenderContext& ctx) {
    w3dpolygon* p = ctx.clipPool->TakePolygon();
    *p = source;
    p->c0 = k[0].v, p->c1 = k[1].v, p->c2 = k[2].v;
    p->i0 = p->i1 = p->i2 = -1;  // not vertices of a mesh
    for (int j = 0; j < 3; ++j) {
        p->map1U[j] = k[j].u1, p->map1V[j] = k[j].v1;
        p->map2U[j] = k[j].u2, p->map2V[j] = k[j].v2;
    }
    p->key = fixed::SatTrunc(ctx.nearZ);
    ctx.sortList.AddItem(p);
}

// Corner 0 behind, 1 and 2 in front: the quadrilateral A, 1, 2, B as two triangles.
void clipcas1(const w3dpolygon& source, const wCorners& c, w3dRenderContext& ctx) {
    const wNewCorner A = EdgeCorner(c, 0, 1, ctx), B = EdgeCorner(c, 0, 2, ctx);
    QueueCopy(source, {A, SourceCorner(c, 1), SourceCorner(c, 2)}, ctx);
    QueueCopy(source, {A, SourceCorner(c, 2), B}, ctx);
}

// Corner 0 in front, 1 and 2 behind: the triangle 0, A, B.
void clipcas2(const w3dpolygon& source, const wCorners& c, w3dRenderContext& ctx) {
    const wNewCorner A = EdgeCorner(c, 1, 0, ctx), B = EdgeCorner(c, 2, 0, ctx);
    QueueCopy(source, {SourceCorner(c, 0), A, B}, ctx);
}

}  // namespace

void ClipAndQueue(w3dpolygon& poly, w3dRenderContext& ctx) {
    poly.key = fixed::SatTrunc(poly.c0->cam.z + poly.c1->cam.z + poly.c2->cam.z);
    const float nearZ = ctx.nearZ;
    // Corners behind the near plane: bit 0 for c0, bit 1 for c1, bit 2 for c2.
    const int mask =
        (poly.c0->cam.z < nearZ ? 1 : 0) | (poly.c1->cam.z < nearZ ? 2 : 0) | (poly.c2->cam.z < nearZ ? 4 : 0);
    switch (mask) {
        case 0: ctx.sortList.AddItem(&poly); return;
        case 1: clipcas1(poly, Rotated(poly, 0), ctx); return;  // the corner behind first
        case 2: clipcas1(poly, Rotated(poly, 1), ctx); return;
        case 4: clipcas1(poly, Rotated(poly, 2), ctx); return;
        case 6: clipcas2(poly, Rotated(poly, 0), ctx); return;  // the corner in front first
        case 5: clipcas2(poly, Rotated(poly, 1), ctx); return;
        case 3: clipcas2(poly, Rotated(poly, 2), ctx); return;
        default: return;  // wholly behind
    }
}
