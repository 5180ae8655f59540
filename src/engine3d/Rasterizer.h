#pragma once
// The drawing routines of queued triangles, one per render type. They draw into dest
// (pixels, width, height, pitch) with no depth buffer; corners arrive in 16.16 screen
// coordinates (sx, sy). The fill routines follow the rules of TriangleSetup.h; spans run
// from max(L >> 16, 0) to min(R >> 16, width), exclusive, L and R the left and right edge
// positions on the row (truncated, not rounded).
//
//   DrawWireframe      three lines c0-c1, c1-c2, c2-c0 from (sx >> 16, sy >> 16), polygon colour
//   DrawFlat           the polygon colour
//   DrawFlatAdds       destination + polygon colour, per byte, saturated at 255
//   DrawTexture        texel of the owner's texture1
//   DrawTextureAdds    destination + texel, per byte, saturated
//   DrawMultiAddsAdds  destination + (texel1 + texel2 saturated), per byte, saturated
//
// Texture coordinates (map1U/V for texture1, map2U/V for texture2) are 16.16 texels per
// corner. Along the left edge they step like the edge (increment trunc(delta invDy), start
// value plus (prestep >> 8) (increment >> 8)); across a span they step by a gradient that is
// constant over the triangle, trunc(du 256.0 / w), du and w the texture and screen distances
// from the long edge to the middle corner, both taken at the middle corner's y (the long
// edge's position there computed like its start: (dy >> 8) (slope >> 8)). A span whose left
// end lies left of column 0 first advances its coordinates by -(L >> 8) pixels of the
// gradient, as if the hidden columns had been drawn; then they are 8.8 and wrap at 256.
//
// The fill routines draw nothing for a triangle with a corner whose camera z is below 1.0,
// and the texture routines nothing when their texture is missing or not 256 x 256 with a
// pitch of 256 (checked on every triangle, so a picture that changed size since the render
// list was set up is never read outside).
//
// The reference namespace holds plain versions written directly from the rules (every row
// and pixel from closed forms, per-byte arithmetic, no SIMD), which the fast routines are
// tested against byte for byte.

#include "engine3d/Polygon.h"

class wSurface32;

namespace raster {

void DrawWireframe(const w3dpolygon& poly, const wSurface32& dest);
void DrawFlat(const w3dpolygon& poly, const wSurface32& dest);
void DrawFlatAdds(const w3dpolygon& poly, const wSurface32& dest);
void DrawTexture(const w3dpolygon& poly, const wSurface32& dest);
void DrawTextureAdds(const w3dpolygon& poly, const wSurface32& dest);
void DrawMultiAddsAdds(const w3dpolygon& poly, const wSurface32& dest);

// True when t can be read as a 256 x 256 texture in rows of 256 pixels.
bool IsTexture256(const wSurface32* t);

namespace reference {
void DrawFlat(const w3dpolygon& poly, const wSurface32& dest);
void DrawFlatAdds(const w3dpolygon& poly, const wSurface32& dest);
void DrawTexture(const w3dpolygon& poly, const wSurface32& dest);
void DrawTextureAdds(const w3dpolygon& poly, const wSurface32& dest);
void DrawMultiAddsAdds(const w3dpolygon& poly, const wSurface32& dest);
}  // namespace reference

}  // namespace raster
