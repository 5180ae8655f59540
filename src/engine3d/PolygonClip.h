#pragma once
// The near-plane clip entry of a projected triangle: its key becomes trunc(c0.cam.z +
// c1.cam.z + c2.cam.z); a triangle wholly in front of the near plane (cam.z >= nearZ at
// every corner) is queued as it is, one wholly behind is dropped, and one that crosses it is
// replaced by the part in front, cut at z = nearZ: one corner behind gives two triangles
// (clipcas1), two corners behind one triangle (clipcas2). The new corners and triangles come
// from the context's clip pool and are queued with the key trunc(nearZ), so they are drawn
// after every farther triangle.
//
// The corner order of the source triangle is rotated for the cut on a copy; the source
// record and the lit colours of its corner vertices are left as they are (vertices are
// shared with neighbouring triangles).

#include "engine3d/Polygon.h"

struct w3dRenderContext;

void ClipAndQueue(w3dpolygon& poly, w3dRenderContext& ctx);
