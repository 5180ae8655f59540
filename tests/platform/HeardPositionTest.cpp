#include <gtest/gtest.h>

#include "platform/HeardPosition.h"
#include "platform/PositionWord.h"

using namespace platform;

namespace {

constexpr std::int64_t kMs = 1000000;  // nanoseconds
constexpr int kTick = 882;            // 125 BPM at 44100 Hz
constexpr int kSpeed = 6;

// A renderer in miniature: constant-speed ticks from (order, row) on.
struct FakeSong {
    HeardPosition& heard;
    std::int64_t end = 0;
    int order = 0, row = 0, tick = 0;

    void Render(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            heard.AddTick({end, kTick, order, row, tick, kSpeed});
            end += kTick;
            if (++tick == kSpeed) {
                tick = 0;
                if (++row == 64) {
                    row = 0;
                    ++order;
                }
            }
        }
    }
};

}  // namespace

TEST(HeardPosition, NothingHeardReadsOrderZeroRowZero) {
    HeardPosition h;
    EXPECT_EQ(h.WordNow(0), 0u);
    FakeSong song{h};
    song.Render(20);
    EXPECT_EQ(h.WordNow(5 * kMs), 0u);  // no device request yet
    h.SetDeviceBuffer(4096);
    h.OnDeviceRequest(10 * kMs, 0, 1024);  // the first samples are not out yet
    EXPECT_EQ(h.HeardSample(10 * kMs), -1);
    EXPECT_EQ(h.WordNow(10 * kMs), 0u);
}

TEST(HeardPosition, MapsTimeToTheSampleLeavingTheDevice) {
    HeardPosition h(44100);
    FakeSong song{h};
    song.Render(200);
    h.SetDeviceBuffer(1024);
    // At t = 1 s the device asks for samples 44100.. ; sample 44100 - 1024 is leaving now.
    h.OnDeviceRequest(1000 * kMs, 44100, 1024);
    EXPECT_EQ(h.HeardSample(1000 * kMs), 44100 - 1024);
    // 10 ms later 441 more samples have been played.
    EXPECT_EQ(h.HeardSample(1010 * kMs), 44100 - 1024 + 441);
    // The extra latency is subtracted.
    h.SetExtraLatency(441);
    h.OnDeviceRequest(1100 * kMs, 44100 + 4410, 1024);
    EXPECT_EQ(h.HeardSample(1100 * kMs), 44100 + 4410 - 1024 - 441);
    // Sample 47045 is tick 53 (53 * 882 = 46746), row 8 tick 5, 299 samples in.
    EXPECT_EQ(h.WordAt(47045), MakePositionWord(0, 8, RowTwentieths(5, 299, kTick, kSpeed)));
    EXPECT_EQ(h.WordNow(1100 * kMs), h.WordAt(44100 + 4410 - 1024 - 441));
}

TEST(HeardPosition, NeverGoesBackwards) {
    HeardPosition h(44100);
    FakeSong song{h};
    song.Render(200);
    h.SetDeviceBuffer(1024);
    h.OnDeviceRequest(1000 * kMs, 10000, 1024);
    const std::int64_t late = h.HeardSample(1020 * kMs);  // 882 samples on
    EXPECT_EQ(late, 10000 - 1024 + 882);
    // A request that arrives early (jitter) would put the heard sample earlier: held.
    h.OnDeviceRequest(1021 * kMs, 10500, 1024);
    EXPECT_EQ(h.HeardSample(1021 * kMs), late);
    // A clock read out of order is held too.
    EXPECT_EQ(h.HeardSample(900 * kMs), late);
    // Once the device is past it, it moves again.
    EXPECT_EQ(h.HeardSample(1041 * kMs), 10500 - 1024 + 882);
}

