#pragma once
// Music without an audio device: the module is rendered in lockstep with the frames. Frame
// k hears sample k x 44100 / fps, so a run gives the same positions frame for frame on
// every machine. The rendered sound can be handed to a recording (a SoundSink).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/HeardPosition.h"
#include "platform/ModulePlayer.h"
#include "platform/Music.h"
#include "platform/SoundSink.h"

namespace platform {

class OfflineMusic final : public Music {
public:
    // recording null: none. A recording is completed by Free; it holds everything
    // rendered, and silence up to the current frame when the song ended before it.
    explicit OfflineMusic(int framesPerSecond = 60, std::unique_ptr<SoundSink> recording = nullptr);
    ~OfflineMusic() override;

    bool Init(std::string& why) override;
    bool Load(const std::string& path, std::string& why) override;
    bool Play(std::string& why) override;
    std::uint32_t PositionWord() override;
    void JumpToOrder(int order) override;
    void Free() override;
    void AdvanceFrame() override { ++frame_; }
    bool Playing() const override { return playing_; }
    int OrderCount() const override { return player_.OrderCount(); }

    void SetFrame(std::int64_t frame) { frame_ = frame; }
    std::int64_t Frame() const { return frame_; }
    // The output sample that frame k hears.
    std::int64_t FrameSample() const;

private:
    void RenderThrough(std::int64_t sample);
    void WriteBefore(std::int64_t sample);

    int fps_;
    std::unique_ptr<SoundSink> recording_;
    bool recordingOpen_ = false;
    ModulePlayer player_;
    HeardPosition heard_;
    bool playing_ = false;
    bool endMarked_ = false;
    std::int64_t frame_ = 0;
    std::int64_t renderedEnd_ = 0;  // samples rendered so far on the output timeline
    std::int64_t writtenEnd_ = 0;   // samples handed to the recording (or dropped when not recording)
    std::vector<std::int16_t> pending_;  // interleaved audio of [writtenEnd_, renderedEnd_)
};

}  // namespace platform
