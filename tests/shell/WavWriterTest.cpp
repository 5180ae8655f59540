/*
 * Tests wWavWriter. Samples go to the target path with ".part" appended until Finish renames that
 * file to the target, and the resulting 44-byte PCM header is checked field by field. A writer
 * destroyed without Finish leaves neither file behind, and a failing call returns false with its
 * reason in why. ReadFile, Le32 and Exists read the results back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "shell/WavWriter.h"

namespace {

std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::uint32_t Le32(const std::vector<unsigned char>& b, size_t at) {
    // The top byte is cast before the 24-bit shift, so a high bit cannot reach the sign of an int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

bool Exists(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

}  // namespace

TEST(WavWriter, WritesAPcmFileBesideThenRenames) {
    const std::string path = "wav_basic.wav";
    // A file left over from an earlier run is removed, so the Exists checks mean something.
    std::remove(path.c_str());
    wWavWriter w(path);
    std::string why;
    ASSERT_TRUE(w.Open(44100, 2, why)) << why;
    const std::int16_t samples[] = {1, -1, 0x1234, -32768, 32767, 0};
    ASSERT_TRUE(w.Write(samples, 6, why));
    EXPECT_FALSE(Exists(path));
    EXPECT_TRUE(Exists(path + ".part"));
    // Six samples over 2 channels make 3 frames.
    EXPECT_EQ(w.FramesWritten(), 3u);
    ASSERT_TRUE(w.Finish(why)) << why;
    EXPECT_FALSE(Exists(path + ".part"));

    const auto b = ReadFile(path);
    // The file is a 44-byte header followed by 12 data bytes, six 16-bit samples.
    ASSERT_EQ(b.size(), 44u + 12u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The RIFF size counts everything after its first 8 bytes: 36 header bytes plus the data.
    EXPECT_EQ(Le32(b, 4), 36u + 12u);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Le32(b, 16), 16u);
    EXPECT_EQ(b[20] | (b[21] << 8), 1);  // PCM
    EXPECT_EQ(b[22] | (b[23] << 8), 2);
    EXPECT_EQ(Le32(b, 24), 44100u);
    // The byte rate is the sample rate times a block of 4, that is 2 channels of 2 bytes each.
    EXPECT_EQ(Le32(b, 28), 44100u * 4u);
    EXPECT_EQ(b[32] | (b[33] << 8), 4);
    EXPECT_EQ(b[34] | (b[35] << 8), 16);
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(Le32(b, 40), 12u);
    // Samples are stored little-endian, so -1 becomes FF FF and -32768 becomes 00 80.
    const unsigned char data[] = {1, 0, 0xFF, 0xFF, 0x34, 0x12, 0x00, 0x80, 0xFF, 0x7F, 0, 0};
    EXPECT_TRUE(std::equal(std::begin(data), std::end(data), b.begin() + 44));
    std::remove(path.c_str());
}

TEST(WavWriter, AnUnfinishedFileLeavesNothingBehind) {
    const std::string path = "wav_abandoned.wav";
    {
        wWavWriter w(path);
        std::string why;
        ASSERT_TRUE(w.Open(22050, 1, why));
        const std::int16_t s[2] = {5, 6};
        ASSERT_TRUE(w.Write(s, 2, why));
    }
    EXPECT_FALSE(Exists(path));
    EXPECT_FALSE(Exists(path + ".part"));
}

TEST(WavWriter, FailuresSayWhy) {
    wWavWriter w("no_such_dir/x.wav");
    std::string why;
    EXPECT_FALSE(w.Open(44100, 2, why));
    // The message names the .part path along with the system's error text.
    EXPECT_EQ(why, "cannot write no_such_dir/x.wav.part: No such file or directory");
    wWavWriter bad("bad.wav");
    // A sample rate of 0 makes Open fail.
    EXPECT_FALSE(bad.Open(0, 2, why));
    const std::int16_t s = 0;
    // w never opened, so Write and Finish both fail.
    EXPECT_FALSE(w.Write(&s, 1, why));
    EXPECT_FALSE(w.Finish(why));
}
