#pragma once
// Where the offline music hands the sound it renders (interleaved 16-bit samples), for a
// recording. Writing the file is not the platform's business: the driver gives the music a
// sink that does it.

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class SoundSink {
public:
    // A recording not finished is abandoned: nothing is left behind.
    virtual ~SoundSink() = default;
    virtual bool Open(int sampleRate, int channels, std::string& why) = 0;
    // Appends interleaved samples (count values, a multiple of the channel count).
    virtual bool Write(const std::int16_t* samples, std::size_t count, std::string& why) = 0;
    // Completes the recording.
    virtual bool Finish(std::string& why) = 0;
};

}  // namespace platform
