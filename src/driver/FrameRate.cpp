/*
 * Draws a frames-per-second figure onto a surface by adding one digit picture per digit of the
 * "%.2f" text, and a 2 x 8 point picture for the decimal point; the constructor loads the ten
 * digit pictures once.
 */
#include "driver/FrameRate.h"

#include <cstdio>

frame::frame() : point_(2, 8) {
    for (int d = 0; d < 10; ++d) {
        char name[32];
        std::snprintf(name, sizeof name, "|cool\\%d.tga", d);
        digits_[d].Load(name);
    }
    point_.Clear(wPixel32(0, 0, 0));
    // The point picture is black except for one white pixel in row 6, so it sits near the baseline
    // of the digits drawn at the same y.
    point_.PutPixel(0, 6, wPixel32(255, 255, 255, 255));
}

void frame::run(wSurface32& dest, float fps, int x, int y) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", fps);
    for (const char* c = text; *c; ++c) {
        if (*c >= '0' && *c <= '9') {
            const wSurface32& digit = digits_[*c - '0'];
            dest.CopyAdds(digit, x, y);
            x += digit.width;
        } else if (*c == '.') {
            dest.CopyAdds(point_, x, y);
            x += 2;
        }
    }
}
