#pragma once
// One tracker module played by libxmp, one tick at a time: each tick comes with its audio
// (signed 16-bit stereo, interleaved) and its place in the song (order, row, tick within the
// row, ticks per row), exactly as the player computed them.

#include <cstdint>
#include <string>

#include "platform/HeardPosition.h"

namespace platform {

struct RenderedTick {
    const std::int16_t* samples = nullptr;  // frames * 2 values, valid until the next call
    std::int32_t frames = 0;                // stereo sample frames
    std::int32_t order = 0;
    std::int32_t row = 0;
    std::int32_t tick = 0;
    std::int32_t speed = 0;
};

class ModulePlayer {
public:
    ModulePlayer();
    ~ModulePlayer();
    ModulePlayer(const ModulePlayer&) = delete;
    ModulePlayer& operator=(const ModulePlayer&) = delete;

    // Loads a module file from the disk. False with a reason in why when it cannot.
    bool Load(const std::string& path, std::string& why);
    // Starts playing at order 0, row 0, rendering at sampleRate Hz.
    bool Start(int sampleRate, std::string& why);
    // Stops and frees the module; safe at any time.
    void Release();

    bool Playing() const { return playing_; }
    // True once the song has played its last row (it is not looped).
    bool Ended() const { return ended_; }
    int OrderCount() const { return orderCount_; }

    // Renders the next tick. False once the song has ended (nothing rendered).
    bool RenderTick(RenderedTick& out);
    // The next tick will be (order, row 0). False, and nothing changes, when the order is
    // outside the song.
    bool JumpToOrder(int order);

private:
    void* context_;  // xmp_context
    bool loaded_ = false;
    bool playing_ = false;
    bool ended_ = false;
    int orderCount_ = 0;
    int loopCount_ = 0;
    int currentOrder_ = 0;  // order of the last tick rendered
};

// Renders the player's next tick and stamps it in heard as starting at output sample start.
// At the song's end it marks the end there instead and returns false.
bool RenderStampedTick(ModulePlayer& player, HeardPosition& heard, std::int64_t start, RenderedTick& tick);

}  // namespace platform
