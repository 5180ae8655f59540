#pragma once
// Writes 16-bit PCM WAV files through wAtomicFile: the target is replaced only once the
// header is complete and the data is on the disk, so an interrupted run never leaves a
// half-written file under the real name.

#include <cstdint>
#include <string>

#include "platform/SoundSink.h"
#include "shell/AtomicFile.h"

class wWavWriter final : public platform::SoundSink {
public:
    explicit wWavWriter(std::string path) : path_(std::move(path)) {}

    bool Open(int sampleRate, int channels, std::string& why) override;
    bool Write(const std::int16_t* samples, std::size_t count, std::string& why) override;
    // Completes the header and moves the file into place.
    bool Finish(std::string& why) override;

    bool IsOpen() const { return file_.IsOpen(); }
    std::uint64_t FramesWritten() const { return dataBytes_ / (2u * static_cast<unsigned>(channels_)); }

private:
    std::string path_;
    wAtomicFile file_;
    int sampleRate_ = 0;
    int channels_ = 0;
    std::uint64_t dataBytes_ = 0;
};
