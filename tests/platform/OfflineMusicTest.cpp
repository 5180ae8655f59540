#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "TestModules.h"
#include "platform/Failure.h"
#include "platform/OfflineMusic.h"
#include "platform/PositionWord.h"

using namespace platform;

namespace {

// The word libxmp's own timeline gives for a sample.
std::uint32_t ReferenceWord(const std::vector<testmod::RefTick>& ticks, std::int64_t sample, int orders) {
    for (const auto& t : ticks) {
        if (sample >= t.start && sample < t.start + t.length) {
            return MakePositionWord(t.order, t.row, RowTwentieths(t.tick, sample - t.start, t.length, t.speed));
        }
    }
    return MakePositionWord(orders, 0, 0);  // after the end
}

// A recording kept in memory; finished says whether Free completed it. The samples
// outlive the music that owns the sink.
struct MemoryRecording {
    std::vector<std::int16_t> samples;
    bool finished = false;
};

class MemorySink final : public SoundSink {
public:
    explicit MemorySink(MemoryRecording& r) : r_(r) {}
    bool Open(int rate, int channels, std::string&) override { return rate == kMusicSampleRate && channels == 2; }
    bool Write(const std::int16_t* s, std::size_t n, std::string&) override {
        r_.samples.insert(r_.samples.end(), s, s + n);
        return true;
    }
    bool Finish(std::string&) override { return r_.finished = true; }

private:
    MemoryRecording& r_;
};

void Start(OfflineMusic& music, const std::string& path) {
    std::string why;
    ASSERT_TRUE(music.Init(why));
    ASSERT_TRUE(music.Load(path, why)) << why;
    ASSERT_TRUE(music.Play(why)) << why;
}

}  // namespace

TEST(OfflineMusic, ConstantTempoPositionsFrameByFrame) {
    // Speed 6 at 125 BPM: 882 samples a tick, 6 ticks a row. At 50 frames a second frame k
    // hears sample 882k: tick k exactly.
    const std::string path = testmod::Save(modwriter::MakeTestModule(2, 6, 125), "offline_const.mod");
    OfflineMusic music(50);
    Start(music, path);
    EXPECT_EQ(music.OrderCount(), 2);
    for (int k = 0; k < 2 * 64 * 6; ++k) {
        const int row = k / 6 % 64, order = k / (6 * 64), tick = k % 6;
        ASSERT_EQ(music.PositionWord(), MakePositionWord(order, row, tick * 20 / 6)) << "frame " << k;
        music.AdvanceFrame();
    }
    // Past the end of the song: (order count, row 0), and it stays there.
    EXPECT_EQ(music.PositionWord(), MakePositionWord(2, 0, 0));
    music.AdvanceFrame();
    EXPECT_EQ(music.PositionWord(), MakePositionWord(2, 0, 0));
    music.Free();
    EXPECT_FALSE(music.Playing());
    EXPECT_EQ(music.PositionWord(), 0u);
}

TEST(OfflineMusic, FollowsLibxmpsTimelineWithTempoChangesAndDelays) {
    modwriter::Module m = modwriter::MakeTestModule(3, 5, 137);  // 804.9 samples a tick
    m.patterns[1].At(4, 3) = {0, 0, modwriter::kFxExtended, 0xE3};    // row 4 lasts 4 times longer
    m.patterns[1].At(20, 2) = {0, 0, modwriter::kFxSpeed, 0xB0};      // tempo 176
    m.patterns[2].At(1, 2) = {0, 0, modwriter::kFxSpeed, 3};          // speed 3
    m.patterns[2].At(30, 3) = {0, 0, modwriter::kFxPatternBreak, 0};  // order 2 ends at row 30
    const std::string path = testmod::Save(m, "offline_timeline.mod");
    const std::vector<testmod::RefTick> ticks = testmod::Timeline(path);
    ASSERT_FALSE(ticks.empty());
    const std::int64_t songEnd = ticks.back().start + ticks.back().length;

    for (int fps : {60, 50, 24}) {
        OfflineMusic music(fps);
        Start(music, path);
        bool sawClamp = false;
        for (std::int64_t k = 0; k * 44100 / fps < songEnd + 44100; ++k) {
            const std::int64_t sample = k * 44100 / fps;
            ASSERT_EQ(music.FrameSample(), sample);
            const std::uint32_t word = music.PositionWord();
            ASSERT_EQ(word, ReferenceWord(ticks, sample, 3)) << "fps " << fps << " frame " << k;
            sawClamp |= PositionOrder(word) == 1 && PositionRow(word) == 4 && PositionTwentieths(word) == 19;
            music.AdvanceFrame();
        }
        EXPECT_TRUE(sawClamp) << "the delayed row holds at 19 twentieths";
    }
}

