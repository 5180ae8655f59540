#pragma once
#include "gfx2d/Surface32.h"

// Small pictures for additive drawing (particles, strands, leaves): bright shapes on black,
// so that black adds nothing where the picture is drawn.
wSurface32 MakeFlareSprite();      // 32 x 32 blue-white glow with four soft rays
wSurface32 MakeBallSprite();       // 16 x 16 warm glowing ball
wSurface32 MakeSparkSprite();      // 8 x 8 small bright spark
wSurface32 MakeLeafSprite();       // 16 x 16 green leaf
wSurface32 MakeFilamentPicture();  // 512 x 32: one glowing strand column per x, hue along x
