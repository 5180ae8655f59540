#pragma once
// Writes 16-bit PCM WAV files. The data goes to a temporary file beside the target
// ("name.tmp"), which replaces the target only once the header is complete, so an interrupted
// run never leaves a half-written file under the real name.

#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();  // an unfinished file is abandoned: the temporary file is removed
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool Open(const std::string& path, int sampleRate, int channels, std::string& why);
    // Appends interleaved samples (count values, a multiple of the channel count).
    bool Write(const std::int16_t* samples, std::size_t count, std::string& why);
    // Completes the header, closes and renames the file into place.
    bool Finish(std::string& why);
    void Abandon();

    bool IsOpen() const { return file_ != nullptr; }
    std::uint64_t FramesWritten() const { return dataBytes_ / (2u * static_cast<unsigned>(channels_)); }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    std::string temp_;
    int sampleRate_ = 0;
    int channels_ = 0;
    std::uint64_t dataBytes_ = 0;
};

}  // namespace platform
