#pragma once
#include "gfx2d/Surface32.h"

// Maps for the voxel landscape: 512 x 512, wrapping in both directions like the landscape's
// map coordinates.
inline constexpr int kTerrainSize = 512;

// Ground height, grey (r = g = b; the landscape reads r): valleys, hills and ridged peaks,
// with lakes flattened to one water level.
wSurface32 MakeTerrainHeight();
// Ground colour for that height map: water, sand, meadow, forest, rock and snow. Unlit:
// the landscape shades the slopes itself.
wSurface32 MakeTerrainColour(const wSurface32& height);
// Sky picture for the plane above the landscape: blue with clouds, joining its opposite
// edges both ways.
wSurface32 MakeTerrainSky();
