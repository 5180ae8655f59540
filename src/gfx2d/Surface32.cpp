/*
 * Creates, crops and fills 32-bit surfaces. The constructor and Allocate make owned arrays. Borrow
 * and Window only set the four public fields. Window copies src whole, so it keeps src's pitch and
 * shares its owner. Clear and PutPixel write through Row and At.
 */
#include "gfx2d/Surface32.h"

#include <new>
#include <string>

#include "gfx2d/BlendKernels.h"
#include "shell/Error.h"

wSurface32::wSurface32(int w, int h) { Allocate(w, h); }

wSurface32 wSurface32::Borrow(wPixel32* pixels, int width, int height, int pitch) {
    wSurface32 s;
    s.width = width;
    s.height = height;
    s.pitch = pitch;
    s.pixels = pixels;
    return s;
}

wSurface32 wSurface32::Window(const wSurface32& src, int x1, int y1, int x2, int y2) {
    // A reversed or out-of-range rectangle gives the empty surface. A zero-width one inside the
    // bounds passes, for example x1 = x2 = 3 on a 10-wide source.
    if (!(0 <= x1 && x1 <= x2 && x2 <= src.width && 0 <= y1 && y1 <= y2 && y2 <= src.height)) {
        return wSurface32();
    }
    // The copy keeps src's pitch, so each window row still steps by the full source row.
    wSurface32 w = src;
    w.width = x2 - x1;
    w.height = y2 - y1;
    // A null source stays null instead of giving an offset from a null pointer.
    w.pixels = src.pixels ? &src.At(x1, y1) : nullptr;
    return w;
}

void wSurface32::Reset() {
    if (pixels) {
        width = height = pitch = 0;
    }
}

void wSurface32::MakeEmpty() {
    owner_.reset();
    pixels = nullptr;
    width = height = pitch = 0;
}

void wSurface32::Allocate(int w, int h) {
    Reset();
    if (w <= 0 || h <= 0) {
        MakeEmpty();
        return;
    }
    // The count is multiplied in size_t, so 50000 x 50000 does not overflow int.
    owner_.reset(new (std::nothrow) wPixel32[static_cast<size_t>(w) * static_cast<size_t>(h)]);
    if (!owner_) {
        MakeEmpty();
        Error("allocation impossible : image de " + std::to_string(w) + " x " + std::to_string(h) +
              " pixels");
    }
    pixels = owner_.get();
    width = w;
    height = h;
    pitch = w;
}

void wSurface32::Clear(wPixel32 colour) {
    if (!pixels) return;
    // Rows are filled one by one because pitch may be larger than width.
    for (int y = 0; y < height; ++y) blend::dispatch::FillRow(Row(y), width, colour.Word());
}

void wSurface32::PutPixel(int x, int y, wPixel32 colour) {
    if (x >= 0 && x < width && y >= 0 && y < height) At(x, y) = colour;
}
