#pragma once
#include "gfx2d/Surface32.h"

// The loading picture shown while the script loads: 512 x 256, the production's name over a
// night marsh, and an empty slot where the player draws its progress bar.
inline constexpr int kTitleWidth = 512;
inline constexpr int kTitleHeight = 256;
// The rectangle the player fills with the bar, both corners included.
inline constexpr int kBarLeft = 183, kBarRight = 325, kBarTop = 201, kBarBottom = 217;

wSurface32 MakeLoadingScreen();
