#pragma once
#include <cstdint>

// One pixel: four bytes in memory order b, g, r, a. Read as a little-endian 32-bit word it
// is a << 24 | r << 16 | g << 8 | b (SDL's ARGB8888). Blends treat the four bytes as
// independent lanes, so a takes part in every blend like a colour. Colour constructors and
// picture loaders leave a = 0.
struct wPixel32 {
    uint8_t b, g, r, a;

    wPixel32() = default;  // bytes unset, as new[] of pixels leaves them
    constexpr wPixel32(int r_, int g_, int b_)
        : b(static_cast<uint8_t>(b_)), g(static_cast<uint8_t>(g_)), r(static_cast<uint8_t>(r_)), a(0) {}
    constexpr wPixel32(int r_, int g_, int b_, int a_)
        : b(static_cast<uint8_t>(b_)), g(static_cast<uint8_t>(g_)), r(static_cast<uint8_t>(r_)),
          a(static_cast<uint8_t>(a_)) {}

    constexpr uint32_t Word() const {
        return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
    }
    static constexpr wPixel32 FromWord(uint32_t w) {
        return wPixel32(int(w >> 16 & 255), int(w >> 8 & 255), int(w & 255), int(w >> 24));
    }
    friend constexpr bool operator==(const wPixel32& x, const wPixel32& y) {
        return x.b == y.b && x.g == y.g && x.r == y.r && x.a == y.a;
    }
};
static_assert(sizeof(wPixel32) == 4);
