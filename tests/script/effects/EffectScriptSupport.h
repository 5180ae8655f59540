#pragma once
// Helpers of the effect object tests: pictures filled in the test, copies to draw the
// expected frame on, and a font folder of solid JPEG glyphs.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "SolidJpeg.h"
#include "gfx2d/Surface32.h"
#include "gfx2d/Surface8.h"

inline void PrintTo(const wPixel32& p, std::ostream* os) {
    *os << "(r " << int(p.r) << ", g " << int(p.g) << ", b " << int(p.b) << ", a " << int(p.a) << ")";
}

namespace effectscript {

inline void FillRandom(const wSurface32& s, uint32_t seed) {
    std::mt19937 rng(seed);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) s.At(x, y) = wPixel32::FromWord(static_cast<uint32_t>(rng()));
}

inline void FillRandom(wSurface8& s, uint32_t seed) {
    std::mt19937 rng(seed);
    for (int i = 0; i < s.width * s.height; ++i) s.pixels[i] = static_cast<unsigned char>(rng());
}

inline wSurface32 Clone(const wSurface32& s) {
    wSurface32 c(s.width, s.height);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) c.At(x, y) = s.At(x, y);
    return c;
}

// The first pixel where a and b differ, as text; "" when they are the same.
inline std::string FirstDifference(const wSurface32& a, const wSurface32& b) {
    if (a.width != b.width || a.height != b.height) return "sizes differ";
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!(a.At(x, y) == b.At(x, y))) return std::to_string(x) + "," + std::to_string(y);
    return "";
}

// A solid RGB JPEG of w x h at quality 95, written to path.
inline void WriteSolidJpeg(const std::filesystem::path& path, int w, int h, wPixel32 p) {
    const std::vector<unsigned char> bytes = SolidJpeg(w, h, p);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// A font folder: every glyph a solid white picture of 4 x 6; the letter glyphs "a" ... "z"
// 3 wide instead, so their place shows in the pen moves.
inline void WriteFontFolder(const std::filesystem::path& folder) {
    for (int i = 0; i < 36; ++i) {
        const std::string stem(1, static_cast<char>(i < 10 ? '0' + i : 'a' + i - 10));
        WriteSolidJpeg(folder / (stem + ".jpg"), i < 10 ? 4 : 3, 6, wPixel32(255, 255, 255));
    }
    for (const char* s : {"point", "2point", "slach", "anti_slach", "plus", "moins", "under", "mult"})
        WriteSolidJpeg(folder / (std::string(s) + ".jpg"), 2, 6, wPixel32(255, 255, 255));
}

}  // namespace effectscript
