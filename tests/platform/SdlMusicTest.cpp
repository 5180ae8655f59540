// The real music backend, on SDL's dummy audio driver (it consumes the sound in real time
// without a device) and with no usable driver at all (the silent wall-clock fallback).

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "TestFiles.h"
#include "TestModules.h"
#include "platform/Music.h"

using namespace platform;

namespace {

// Polls the position until pred holds or five seconds have passed; checks on the way that
// the position never goes backwards.
template <class Pred>
std::uint32_t WaitFor(Music& music, Pred pred) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::uint32_t last = music.PositionWord();
    while (!pred(last) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const std::uint32_t now = music.PositionWord();
        const auto key = [](std::uint32_t w) { return (PositionOrder(w) << 16) | PositionScaledRow(w); };
        EXPECT_GE(key(now), key(last)) << "the heard position went backwards";
        last = now;
    }
    return last;
}

void PlayAndJump(const char* driver, bool exact) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    // A folder of its own: the tests of this file may run at the same time in two processes.
    const ScratchDir dir("qm_sdlmusic");
    const std::string path = testmod::Save(modwriter::MakeTestModule(4, 2, 250), dir / "sdlmusic.mod");
    auto music = CreateSdlMusic();
    std::string why;
    ASSERT_TRUE(music->Init(why)) << why;
    EXPECT_FALSE(music->Load("no_such.mod", why));
    ASSERT_TRUE(music->Load(path, why)) << why;
    EXPECT_EQ(music->PositionWord(), 0u);
    ASSERT_TRUE(music->Play(why)) << why;
    EXPECT_TRUE(music->Playing());
    EXPECT_EQ(music->OrderCount(), 4);
    // Speed 2 at 250 BPM: 100 rows a second.
    const std::uint32_t moved = WaitFor(*music, [](std::uint32_t w) { return PositionRow(w) >= 3; });
    EXPECT_GE(PositionRow(moved), 3) << "the music does not advance";
    EXPECT_EQ(PositionOrder(moved), 0);
    music->JumpToOrder(2);
    EXPECT_EQ(PositionOrder(music->PositionWord()), 2);
    const std::uint32_t later = WaitFor(*music, [](std::uint32_t w) { return PositionRow(w) >= 3; });
    EXPECT_EQ(PositionOrder(later), 2);
    music->JumpToOrder(70);  // outside the song: ignored
    EXPECT_EQ(PositionOrder(music->PositionWord()), 2);
    // Jumps in quick succession while the audio thread renders: each is seen at once.
    // With a device the target (order, row 0) holds until its sound is heard, which takes
    // at least a device buffer (1024 samples, 23 ms) after the jump: a jump and a reading
    // taken less than 5 ms apart must give exactly the target. The silent clock moves on
    // with the wall clock, so there only the order is certain. A pattern lasts 640 ms (64
    // rows at 100 a second): within half a second the order has not moved on, whatever the
    // load of the machine.
    int exactReadings = 0;
    for (int i = 0; i < 200; ++i) {
        const auto before = std::chrono::steady_clock::now();
        music->JumpToOrder(i % 4);
        const std::uint32_t w = music->PositionWord();
        const auto took = std::chrono::steady_clock::now() - before;
        if (took < std::chrono::milliseconds(500)) {
            ASSERT_EQ(PositionOrder(w), i % 4) << "jump " << i;
        }
        if (exact && took < std::chrono::milliseconds(5)) {
            ASSERT_EQ(w, MakePositionWord(i % 4, 0, 0)) << "jump " << i;
            ++exactReadings;
        }
        if (i % 20 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A jump and a reading take microseconds: of 200 pairs, some were checked exactly.
    if (exact) {
        EXPECT_GT(exactReadings, 0);
    }
    music->Free();
    music->Free();
    EXPECT_FALSE(music->Playing());
    EXPECT_EQ(music->PositionWord(), 0u);
}

}  // namespace

TEST(SdlMusic, PlaysThroughTheDummyAudioDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    PlayAndJump("dummy", true);
}

TEST(SdlMusic, RunsSilentlyOnTheClockWithoutADevice) { PlayAndJump("no_such_audio_driver", false); }