TEST(OfflineMusic, JumpGoesOnFromRowZeroOfTheOrder) {
    const std::string path = testmod::Save(modwriter::MakeTestModule(4, 6, 125), "offline_jump.mod");
    OfflineMusic music(50);
    Start(music, path);
    music.SetFrame(100);  // order 0, row 16, tick 4
    EXPECT_EQ(music.PositionWord(), MakePositionWord(0, 16, 13));
    music.JumpToOrder(2);
    EXPECT_EQ(music.PositionWord(), MakePositionWord(2, 0, 0));  // seen in the same frame
    music.AdvanceFrame();
    EXPECT_EQ(music.PositionWord(), MakePositionWord(2, 0, 3));
    music.SetFrame(107);  // 7 ticks after the jump
    EXPECT_EQ(music.PositionWord(), MakePositionWord(2, 1, 3));
    // The order being played starts again from row 0.
    music.JumpToOrder(2);
    EXPECT_EQ(music.PositionWord(), MakePositionWord(2, 0, 0));
    music.AdvanceFrame();
    EXPECT_EQ(music.PositionWord(), MakePositionWord(2, 0, 3));
    // Backwards, and orders outside the song are ignored.
    music.JumpToOrder(0);
    EXPECT_EQ(music.PositionWord(), MakePositionWord(0, 0, 0));
    music.AdvanceFrame();
    music.JumpToOrder(4);
    music.JumpToOrder(65535);
    music.JumpToOrder(-1);
    EXPECT_EQ(music.PositionWord(), MakePositionWord(0, 0, 3));
}

TEST(OfflineMusic, JumpAfterTheEndPlaysAgain) {
    const std::string path = testmod::Save(modwriter::MakeTestModule(1, 1, 125), "offline_end.mod");
    OfflineMusic music(50);
    Start(music, path);
    music.SetFrame(64 + 10);  // one tick a row: the song is 64 frames long
    EXPECT_EQ(music.PositionWord(), MakePositionWord(1, 0, 0));
    music.JumpToOrder(0);
    EXPECT_EQ(music.PositionWord(), MakePositionWord(0, 0, 0));
    music.AdvanceFrame();
    EXPECT_EQ(music.PositionWord(), MakePositionWord(0, 1, 0));
}

TEST(OfflineMusic, RecordsTheHeardAudio) {
    const std::string path = testmod::Save(modwriter::MakeTestModule(2, 6, 125), "offline_wav.mod");
    auto run = [&](bool jump) {
        MemoryRecording r;
        OfflineMusic music(50, std::make_unique<MemorySink>(r));
        Start(music, path);
        for (int k = 0; k < 120; ++k) {
            music.PositionWord();
            if (jump && k == 30) music.JumpToOrder(1);
            music.AdvanceFrame();
        }
        EXPECT_FALSE(r.finished);
        music.Free();
        EXPECT_TRUE(r.finished);
        return r.samples;
    };
    const std::vector<std::int16_t> a = run(false);
    EXPECT_EQ(a, run(false)) << "the recording is deterministic";
    // 119 frames of 882 samples were heard, plus the tick rendered for the last frame.
    EXPECT_EQ(a.size(), 120u * 882u * 2u);
    // With a jump at frame 30, the audio rendered ahead is dropped: the recording is no longer.
    const std::vector<std::int16_t> c = run(true);
    EXPECT_EQ(c.size(), a.size());
    EXPECT_TRUE(std::equal(a.begin(), a.begin() + 30 * 882 * 2, c.begin()));
}

TEST(OfflineMusic, RecordingLastsAsLongAsTheFramesShown) {
    // One order at speed 1: 64 ticks of 882 samples, then the song ends.
    const std::string path = testmod::Save(modwriter::MakeTestModule(1, 1, 125), "offline_wavend.mod");
    MemoryRecording r;
    OfflineMusic music(50, std::make_unique<MemorySink>(r));
    Start(music, path);
    for (int k = 0; k <= 100; ++k) {
        music.PositionWord();
        if (k < 100) music.AdvanceFrame();
    }
    music.Free();
    const std::vector<std::int16_t>& a = r.samples;
    ASSERT_EQ(a.size(), 100u * 882u * 2u);
    // The end is silence.
    EXPECT_TRUE(std::all_of(a.end() - 36 * 882 * 2, a.end(), [](std::int16_t v) { return v == 0; }));
    EXPECT_FALSE(std::all_of(a.begin(), a.begin() + 64 * 882 * 2, [](std::int16_t v) { return v == 0; }));
}

TEST(OfflineMusic, LoadFailuresSayWhy) {
    OfflineMusic music;
    std::string why;
    EXPECT_FALSE(music.Load("no_such_module.mod", why));
    EXPECT_FALSE(why.empty());
    {
        std::ofstream f("offline_garbage.mod", std::ios::binary);
        f << std::string(3000, 'x');
    }
    why.clear();
    EXPECT_FALSE(music.Load("offline_garbage.mod", why));
    EXPECT_FALSE(why.empty());
    why.clear();
    EXPECT_FALSE(music.Play(why));
    EXPECT_EQ(music.PositionWord(), 0u);
    music.Free();
    music.Free();
}

namespace {
struct Failed {
    std::string text;
};
[[noreturn]] void ThrowFailure(const std::string& text) { throw Failed{text}; }
}  // namespace

TEST(PlatformFailure, GoesThroughTheInstalledHandler) {
    const platform::FailureHandler previous = platform::SetFailureHandler(&ThrowFailure);
    try {
        platform::Fail("cannot write x.wav.tmp");
        ADD_FAILURE() << "Fail returned";
    } catch (const Failed& f) {
        EXPECT_EQ(f.text, "cannot write x.wav.tmp");
    }
    EXPECT_EQ(platform::SetFailureHandler(previous), &ThrowFailure);
}
