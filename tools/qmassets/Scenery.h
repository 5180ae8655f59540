#pragma once
#include <cstdint>

#include "gfx2d/Surface32.h"

// Landscape pieces shared by the loading picture and the backgrounds. Positions come from
// seeded generators, so each call with the same arguments draws the same pixels.

// count stars over rows 0 .. maxY, fainter and rarer towards maxY.
void DrawStars(const wSurface32& s, int count, int maxY, uint32_t seed);
// A silhouette of rolling hills standing on row horizon, at most maxHeight pixels high,
// with an antialiased ridge.
void DrawHills(const wSurface32& s, int horizon, int maxHeight, wPixel32 colour, uint32_t seed);
// Water below row horizon: the picture above mirrored with horizontal ripples and a
// darkening with depth, and a glittering path of light below column glitterX.
void DrawWater(const wSurface32& s, int horizon, int glitterX, wPixel32 glitter);
// count reed stems and cattails rising from row bottom between columns x1 and x2.
void DrawReeds(const wSurface32& s, int x1, int x2, int bottom, int count, wPixel32 colour, uint32_t seed);
