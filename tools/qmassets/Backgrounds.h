#pragma once
#include "gfx2d/Surface32.h"

// Full-frame backgrounds (512 x 256) and the 8-bit map.
wSurface32 MakeSkyBackground();     // day sky with drifting clouds
wSurface32 MakeSunsetBackground();  // sun setting over the sea
// 256 x 256 grey height map (r = g = b), tileable like the textures: ridged, rolling
// ground for bump, intensity and height-map effects.
wSurface32 MakeBumpMap();
