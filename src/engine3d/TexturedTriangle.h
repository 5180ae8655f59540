#pragma once
// One triangle filled with texels of a 256 x 256 texture, for the LightWave object.
//
// Corners are whole screen pixels; (u, v) are whole texels at the corners and are carried
// across the triangle by its plane (an affine map of the screen position), stepped in
// 16.16 fixed point; texel coordinates wrap every 256.
//
// Fill rule: pixel (x, y) is drawn when the point (x, y) lies inside the triangle, a
// point on an edge counting as inside for left edges and for a horizontal top edge and as
// outside for right edges and a horizontal bottom edge. Two triangles sharing an edge
// therefore draw every pixel along it exactly once. Edges are stepped exactly in integers,
// whatever the corners' range; pixels outside the destination are not written.

#include "gfx2d/Surface32.h"

struct wTexturedCorner {
    int x, y;  // screen pixel
    int u, v;  // texel
};

// Draws nothing when the texture is smaller than 256 x 256 (its top-left 256 x 256 texels
// are used) or the triangle has no area.
void DrawTexturedTriangle(const wSurface32& dest, const wSurface32& texture, const wTexturedCorner& a,
                          const wTexturedCorner& b, const wTexturedCorner& c);