TEST(HeardPosition, WaitsForALateRequestInsteadOfRunningAhead) {
    HeardPosition h(44100);
    FakeSong song{h};
    song.Render(50);
    h.SetDeviceBuffer(1024);
    h.OnDeviceRequest(0, 2048, 1024);
    // One request covers 1024 samples (23 ms); a second later nothing more has been asked.
    EXPECT_EQ(h.HeardSample(1000 * kMs), 2048 - 1024 + 1024);
}

TEST(HeardPosition, JumpReadsAsTheTargetUntilTheNewAudioIsHeard) {
    HeardPosition h(44100);
    FakeSong song{h};
    song.Render(10);  // samples 0..8819 rendered and handed over
    h.SetDeviceBuffer(2048);
    h.OnDeviceRequest(100 * kMs, 8820, 1024);
    const std::uint32_t before = h.WordNow(100 * kMs);
    EXPECT_EQ(before, h.WordAt(8820 - 2048));
    // Jump to order 5 with the new audio starting at 8820.
    h.Jump(5, 8820);
    song.order = 5;
    song.row = song.tick = 0;
    song.Render(10);
    EXPECT_EQ(h.WordNow(100 * kMs), MakePositionWord(5, 0, 0));
    EXPECT_EQ(h.WordNow(110 * kMs), MakePositionWord(5, 0, 0));
    // 2048 + 441 samples later the new audio has been playing for 441 samples.
    h.OnDeviceRequest(150 * kMs, 8820 + 2048 + 441, 1024);
    EXPECT_EQ(h.WordNow(150 * kMs), MakePositionWord(5, 0, RowTwentieths(0, 441, kTick, kSpeed)));
}

TEST(HeardPosition, JumpDropsStampsRenderedAhead) {
    HeardPosition h(44100);
    FakeSong song{h};
    song.Render(10);  // up to 8820
    h.Jump(2, 4410);  // the audio after 4410 was never heard
    EXPECT_EQ(h.StampCount(), 5);
    song.end = 4410;
    song.order = 2;
    song.row = song.tick = 0;
    song.Render(3);
    EXPECT_EQ(h.WordAt(4409), MakePositionWord(2, 0, 0));  // before the jump point: the target
    EXPECT_EQ(h.WordAt(4410 + kTick), MakePositionWord(2, 0, RowTwentieths(1, 0, kTick, kSpeed)));
}

TEST(HeardPosition, EndOfSongReadsPastTheLastOrder) {
    HeardPosition h(44100);
    FakeSong song{h};
    song.Render(6 * 64);  // one order
    h.MarkEnd(song.end, 1);
    EXPECT_EQ(h.WordAt(song.end - 1), MakePositionWord(0, 63, 19));
    EXPECT_EQ(h.WordAt(song.end), MakePositionWord(1, 0, 0));
    EXPECT_EQ(h.WordAt(song.end + 100000), MakePositionWord(1, 0, 0));
}

TEST(HeardPosition, RingKeepsTheNewestTicks) {
    HeardPosition h(44100);
    FakeSong song{h};
    song.Render(HeardPosition::kCapacity + 100);
    EXPECT_EQ(h.StampCount(), HeardPosition::kCapacity);
    // The newest tick is still exact; a sample older than the ring reads as its oldest tick.
    const std::int64_t last = song.end - kTick;
    const int n = HeardPosition::kCapacity + 99;
    EXPECT_EQ(h.WordAt(last), MakePositionWord(n / (6 * 64), (n / 6) % 64, RowTwentieths(n % 6, 0, kTick, kSpeed)));
    EXPECT_EQ(h.WordAt(0), h.WordAt(100 * kTick));
}

TEST(HeardPosition, ResetForgetsEverything) {
    HeardPosition h(44100);
    FakeSong song{h};
    song.Render(100);
    h.OnDeviceRequest(0, 44100, 1024);
    h.Jump(3, 44100);
    h.Reset();
    EXPECT_EQ(h.StampCount(), 0);
    EXPECT_EQ(h.HeardSample(10 * kMs), -1);
    EXPECT_EQ(h.WordNow(10 * kMs), 0u);
}
