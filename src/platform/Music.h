#pragma once
// The music: one tracker module played from the disk, and the position word of what is
// being heard. Two backends: SdlMusic (libxmp through an SDL audio device, or a silent
// wall clock when no device opens) and OfflineMusic (rendered in lockstep with the frames,
// deterministic, optionally recorded to a WAV file).
//
// Call order: Init, Load, Play, then PositionWord / JumpToOrder each frame, Free at the end.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/PositionWord.h"

namespace platform {

inline constexpr int kMusicSampleRate = 44100;

class Music {
public:
    virtual ~Music() = default;

    // Prepares the sound output. False with a reason when there is no way to play.
    virtual bool Init(std::string& why) = 0;
    // Loads the module file (from the disk). False with a reason.
    virtual bool Load(const std::string& path, std::string& why) = 0;
    // Starts the module at order 0, row 0. False with a reason.
    virtual bool Play(std::string& why) = 0;

    // The position word of the music heard now: order in the low 16 bits, row x 20 plus the
    // twentieths of the row in the high 16 bits. 0 before Play; (order count, row 0) once the
    // song has been heard to its end.
    virtual std::uint32_t PositionWord() = 0;
    // Goes on from (order, row 0). An order outside the song is ignored.
    virtual void JumpToOrder(int order) = 0;
    // Stops, frees the module and closes the output. Safe at any time and more than once:
    // it is also the fatal-error release step.
    virtual void Free() = 0;

    // The offline clock moves to the next frame; the real backend ignores it. The main loop
    // calls it once per frame.
    virtual void AdvanceFrame() {}

    // Output latency beyond the device buffer, for outputs that hold more sound than they
    // say; the real backend subtracts it when working out what is heard.
    virtual void SetExtraLatencyMs(int ms) {}

    virtual bool Playing() const = 0;
    virtual int OrderCount() const = 0;
};

struct SdlMusicOptions {
    // Added to the device buffer when working out what is heard (the output's own latency).
    int extraLatencyMs = 0;
    // Sample frames per device request.
    int deviceSamples = 1024;
};

std::unique_ptr<Music> CreateSdlMusic(const SdlMusicOptions& options = {});

}  // namespace platform
