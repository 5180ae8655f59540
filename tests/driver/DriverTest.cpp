#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverTestSupport.h"
#include "TestFiles.h"
#include "shell/Input.h"
#include "driver/DD.h"
#include "driver/Editor.h"
#include "driver/Music.h"

namespace {

std::uint32_t Word(int order, int high) { return static_cast<std::uint32_t>(high) << 16 | order; }

TEST(MusicPosition, DecodesThePositionWord) {
    struct Case {
        std::uint32_t word;
        int order, row, twentieths;
        float position;
    } cases[] = {
        {Word(3, 250), 3, 12, 10, 204.5f},
        {Word(46, 1260), 46, 63, 0, 3007.0f},
        {Word(0, 0), 0, 0, 0, 0.0f},
        {Word(0, 19), 0, 0, 19, 0.95f},
    };
    for (const Case& c : cases) {
        const wMusicPosition p = DecodePositionWord(c.word);
        EXPECT_EQ(p.order, c.order);
        EXPECT_EQ(p.row, c.row);
        EXPECT_EQ(p.twentieths, c.twentieths);
        EXPECT_FLOAT_EQ(p.position, c.position);
    }
}

TEST(MusicPosition, ReadsMinusOneWhenNotPlaying) {
    wMusic m;
    EXPECT_EQ(m.Read(), -1.0f);
}

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input() = wInputState();
        Display().Init(512, 384, 32);
    }
    void TearDown() override {
        Display().Kill();
        Input() = wInputState();
    }
    void Frame(wEditor& e) {
        e.Run(Input().Messages);
        Input().ClearMessages();
    }
    DriverBackends backends;
};

TEST_F(EditorTest, PositionJumpsGoToRowZeroOfTheNeighbouringOrder) {
    wEditor e;
    backends.music->word = Word(3, 250);
    Input().Messages[NEXT_POS] = true;
    Frame(e);
    ASSERT_EQ(backends.music->jumps.size(), 1u);
    EXPECT_EQ(backends.music->jumps[0], 4);
    EXPECT_FLOAT_EQ(e.posrow, 256.0f);

    // posrow / 64 - 1 is truncated toward zero: within order 0 that is order 0, and only
    // at position 0 itself the masked order -1.
    backends.music->word = Word(0, 100);
    Input().Messages[PREV_POS] = true;
    Frame(e);
    EXPECT_EQ(backends.music->jumps.back(), 0);
    backends.music->word = Word(0, 0);
    Input().Messages[PREV_POS] = true;
    Frame(e);
    EXPECT_EQ(backends.music->jumps.back(), 65535);

    Frame(e);  // flags are seen by exactly one frame
    EXPECT_EQ(backends.music->jumps.size(), 3u);
}

TEST_F(EditorTest, TheFrameAfterPosition3007EndsTheProduction) {
    wEditor e;
    backends.music->word = Word(46, 1259);
    Frame(e);
    EXPECT_FALSE(Input().quit);
    backends.music->word = Word(46, 1260);
    Frame(e);
    EXPECT_FALSE(Input().quit);
    EXPECT_FLOAT_EQ(e.posrow, 3007.0f);
    Frame(e);
    EXPECT_TRUE(Input().quit);
}

// A picture as an uncompressed 24-bit TGA file holds it: the 18-byte header (type 2,
// width and height little-endian at 12 and 14, 24 bits a pixel at 16), then the rows from
// the bottom up, each pixel blue, green, red. Returns the pixels top-down; empty when the
// file is not such a picture of width x height.
std::vector<wPixel32> ReadTga24(const std::string& path, int width, int height) {
    const Bytes b = ReadBytes(path);
    const size_t size = 18 + static_cast<size_t>(width) * height * 3;
    if (b.size() != size || b[2] != 2 || (b[12] | b[13] << 8) != width || (b[14] | b[15] << 8) != height ||
        b[16] != 24) {
        return {};
    }
    std::vector<wPixel32> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = &b[18 + static_cast<size_t>(height - 1 - y) * width * 3];
        for (int x = 0; x < width; ++x) {
            pixels[static_cast<size_t>(y) * width + x] = wPixel32(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
        }
    }
    return pixels;
}

// Each F1 saves the frame as it was drawn into the next numbered file, shot0.tga, shot1.tga,
// in the output folder.
TEST_F(EditorTest, F1SavesNumberedScreenshots) {
    const ScratchDir dir("qm_shots");
    wEditor e;
    e.outputDir = dir.path().string();
    ASSERT_EQ(e.frame.width, 512);
    ASSERT_EQ(e.frame.height, 256);
    // Two pictures no two of whose pixels are alike in a row or a column, so that a row or
    // a column out of place or a channel swapped shows.
    const auto pattern = [](int shot, int x, int y) {
        return wPixel32(static_cast<unsigned char>(x), static_cast<unsigned char>(y),
                        static_cast<unsigned char>(x / 2 + 3 * y + 100 * shot));
    };
    for (int shot = 0; shot < 2; ++shot) {
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 512; ++x) e.frame.At(x, y) = pattern(shot, x, y);
        Input().grab = true;
        Frame(e);
        EXPECT_FALSE(Input().grab);
    }
    EXPECT_EQ(e.ScreenshotCount(), 2);
    for (int shot = 0; shot < 2; ++shot) {
        const std::string name = dir / ("shot" + std::to_string(shot) + ".tga");
        const std::vector<wPixel32> pixels = ReadTga24(name, 512, 256);
        ASSERT_EQ(pixels.size(), 512u * 256u) << name << " is no 512 x 256 picture";
        int wrong = 0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 512; ++x) wrong += !(pixels[static_cast<size_t>(y) * 512 + x] == pattern(shot, x, y));
        EXPECT_EQ(wrong, 0) << name;
    }
}

TEST_F(EditorTest, DestructionStopsTheMusicAndClosesTheDisplay) {
    { wEditor e; }
    EXPECT_TRUE(backends.music->freed);
    EXPECT_FALSE(Music().playing);
    EXPECT_FALSE(Display().IsOpen());
}

}  // namespace
