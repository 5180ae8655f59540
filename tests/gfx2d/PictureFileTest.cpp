/*
 * Tests how wSurface32 loads and saves pictures. TGA and JPEG data comes from disk, from an
 * archive, or from memory, and the decoded pixels are compared with reference tables, a reference
 * PPM, or inputs built here. Helpers build those inputs: a greyscale JPEG compressed in memory
 * with libjpeg, a little-endian writer for archive directories, and a PPM reader for expected
 * output. Damaged inputs run through CatchFatal, which returns the fatal report so its text and
 * caption can be checked. Loaded pixels are expected with alpha 0.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>

// libjpeg's headers need size_t and FILE declared first.
#include <jpeglib.h>

#include "FatalCatcher.h"
#include "Gfx2dTestSupport.h"
#include "gfx2d/Surface32.h"
#include "shell/Archive.h"
#include "shell/FileBuf.h"

namespace {

using Rgb = std::array<int, 3>;

// Sizes are asserted first so the loops stay inside rows, and rows must be non-empty because
// rows[0] is read. Each expected pixel has alpha 0, so a loader that kept stored alpha fails here.
void ExpectRgb(const wSurface32& s, const std::vector<std::vector<Rgb>>& rows) {
    ASSERT_EQ(s.height, int(rows.size()));
    ASSERT_EQ(s.width, int(rows[0].size()));
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            const Rgb& e = rows[y][x];
            EXPECT_EQ(s.At(x, y), wPixel32(e[0], e[1], e[2], 0)) << "at " << x << "," << y;
        }
    }
}

// The 4 x 3 reference picture of the TGA files, top row first.
const std::vector<std::vector<Rgb>> kP43 = {
    {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}},
    {{0, 0, 0}, {128, 64, 32}, {1, 2, 3}, {250, 200, 150}},
    {{16, 32, 48}, {255, 255, 0}, {0, 255, 255}, {255, 0, 255}},
};

// Binary PPM (P6, maxval 255): width, height and r, g, b bytes.
struct Ppm {
    int width = 0, height = 0;
    Bytes rgb;
};
Ppm ReadPpm(const std::string& path) {
    const Bytes f = ReadBytes(path);
    Ppm p;
    int maxval = 0, consumed = 0;
    // %n stores how many characters the header took, and the +1 below skips the single whitespace
    // byte that separates maxval from the binary samples.
    std::sscanf(reinterpret_cast<const char*>(f.data()), "P6 %d %d %d%n", &p.width, &p.height, &maxval, &consumed);
    p.rgb.assign(f.begin() + consumed + 1, f.end());
    return p;
}

// A JPEG made with libjpeg's compressor (quality 95): a grey ramp, one component.
Bytes GreyJpeg(int width, int height) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    // jpeg_mem_dest lets libjpeg allocate the output buffer and fill out and outSize. The bytes
    // are copied into b before std::free releases that buffer.
    jpeg_mem_dest(&c, &out, &outSize);
    c.image_width = width;
    c.image_height = height;
    c.input_components = 1;
    c.in_color_space = JCS_GRAYSCALE;
    // jpeg_set_defaults reads in_color_space, so the colour space must be set before this call.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> row(width);
    for (int y = 0; y < height; ++y) {
        // The ramp runs from 0 in the first column to 255 in the last. For width 33, column 16
        // gives 16 * 255 / 32 = 127. Width must be at least 2, or this divides by zero.
        for (int x = 0; x < width; ++x) row[x] = static_cast<unsigned char>(x * 255 / (width - 1));
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    Bytes b(out, out + outSize);
    std::free(out);
    return b;
}

// Least significant byte first, so 1 is written as 01 00 00 00.
void PutLe32(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

}  // namespace

TEST(PictureFile, TgaReferenceFilesLoadToTheirPixels) {
    wSurface32 s;
    s.Load(ImagePath("p43_rgb24.tga").c_str());
    ExpectRgb(s, kP43);
    s.Load(ImagePath("p43_rgba32.tga").c_str());  // stored alpha bytes are dropped
    ExpectRgb(s, kP43);
    // The 16-bit file keeps five bits per channel, so every channel reads back as a multiple of 8,
    // and a full field of 31 reads as 248.
    s.Load(ImagePath("p43_rgb16.tga").c_str());
    ExpectRgb(s, {{{248, 0, 0}, {0, 248, 0}, {0, 0, 248}, {248, 248, 248}},
                  {{0, 0, 0}, {112, 48, 16}, {0, 0, 0}, {240, 192, 144}},
                  {{0, 16, 32}, {248, 248, 0}, {0, 248, 248}, {248, 0, 248}}});
}

TEST(PictureFile, TgaRowsAreStoredBottomFirstAndSixteenBitsExpand) {
    wSurface32 s;
    // 2 x 2, 24 bits: the first stored row is the bottom one.
    s.loadtga(TgaFile(2, 2, 24, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}).data(), 30, "t.tga");
    EXPECT_EQ(s.At(0, 1), wPixel32(3, 2, 1));
    EXPECT_EQ(s.At(1, 1), wPixel32(6, 5, 4));
    EXPECT_EQ(s.At(0, 0), wPixel32(9, 8, 7));
    // v = 31 + 256 * 124: r = 248, g = 0, b = 248; 15 bits decode the same way.
    for (int bits : {15, 16}) {
        const Bytes f = TgaFile(1, 1, bits, {31, 124});
        s.loadtga(f.data(), f.size(), "t.tga");
        EXPECT_EQ(s.At(0, 0), wPixel32(248, 0, 248, 0));
    }
}

TEST(PictureFile, JpegReferenceDecodesToTheExpectedPicture) {
    const Ppm expected = ReadPpm(ImagePath("jpeg_color64_420_q90.expected.ppm"));
    ASSERT_EQ(expected.width, 64);
    ASSERT_EQ(expected.rgb.size(), 64u * 64u * 3u);
    wSurface32 s;
    s.Load(ImagePath("jpeg_color64_420_q90.jpg").c_str());
    ASSERT_EQ(s.width, 64);
    ASSERT_EQ(s.height, 64);
    // libjpeg's defaults (accurate integer IDCT, fancy upsampling) give the same bytes.
    int worst = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const unsigned char* e = &expected.rgb[(y * 64 + x) * 3];
            const wPixel32 p = s.At(x, y);
            EXPECT_EQ(p.a, 0);
            // Keeping the largest channel difference means a failure reports how far off the
            // decoder is, not just where.
            worst = std::max({worst, std::abs(p.r - e[0]), std::abs(p.g - e[1]), std::abs(p.b - e[2])});
        }
    }
    EXPECT_EQ(worst, 0);
    // A single named pixel gives a readable value even if the PPM itself were wrong.
    EXPECT_EQ(s.At(44, 44), wPixel32(255, 252, 0));
}

TEST(PictureFile, GreyJpegDecodesToGreyRgb) {
    const Bytes jpg = GreyJpeg(33, 7);
    wSurface32 s;
    s.LoadJpg(jpg.data(), jpg.size(), "grey.jpg");
    ASSERT_EQ(s.width, 33);
    ASSERT_EQ(s.height, 7);
    for (int x = 0; x < 33; ++x) {
        const wPixel32 p = s.At(x, 3);
        EXPECT_EQ(p.r, p.g);
        EXPECT_EQ(p.g, p.b);
        // A tolerance of 6 allows for quality-95 loss. x * 255 / 32 repeats the ramp formula for
        // width 33.
        EXPECT_NEAR(p.r, x * 255 / 32, 6);
    }
}

TEST(PictureFile, JpegIsFoundInTheArchiveIgnoringCase) {
    ScratchDir dir;
    const Bytes jpg = ReadBytes(ImagePath("jpeg_color64_420_q90.jpg"));
    // Directory: one entry at offset 0 named "gfx\Pic.jpg"; the JPEG stored raw; the count.
    Bytes archive;
    PutLe32(archive, 0);
    for (char c : std::string("gfx\\Pic.jpg")) archive.push_back(static_cast<unsigned char>(c));
    archive.push_back(0);
    archive.insert(archive.end(), jpg.begin(), jpg.end());
    PutLe32(archive, 1);
    WriteBytes(dir / "data.dat", archive);
    OpenArchive((dir / "data.dat").c_str());
    wSurface32 s;
    // The request differs in case from the stored name, so the archive lookup must ignore case.
    s.Load("GFX\\pic.jpg");
    EXPECT_EQ(s.width, 64);
    // The pixel is read only after a successful load, so a failed load cannot index an empty
    // surface.
    if (s.width == 64) {
        EXPECT_EQ(s.At(0, 0), wPixel32(200, 40, 40));
    }
    // The archive gone after start-up: a JPEG entry cannot be read from anywhere else.
    std::filesystem::remove(dir / "data.dat");
    // CloseArchive runs only after this load, so the archive is still open and its file is
    // missing. Here the text is the message and the caption is the archive path, the reverse of
    // the format reports below.
    const wFatalReport r = CatchFatal([&] { s.Load("gfx\\pic.jpg"); });
    CloseArchive();
    EXPECT_EQ(r.text, "can't open datafile");
    EXPECT_EQ(r.caption, dir / "data.dat");
}

TEST(PictureFile, NamesChooseTheDecoderByTheirLastThreeLetters) {
    // "PIC.TGA" and "pic.Jpg" are rejected, so the suffix test is case-sensitive and only
    // lowercase tga and jpg pass. Names shorter than three letters are rejected too. The report
    // text is the name.
    for (const char* name : {"pic.png", "PIC.TGA", "pic.Jpg", "ga", ""}) {
        const wFatalReport r = CatchFatal([&] { wSurface32().Load(name); });
        EXPECT_EQ(r.text, name);
        EXPECT_EQ(r.caption, "File format not supported");
    }
    // A supported suffix on a missing file gives a different caption, which shows the suffix is
    // checked before the file is opened.
    for (const char* name : {"nowhere/missing.tga", "nowhere/missing.jpg"}) {
        const wFatalReport r = CatchFatal([&] { wSurface32().Load(name); });
        EXPECT_EQ(r.caption, "Fichier absent") << name;
    }
}

TEST(PictureFile, DamagedTgaIsAFatalErrorNamingTheFile) {
    const Bytes full = TgaFile(4, 3, 24, Bytes(36, 7));
    struct Case {
        const char* what;
        Bytes file;
    };
    // The huge case declares 65535 x 65535 pixels with 64 bytes of data, so the loader must
    // compare the size against the bytes present before it allocates.
    const Case cases[] = {
        {"no header", Bytes(full.begin(), full.begin() + 10)},
        {"one byte short", Bytes(full.begin(), full.end() - 1)},
        {"width 0", TgaFile(0, 3, 24, Bytes(36, 7))},
        {"height 0", TgaFile(4, 0, 24, {})},
        {"huge size, tiny file", TgaFile(65535, 65535, 32, Bytes(64, 1))},
        {"12 bits", TgaFile(4, 3, 12, Bytes(36, 7))},
        {"0 bits", TgaFile(4, 3, 0, Bytes(36, 7))},
    };
    for (const Case& c : cases) {
        wSurface32 s;
        const wFatalReport r = CatchFatal([&] { s.loadtga(c.file.data(), c.file.size(), "bad.tga"); });
        EXPECT_EQ(r.text, "bad.tga") << c.what;
        EXPECT_FALSE(r.caption.empty()) << c.what;
    }
}

// An 8-bit TGA raises no fatal error. It replaces the earlier 5 x 5 contents with an empty surface
// and null pixels, and Copy must accept that empty source.
TEST(PictureFile, EightBitTgaLeavesTheEmptySurface) {
    wSurface32 s(5, 5);
    const Bytes f = TgaFile(4, 3, 8, Bytes(12, 1));
    s.loadtga(f.data(), f.size(), "grey.tga");
    EXPECT_TRUE(s.Empty());
    EXPECT_EQ(s.pixels, nullptr);
    wSurface32 frame(8, 8);
    frame.Copy(s, 0, 0);  // blits tolerate it
}

TEST(PictureFile, DamagedJpegIsAFatalErrorNamingTheFile) {
    const Bytes jpg = ReadBytes(ImagePath("jpeg_color64_420_q90.jpg"));
    // A fixed seed makes the noise bytes the same on every run.
    std::mt19937 rng(7);
    Bytes noise(500);
    for (auto& b : noise) b = static_cast<unsigned char>(rng());
    Bytes huge = jpg;  // SOF0 height and width set to 60000 x 60000
    // FF C0 is the SOF0 marker. It is followed by a two-byte length and a precision byte, so
    // height sits at i+5..i+6 and width at i+7..i+8. The bound keeps i+8 inside the buffer.
    for (size_t i = 0; i + 9 < huge.size(); ++i) {
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            huge[i + 5] = huge[i + 7] = 0xEA;
            huge[i + 6] = huge[i + 8] = 0x60;
            break;
        }
    }
    struct C {
        const char* what;
        Bytes file;
    };
    const C cases[] = {
        {"truncated", Bytes(jpg.begin(), jpg.begin() + 400)},
        {"header only", Bytes(jpg.begin(), jpg.begin() + 20)},
        {"not a JPEG", noise},
        {"empty", {}},
        {"too large", huge},
    };
    for (const C& c : cases) {
        wSurface32 s;
        const wFatalReport r = CatchFatal([&] { s.LoadJpg(c.file.data(), c.file.size(), "bad.jpg"); });
        EXPECT_EQ(r.text, "bad.jpg") << c.what;
        EXPECT_FALSE(r.caption.empty()) << c.what;
        // Every failure must also leave the surface empty, not half-filled.
        EXPECT_TRUE(s.Empty()) << c.what;
    }
}

TEST(PictureFile, SavedTgaReloadsToTheSameColours) {
    ScratchDir dir;
    std::mt19937 rng(11);
    wSurface32 big(13, 9);
    FillRandom(big, rng);
    // Window's end corners are exclusive: 11 - 2 = 9 columns and 8 - 1 = 7 rows. The pitch of 13
    // checks that SaveTga steps by pitch but writes only the width.
    const wSurface32 window = wSurface32::Window(big, 2, 1, 11, 8);  // pitch 13, width 9
    const std::string name = dir / "grab0.tga";
    window.SaveTga(name.c_str());
    // An 18-byte header plus 3 bytes per pixel: no alpha is written.
    EXPECT_EQ(ReadBytes(name).size(), 18u + 9u * 7u * 3u);
    // No temporary file with the ".part" suffix may remain after a successful save.
    EXPECT_FALSE(std::filesystem::exists(name + ".part"));
    wSurface32 back;
    back.Load(name.c_str());
    ASSERT_EQ(back.width, 9);
    ASSERT_EQ(back.height, 7);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 9; ++x) {
            const wPixel32 p = window.At(x, y);
            EXPECT_EQ(back.At(x, y), wPixel32(p.r, p.g, p.b, 0));
        }
    }
}

TEST(PictureFile, SaveTgaIntoAMissingFolderIsAFatalError) {
    ScratchDir dir;
    const std::string name = dir / "no/such/folder/x.tga";
    wSurface32 s(2, 2);
    s.Clear(wPixel32(1, 2, 3));
    // The fatal message ends with the full path that could not be written.
    EXPECT_FATAL(s.SaveTga(name.c_str()), "sauvegarde du Fichier TGA impossible : " + name);
}
