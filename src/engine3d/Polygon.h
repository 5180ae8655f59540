#pragma once
// The two records every mesh is made of: w3dVertex, a corner, and w3dpolygon, a triangle.
// A triangle is also the item the depth queue sorts and draws (w3dItem: its drawing
// routine and its depth key come first), so it carries everything its rasterizer reads.

#include <cstdint>

#include "engine3d/Vector.h"
#include "gfx2d/Pixel32.h"

class w3dRenduListPoly;
class wSurface32;
struct w3dpolygon;

struct w3dVertex {
    int32_t sx = 0;                       // projected screen x, 16.16
    int32_t sy = 0;                       // projected screen y, 16.16 (grows downward)
    vector pos;                           // object space
    vector cam;                           // camera space; cam.z is the depth
    float weight = 0.0f;                  // deformation weight
    wPixel32 colour{0, 0, 0, 0};          // lit colour used for drawing
    wPixel32 baseColour{0, 0, 0, 0};      // unlit colour
    vector normal;                        // vertex normal
    vector tnormal;                       // transformed vertex normal
};

// Draws one triangle into dest.
using w3dDrawRoutine = void (*)(const w3dpolygon& poly, const wSurface32& dest);

// What the depth queue needs of an item: how to draw it and where it sorts.
struct w3dItem {
    w3dDrawRoutine draw = nullptr;
    int32_t key = 0;  // depth key: the sum of the corners' camera z, truncated
};

struct w3dpolygon : w3dItem {
    w3dRenduListPoly* owner = nullptr;    // the render list that produced it
    w3dVertex* c0 = nullptr;              // corners; c_k = vertices + i_k of its mesh
    w3dVertex* c1 = nullptr;
    w3dVertex* c2 = nullptr;
    int32_t i0 = 0, i1 = 0, i2 = 0;
    uint8_t outside = 1;                  // 1: seen from its outer side
    wPixel32 colour{0, 0, 0, 0};          // lit colour used for drawing
    wPixel32 baseColour{0, 0, 0, 0};      // unlit colour
    vector normal;                        // face normal
    vector tnormal;                       // transformed face normal
    int32_t map1U[3] = {0, 0, 0};         // first-texture coordinates per corner, 16.16 texels
    int32_t map1V[3] = {0, 0, 0};
    int32_t map2U[3] = {0, 0, 0};         // second-texture coordinates, 16.16 texels
    int32_t map2V[3] = {0, 0, 0};

    w3dVertex* Corner(int k) const { return k == 0 ? c0 : (k == 1 ? c1 : c2); }

    // True when the projected triangle shows its outer side: with a, b, c the corners in
    // 16.16 and every difference shifted right by 12 before multiplying,
    // (c.y - b.y) (b.x - a.x) > (b.y - a.y) (c.x - b.x). On the screen (y down) that is a
    // clockwise turn a -> b -> c.
    bool SideTest() const;
};
