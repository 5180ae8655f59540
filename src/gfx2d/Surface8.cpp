/*
 * Manages byte surfaces whose bytes are owned by a unique pointer. resize is the only place bytes
 * are made. A move hands the owner over and leaves the source empty. Load and loadtga read a
 * 32-bit picture and reduce each pixel to one grey byte through GreyFrom.
 */
#include "gfx2d/Surface8.h"

#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "gfx2d/Surface32.h"
#include "shell/Error.h"

namespace {

// One grey byte per pixel: (r + g + b) * 0.333333, truncated toward zero.
void GreyFrom(wSurface8& dst, const wSurface32& src) {
    // Resizing first means an empty picture also leaves dst empty.
    dst.resize(src.width, src.height);
    if (dst.Empty()) return;
    for (int y = 0; y < src.height; ++y) {
        const wPixel32* s = src.Row(y);
        unsigned char* d = dst.Row(y);
        for (int x = 0; x < src.width; ++x) {
            // For example, r, g, b = 10, 20, 30 gives 60 * 0.333333 = 19.99998, stored as 19.
            d[x] = static_cast<unsigned char>((s[x].r + s[x].g + s[x].b) * 0.333333);
        }
    }
}

}  // namespace

wSurface8::wSurface8(int w, int h) { resize(w, h); }

wSurface8::wSurface8(const char* name) { Load(name); }

wSurface8::wSurface8(wSurface8&& other) noexcept
    : width(other.width), height(other.height), pixels(other.pixels), owner_(std::move(other.owner_)) {
    // The moved-from surface reads as Empty and no longer names the bytes now owned here.
    other.width = other.height = 0;
    other.pixels = nullptr;
}

wSurface8& wSurface8::operator=(wSurface8&& other) noexcept {
    // Without this check, a self-move would end by zeroing this same object's fields.
    if (this != &other) {
        owner_ = std::move(other.owner_);
        width = other.width;
        height = other.height;
        pixels = other.pixels;
        other.width = other.height = 0;
        other.pixels = nullptr;
    }
    return *this;
}

void wSurface8::resize(int w, int h) {
    // The old bytes go before the new ones are made. pixels is cleared so a failed allocation
    // leaves no stale pointer.
    owner_.reset();
    pixels = nullptr;
    width = w;
    height = h;
    if (w <= 0 || h <= 0) {
        width = height = 0;
        return;
    }
    owner_.reset(new (std::nothrow) unsigned char[static_cast<size_t>(w) * static_cast<size_t>(h)]);
    if (!owner_) {
        width = height = 0;
        Error("allocation impossible : image 8 bits de " + std::to_string(w) + " x " +
              std::to_string(h) + " pixels");
    }
    pixels = owner_.get();
}

void wSurface8::setcolor(unsigned char value) {
    if (Empty()) return;
    // Rows have no padding, so one memset covers the whole picture.
    std::memset(pixels, value, static_cast<size_t>(width) * static_cast<size_t>(height));
}

void wSurface8::CopyFrom(const wSurface8& other) {
    if (Empty() || this == &other) return;
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Byte counts are compared, not shapes: a 4 x 6 source can fill a 3 x 8 destination, since
    // both hold 24 bytes.
    if (!other.pixels || static_cast<size_t>(other.width) * static_cast<size_t>(other.height) < n) {
        Error("copie de surface 8 bits : la source (" + std::to_string(other.width) + " x " +
              std::to_string(other.height) + ") est plus petite que la destination (" +
              std::to_string(width) + " x " + std::to_string(height) + ")");
    }
    std::memcpy(pixels, other.pixels, n);
}

void wSurface8::Load(const char* name) {
    wSurface32 picture;
    picture.Load(name);
    GreyFrom(*this, picture);
}

void wSurface8::loadtga(const char* name) {
    wSurface32 picture;
    picture.loadtga(name);
    GreyFrom(*this, picture);
}
