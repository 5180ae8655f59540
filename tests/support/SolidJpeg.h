#pragma once
// A solid-coloured RGB JPEG made in memory with libjpeg, for tests that need picture files
// (font folders, archives of pictures). Programs that include this link libjpeg (through
// the gfx2d library).

#include <cstdio>
// libjpeg's headers need size_t and FILE declared first.
#include <jpeglib.h>

#include <cstdlib>
#include <vector>

#include "gfx2d/Pixel32.h"

// A w x h JPEG of one colour at quality 95.
inline std::vector<unsigned char> SolidJpeg(int w, int h, wPixel32 p) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&c, &out, &outSize);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    for (int x = 0; x < w; ++x) row[3 * x] = p.r, row[3 * x + 1] = p.g, row[3 * x + 2] = p.b;
    for (int y = 0; y < h; ++y) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::vector<unsigned char> bytes(out, out + outSize);
    std::free(out);
    return bytes;
}
