#pragma once
#include "gfx2d/Surface32.h"

// 256 x 256 textures for the grid effects. A grid samples them with coordinates that wrap
// every 256 texels, so each one tiles without a seam in both directions: every pattern
// here is built from functions whose period divides 256.
inline constexpr int kTextureSize = 256;

wSurface32 MakePlasmaTexture();   // smooth colour waves
wSurface32 MakeCheckerTexture();  // bevelled chequerboard tiles
wSurface32 MakeMarbleTexture();   // veined marble from periodic noise
wSurface32 MakeLogoTexture();     // "QUILLMARSH" lettering on a striped band
