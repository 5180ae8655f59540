#pragma once
#include <cstddef>
#include <memory>

#include "gfx2d/Pixel32.h"

class wGrid;

// A picture of 32-bit pixels: width, height, pitch (in pixels) and the address of pixel
// (0, 0); pixel (x, y) is pixels[y * pitch + x] and row 0 is the top row. Every loop walks
// rows by pitch, never by width.
//
// Ownership: a surface is a value, and copies and windows name the same pixels. The pixel
// array is held by a shared owner that travels with every copy and window, so an array
// lives exactly as long as some surface still names it: nothing leaks, nothing is freed
// twice, and a window stays valid after the surface it was cut from is gone or has been
// given a new array. Surfaces wrapping memory they do not own (the display's buffer) have
// no owner.
class wSurface32 {
public:
    int width = 0;
    int height = 0;
    int pitch = 0;
    wPixel32* pixels = nullptr;

    wSurface32() = default;
    // A new owned array of width x height pixels, contents unset. A non-positive size
    // gives the empty surface.
    wSurface32(int width, int height);

    // Wraps memory owned elsewhere; the caller keeps it alive while the surface is used.
    static wSurface32 Borrow(wPixel32* pixels, int width, int height, int pitch);

    // The rectangle [x1, x2) x [y1, y2) of src, sharing its pixels; the empty surface
    // unless 0 <= x1 <= x2 <= src.width and 0 <= y1 <= y2 <= src.height.
    static wSurface32 Window(const wSurface32& src, int x1, int y1, int x2, int y2);

    // Forgets the size before a new array is given (the pointer is kept, as the loaders
    // expect); the owner is released only when a new array replaces it.
    void Reset();
    // Gives the surface a new owned array of width x height pixels, contents unset.
    void Allocate(int width, int height);

    void Clear(wPixel32 colour);
    void PutPixel(int x, int y, wPixel32 colour);

    wPixel32* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * pitch; }
    wPixel32& At(int x, int y) const { return Row(y)[x]; }
    bool Empty() const { return width <= 0 || height <= 0 || !pixels; }

    // --- Grid texturing (Poser.cpp) ----------------------------------------------------
    // Fills the 512 x 256 area at the top left of this surface through grid (wGrid): each
    // cell interpolates the texture coordinates of its four corners and takes texels
    // ((y >> 8) & 255, (x >> 8) & 255) of texture's top-left 256 x 256 pixels. Nothing is
    // drawn unless this surface is at least 512 x 256, the texture at least 256 x 256 and
    // the grid sized (PoserFits).
    void Poser(const wSurface32& texture, const wGrid& grid);
    // The same with each texel's four bytes scaled by an intensity (one int per grid
    // point, interpolated like the coordinates, clamped into 0..255): byte * I >> 8.
    void Poser(const wSurface32& texture, const wGrid& grid, const int* intensite);
    // Whether Poser can draw texture into this surface through grid.
    bool PoserFits(const wSurface32& texture, const wGrid& grid) const;

private:
    std::shared_ptr<wPixel32[]> owner_;
};
