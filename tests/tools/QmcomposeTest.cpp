// The music generator of the bundled production, run as the build runs it (qmcompose OUT.xm),
// and its module played by two independent players: libxmp (the player's own) and openmpt123.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <xmp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../shell/ShellTestFiles.h"
#include "RunCommand.h"

namespace {

namespace fs = std::filesystem;

// The production ends at order 46, row 63; the song is 48 orders of 64 rows at 60 ms a row.
constexpr int kLastOrder = 46;
constexpr int kLastRow = 63;
constexpr double kSongSeconds = 48 * 64 * 0.06;

// Standard output and error together.
RunResult Compose(const fs::path& out) {
    return RunShell(Quote(QM_BINARY_DIR "/qmcompose") + " " + Quote(out.string()) + " 2>&1");
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// What libxmp makes of the module when it plays it once through at 8 kHz mono.
struct Playback {
    int orders = 0;
    int channels = 0;
    int totalTimeMs = 0;       // libxmp's own estimate of the song's length
    int lastPosRow = -1;       // furthest order x 64 + row reached before the song loops
    int lastRowTimeMs = -1;    // when order 46 row 63 starts
    int playedMs = 0;          // time of the last frame before the loop
    int clipped = 0;           // samples at full scale
    std::vector<double> orderRms;  // RMS of each order, relative to full scale
};

Playback PlayWithLibxmp(const fs::path& file) {
    Playback pb;
    xmp_context ctx = xmp_create_context();
    if (xmp_load_module(ctx, const_cast<char*>(file.c_str())) != 0) {
        xmp_free_context(ctx);
        ADD_FAILURE() << "libxmp cannot load " << file;
        return pb;
    }
    xmp_module_info mi;
    xmp_get_module_info(ctx, &mi);
    pb.orders = mi.mod->len;
    pb.channels = mi.mod->chn;
    std::vector<double> sum, count;
    if (xmp_start_player(ctx, 8000, XMP_FORMAT_MONO) == 0) {
        xmp_frame_info fi;
        for (int frames = 0; frames < 100000; ++frames) {
            if (xmp_play_frame(ctx) != 0) break;
            xmp_get_frame_info(ctx, &fi);
            if (fi.loop_count > 0) break;
            pb.totalTimeMs = fi.total_time;
            pb.playedMs = fi.time;
            const int posRow = fi.pos * 64 + fi.row;
            if (posRow > pb.lastPosRow) pb.lastPosRow = posRow;
            if (fi.pos == kLastOrder && fi.row == kLastRow && pb.lastRowTimeMs < 0) pb.lastRowTimeMs = fi.time;
            if (static_cast<size_t>(fi.pos) >= sum.size()) {
                sum.resize(fi.pos + 1, 0.0);
                count.resize(fi.pos + 1, 0.0);
            }
            const auto* s = static_cast<const std::int16_t*>(fi.buffer);
            for (int i = 0; i < fi.buffer_size / 2; ++i) {
                sum[fi.pos] += double(s[i]) * s[i];
                count[fi.pos] += 1;
                if (s[i] >= 32767 || s[i] <= -32768) ++pb.clipped;
            }
        }
        xmp_end_player(ctx);
    }
    for (size_t i = 0; i < sum.size(); ++i) {
        pb.orderRms.push_back(count[i] ? std::sqrt(sum[i] / count[i]) / 32768.0 : 0.0);
    }
    xmp_release_module(ctx);
    xmp_free_context(ctx);
    return pb;
}

std::uint32_t Le32(const Bytes& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

// Seconds of sound in a WAV file, from its fmt and data chunks; -1 when it is not one.
double WavSeconds(const Bytes& b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return -1;
    std::uint32_t byteRate = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = Le32(b, at + 4);
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && at + 20 <= b.size()) byteRate = Le32(b, at + 16);
        if (std::memcmp(b.data() + at, "data", 4) == 0) return byteRate ? double(size) / byteRate : -1;
        at += 8 + size + (size & 1);
    }
    return -1;
}

class Qmcompose : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new ScratchDir;
        const RunResult r = Compose(dir_->path() / "song.xm");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        playback_ = new Playback(PlayWithLibxmp(dir_->path() / "song.xm"));
    }
    static void TearDownTestSuite() {
        delete playback_;
        delete dir_;
        playback_ = nullptr;
        dir_ = nullptr;
    }
    static fs::path Song() { return dir_->path() / "song.xm"; }

    static ScratchDir* dir_;
    static Playback* playback_;
};

