#pragma once
#include "gfx2d/Surface32.h"

// Deep space: a 256 x 256 tile of coloured gas clouds and stars that joins its opposite
// edges (a drifting background repeats it across the frame, an environment map wraps it).
wSurface32 MakeNebulaTexture();
