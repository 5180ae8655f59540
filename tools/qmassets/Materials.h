#pragma once
#include "gfx2d/Surface32.h"

// 256 x 256 textures for the tunnel and the 3D objects; like the grid textures they tile
// in both directions (a tunnel wraps its texture around and along; an environment map
// reaches past the edges for normals turned away from the viewer).
wSurface32 MakeTechTexture();    // bevelled metal panels with grooves and glowing cyan strips
wSurface32 MakeChromeTexture();  // environment map: sky, bright horizon, dark ground, a sun glint
