#pragma once
// Where the screen lands in the window: scaled with its aspect ratio kept, by a whole factor
// when at least 1x fits, centred with black borders; and the way back from window pixels to
// screen pixels for the mouse.

namespace platform {

struct Viewport {
    int x = 0;  // in window output pixels
    int y = 0;
    int w = 0;
    int h = 0;
};

Viewport FitScreen(int windowW, int windowH, int screenW, int screenH);

// Screen pixel under a window output pixel (floor division, so borders map outside the
// screen: left of it to negative x).
void WindowToScreen(const Viewport& v, int screenW, int screenH, int wx, int wy, int& sx, int& sy);
// Centre of a screen pixel in window output pixels.
void ScreenToWindow(const Viewport& v, int screenW, int screenH, int sx, int sy, int& wx, int& wy);

}  // namespace platform