ScratchDir* Qmcompose::dir_ = nullptr;
Playback* Qmcompose::playback_ = nullptr;

TEST_F(Qmcompose, SameBytesEveryRunAndAnExtendedModule) {
    const RunResult again = Compose(dir_->path() / "again.xm");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const Bytes first = ReadBytes(Song());
    EXPECT_EQ(first, ReadBytes(dir_->path() / "again.xm"));
    ASSERT_GT(first.size(), 80u);
    EXPECT_EQ(std::string(first.begin(), first.begin() + 17), "Extended Module: ");
    auto le16 = [&](size_t at) { return first[at] | (first[at + 1] << 8); };
    EXPECT_EQ(le16(58), 0x0104);  // version
    EXPECT_EQ(le16(64), 48);      // orders
    EXPECT_EQ(le16(74), 1);       // linear frequencies
    EXPECT_EQ(le16(76), 3);       // speed: 3 ticks a row ...
    EXPECT_EQ(le16(78), 125);     // ... at tempo 125, 60 ms a row
    // The module is written beside its name and renamed into place: no temporary is left.
    EXPECT_FALSE(fs::exists(dir_->path() / "song.xm.part"));
    EXPECT_FALSE(fs::exists(dir_->path() / "again.xm.part"));
}

TEST_F(Qmcompose, UsageWithoutAnOutputName) {
    EXPECT_EQ(RunShell(Quote(QM_BINARY_DIR "/qmcompose") + " 2>&1").exitCode, 2);
}

TEST_F(Qmcompose, LibxmpPlaysToTheProductionsEnd) {
    const Playback& pb = *playback_;
    EXPECT_GE(pb.orders, kLastOrder + 1);
    EXPECT_GE(pb.channels, 4);
    // Every order is a full 64-row pattern: the last row of the production is reached, on time.
    EXPECT_GE(pb.lastPosRow, kLastOrder * 64 + kLastRow);
    EXPECT_NEAR(pb.lastRowTimeMs / 1000.0, (kLastOrder * 64 + kLastRow) * 0.06, 0.1);
    EXPECT_NEAR(pb.totalTimeMs / 1000.0, kSongSeconds, 1.0);
    EXPECT_GE(pb.totalTimeMs, 170000);
    EXPECT_LE(pb.totalTimeMs, 200000);
    EXPECT_NEAR(pb.playedMs / 1000.0, kSongSeconds, 1.0);
}

TEST_F(Qmcompose, SoundsThroughoutWithoutClipping) {
    const Playback& pb = *playback_;
    ASSERT_GE(pb.orderRms.size(), size_t(kLastOrder + 1));
    // Music in every order up to the end (the quietest is the fade-in), the main parts well
    // above it, and the fade down to near silence after the production's end.
    for (int o = 0; o <= kLastOrder; ++o) EXPECT_GT(pb.orderRms[o], 0.01) << "order " << o;
    EXPECT_GT(*std::max_element(pb.orderRms.begin(), pb.orderRms.end()), 0.08);
    EXPECT_LT(pb.orderRms.back(), pb.orderRms[kLastOrder]);
    EXPECT_EQ(pb.clipped, 0);
}

TEST_F(Qmcompose, OpenmptRendersTheSameLengthWithoutWarnings) {
    const RunResult version = RunShell("openmpt123 --version 2>&1");
    ASSERT_EQ(version.exitCode, 0) << "openmpt123 is missing: install it (scripts/deps.sh installs the package "
                                      "openmpt123); it is the second player the module is checked with";
    const fs::path copy = dir_->path() / "render.xm";
    fs::copy_file(Song(), copy);
    const RunResult r = RunShell("cd " + Quote(dir_->path().string()) +
                                 " && openmpt123 --render --force --no-progress --samplerate 8000 render.xm 2>&1");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string out = Lower(r.output);
    EXPECT_EQ(out.find("warning"), std::string::npos) << r.output;
    EXPECT_EQ(out.find("error"), std::string::npos) << r.output;
    const double seconds = WavSeconds(ReadBytes(dir_->path() / "render.xm.wav"));
    EXPECT_NEAR(seconds, kSongSeconds, 1.5);
    EXPECT_NEAR(seconds, playback_->totalTimeMs / 1000.0, 1.5);
}

}  // namespace
