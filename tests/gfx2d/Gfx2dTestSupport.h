/*
 * Gives the 2D tests shared fixtures: gtest printing of pixels, paths to stored test images, TGA
 * files built in memory, and solid fills. Tests such as FontTest use FillSolid to build glyphs
 * whose colours are known by hand.
 */
#pragma once
// Helpers of the 2D tests: scratch files, picture fixtures and seeded random surfaces.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "gfx2d/Surface32.h"
#include "gfx2d/Surface8.h"
#include "TestFiles.h"
#include "TestPictures.h"

// gtest finds this overload, so a failed pixel comparison prints each channel as a number instead
// of as a raw character.
inline void PrintTo(const wPixel32& p, std::ostream* os) {
    *os << "(r " << int(p.r) << ", g " << int(p.g) << ", b " << int(p.b) << ", a " << int(p.a) << ")";
}

inline std::string ImagePath(const std::string& name) {
    return (std::filesystem::path(QM_TEST_DATA) / "images" / name).string();
}



// A TGA file: the 18-byte header, then the given pixel bytes.
inline Bytes TgaFile(int width, int height, int bits, const Bytes& pixelBytes) {
    Bytes f(18, 0);
    f[2] = 2;
    // Width and height are stored as 16-bit little-endian, so 300 becomes bytes 44 and 1; anything
    // above 65535 loses its high bits.
    f[12] = static_cast<unsigned char>(width & 255);
    f[13] = static_cast<unsigned char>(width >> 8);
    f[14] = static_cast<unsigned char>(height & 255);
    f[15] = static_cast<unsigned char>(height >> 8);
    f[16] = static_cast<unsigned char>(bits);
    f.insert(f.end(), pixelBytes.begin(), pixelBytes.end());
    return f;
}

// The surface is taken by const reference yet written through At, so At must give a writable pixel
// even on a const surface.
inline void FillSolid(const wSurface32& s, wPixel32 p) {
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) s.At(x, y) = p;
    }
}

inline uint32_t Word(const wSurface32& s, int x, int y) { return s.At(x, y).Word(); }
