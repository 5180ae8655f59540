#pragma once
// A frame-rate figure drawn with digit pictures ("|cool\0.tga" .. "|cool\9.tga") and a
// 2 x 8 point picture, added onto the destination with saturation.

#include "gfx2d/Surface32.h"

class frame {
public:
    frame();  // loads the ten digit pictures
    // Draws fps as "%.2f" with its left edge at x and its top at y. A digit advances x by
    // its picture's width, the point by 2; any other character (a minus) is skipped.
    void run(wSurface32& dest, float fps, int x, int y);

private:
    wSurface32 digits_[10];
    wSurface32 point_;
};
