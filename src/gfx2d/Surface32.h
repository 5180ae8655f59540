#pragma once
#include <cstddef>
#include <memory>

#include "gfx2d/Pixel32.h"

class wFileBuf;
class wGrid;
class wSurface8;
class wTransparence;

// A picture of 32-bit pixels: width, height, pitch (in pixels) and the address of pixel
// (0, 0); pixel (x, y) is pixels[y * pitch + x] and row 0 is the top row. Every loop walks
// rows by pitch, never by width.
//
// Ownership: a surface is a value, and copies and windows name the same pixels. The pixel
// array is held by a shared owner that travels with every copy and window, so an array
// lives exactly as long as some surface still names it: nothing leaks, nothing is freed
// twice, and a window stays valid after the surface it was cut from is gone or has been
// given a new array. Surfaces wrapping memory they do not own (the display's buffer) have
// no owner. Giving a surface a new array (Allocate, the loaders) drops only this value's
// share of the old one.
//
// Blits: the surface a blit is called on is the destination. A source placed at (x, y)
// covers [x, x + w) x [y, y + h); only its intersection with [0, width) x [0, height) is
// drawn, destination (X, Y) taking source (X - x, Y - y). Byte lanes: every blend treats
// the four bytes of a pixel as independent unsigned lanes, the fourth included.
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
    // Gives the surface a new owned array of width x height pixels, contents unset. A
    // failed allocation is a fatal error.
    void Allocate(int width, int height);
    // Drops this value's share of its pixels: the empty surface.
    void MakeEmpty();

    void Clear(wPixel32 colour);
    void PutPixel(int x, int y, wPixel32 colour);

    wPixel32* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * pitch; }
    wPixel32& At(int x, int y) const { return Row(y)[x]; }
    bool Empty() const { return width <= 0 || height <= 0 || !pixels; }

    // --- Picture files (PictureFile.cpp) ---------------------------------------------
    // By the last three characters of the name, exactly: "tga" or "jpg"; anything else
    // is the fatal error (name, "File format not supported").
    void Load(const char* name);
    // A whole TGA file (uncompressed, 15/16/24/32 bits, bottom row first, pixels at
    // offset 18). name only labels error reports. An 8-bit TGA leaves the empty surface.
    void loadtga(wFileBuf buf, const char* name = "TGA");
    void loadtga(const char* name);
    void loadtga(const unsigned char* data, size_t size, const char* name);
    // A JPEG from the data archive (raw entry) or else from the disk.
    void LoadJpg(const char* name);
    // A JPEG held in memory; name only labels error reports.
    void LoadJpg(const unsigned char* data, size_t size, const char* name);
    // Writes a 24-bit TGA on the disk through wAtomicFile (beside, synced, renamed over name).
    void SaveTga(const char* name) const;

    // --- Placement blits (Blit.cpp) ----------------------------------------------------
    void Copy(const wSurface32& src, int x, int y);
    // Source pixels equal to key in all 32 bits leave the destination.
    void Copy(const wSurface32& src, wPixel32 key, int x, int y);
    // min(255, d + s)
    void CopyAdds(const wSurface32& src, int x, int y);
    // (d * s) >> 8
    void prod(const wSurface32& src, int x, int y);
    // (s * L + d * (255 - L)) >> 8, weights from t.level[L] and t.level[255 - L]
    void CopyTransparence(const wSurface32& src, const wTransparence& t, unsigned char level,
                          int x, int y);
    // min(255, d + ((s * L) >> 8))
    void CopyTransparenceAdss(const wSurface32& src, const wTransparence& t,
                              unsigned char level, int x, int y);
    // Mix with L = lut byte at the same source position; lut must be src's size.
    void CopyTransparenceFromSurface8(const wSurface32& src, const wSurface8& lut,
                                      const wTransparence& t, int x, int y);
    // Copies the source pixels whose lut byte >= level; lut must be src's size.
    void CopySpriteFromSurface8(const wSurface32& src, const wSurface8& lut,
                                const wTransparence& t, unsigned char level, int x, int y);
    // Source bytes 65..89 write first, 21..29 write second, others leave the destination.
    void Limite(const wSurface8& src, int x, int y, wPixel32 first, wPixel32 second);
    // CopyTransparenceAdss at level 128 of src1, src2 or src3 as counter mod 3 is 0, 1, 2.
    void CopyTransparenceCycle3(const wTransparence& t, const wSurface32& src1,
                                const wSurface32& src2, const wSurface32& src3,
                                unsigned char counter, int x, int y);

    // --- Drawing (Draw.cpp) -------------------------------------------------------------
    // Clipped line; the first endpoint is not written, the last one is.
    void DrawLine(int x1, int y1, int x2, int y2, wPixel32 colour);
    // Outline and filled rectangle, corners clamped into the surface, both inclusive.
    void Cadre(int x1, int y1, int x2, int y2, wPixel32 colour);
    void Rectangle(int x1, int y1, int x2, int y2, wPixel32 colour);
    // Saturating add over rows y1..y2 inclusive and columns x1..x2 - 1.
    void RectangleAdds(int x1, int y1, int x2, int y2, wPixel32 colour);
    // Disc by horizontal spans, added with saturation; spans crossing an edge are skipped.
    void DrawCircleAdds(float x, float y, float r, wPixel32 colour);
    // Source scaled by (sx, sy) and centred on (x, y); r, g, b added with saturation, the
    // destination's fourth byte kept. Source stepping is 2.14 fixed point.
    void DrawSpriteAdds(const wSurface32& src, float sx, float sy, int x, int y);
    // The same with each source byte weighed by level / 255.0 first.
    void DrawSpriteAdds(const wSurface32& src, const wTransparence& t, unsigned char level,
                        float sx, float sy, int x, int y);
    // The same placement and stepping, copying all four bytes of the source pixel.
    void CopyScaled(const wSurface32& src, float sx, float sy, int x, int y);

    // --- Filters (Blur.cpp) -------------------------------------------------------------
    // Horizontal box blur of radius nbpt of src placed at (x, y), written over the source
    // area widened by nbpt columns on the left and nbpt + 1 on the right; outside the
    // source row the border colour's r, g, b are summed. Result a = 0.
    void blurh(const wSurface32& src, int x, int y, int nbpt, wPixel32 border);
    // The blurred pixel mixed with the destination at level.
    void BlurHTransparence(const wSurface32& src, const wTransparence& t, unsigned char level,
                           int x, int y, int nbpt, wPixel32 border);
    // d = min(255, d + mix), mix being BlurHTransparence's value.
    void BlurHTransparenceAdds(const wSurface32& src, const wTransparence& t,
                               unsigned char level, int x, int y, int nbpt, wPixel32 border);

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
