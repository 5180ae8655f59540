#pragma once
// Records frames to a video file with ffmpeg: the frames are piped to an ffmpeg process
// as raw pixels while the run goes on; at the end the recorded sound (a WAV file) is muxed
// in. Both start at time 0 and the sound lasts exactly as many samples as the frames, so
// picture and sound stay in sync to the frame.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

class VideoRecorder {
public:
    ~VideoRecorder();

    // Whether ffmpeg can be run.
    static bool FfmpegAvailable();

    // Starts ffmpeg for frames of width x height pixels, each pixel repeated scale x scale
    // times. False with a reason.
    bool Open(const std::string& path, int width, int height, int scale, int fps, std::string& why);
    // One frame: height rows of width pixels (b, g, r, a bytes), pitch in pixels.
    bool WriteFrame(const std::uint32_t* pixels, int pitch, std::string& why);
    // Ends the picture stream and muxes the sound in; the video appears under its name only
    // when everything succeeded.
    bool Finish(const std::string& wavPath, std::string& why);
    // Stops without leaving a file (also after a fatal error).
    void Abandon();

    bool IsOpen() const { return pipe_ != nullptr; }
    // The intermediate picture-only file, kept beside the target until Finish.

private:
    std::FILE* pipe_ = nullptr;
    std::string path_;
    std::string picturePath_;
    int width_ = 0;
    int height_ = 0;
    int scale_ = 1;
    std::vector<std::uint32_t> row_;  // one scaled row
};

}  // namespace platform
