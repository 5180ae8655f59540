/*
 * Records a run to a video file using two ffmpeg runs. Open starts an encoder that reads raw bgra
 * frames from a pipe and writes a picture-only file beside the target. WriteFrame enlarges each
 * frame by repeating pixels and streams it into the pipe. Finish closes the pipe, muxes a WAV file
 * in under a partial name, and renames the result onto the target. Abandon closes the pipe and
 * deletes the picture file; Open and the destructor both call it, so a new Open drops any
 * recording that was not finished.
 */
#include "platform/VideoRecorder.h"

#include <sys/wait.h>

#include <cstdlib>

namespace platform {

namespace {

// Single quotes for the shell, with embedded quotes escaped.
std::string Quote(const std::string& s) {
    // Wraps the text in single quotes and turns each embedded quote into '\'' so the shell ends
    // and reopens the quoting: it's becomes 'it'\''s'.
    std::string out = "'";
    for (char c : s) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

bool RunQuiet(const std::string& command) {
    // All output is discarded. The result is true only when std::system could run the shell (not
    // -1) and the command exited normally with status 0.
    const int status = std::system((command + " > /dev/null 2>&1").c_str());
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

VideoRecorder::~VideoRecorder() { Abandon(); }

bool VideoRecorder::FfmpegAvailable() { return RunQuiet("command -v ffmpeg"); }

bool VideoRecorder::Open(const std::string& path, int width, int height, int scale, int fps,
                         std::string& why) {
    Abandon();
    // The scale must lie in 1..8; a rejected call has already abandoned any earlier recording.
    if (width <= 0 || height <= 0 || scale < 1 || scale > 8 || fps <= 0) {
        why = "bad video size";
        return false;
    }
    path_ = path;
    picturePath_ = path + ".picture.mkv";
    width_ = width;
    height_ = height;
    scale_ = scale;
    row_.assign(static_cast<size_t>(width) * scale, 0u);
    // ffmpeg is told the scaled size, so its frame size matches what WriteFrame sends: 640x480 at
    // scale 2 is declared as 1280x960.
    const std::string command =
        "ffmpeg -loglevel error -y -f rawvideo -pixel_format bgra -video_size " +
        std::to_string(width * scale) + "x" + std::to_string(height * scale) + " -framerate " +
        std::to_string(fps) + " -i - -c:v libx264 -preset veryfast -crf 18 -pix_fmt yuv420p " +
        Quote(picturePath_);
    pipe_ = popen(command.c_str(), "w");
    if (!pipe_) {
        why = "cannot start ffmpeg";
        return false;
    }
    return true;
}

bool VideoRecorder::WriteFrame(const std::uint32_t* pixels, int pitch, std::string& why) {
    if (!pipe_) return false;
    for (int y = 0; y < height_; ++y) {
        // The pitch is counted in pixels, not bytes, because pixels is a uint32 pointer.
        const std::uint32_t* src = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width_; ++x) {
            // Each source pixel is repeated scale times across the row, and the whole row is then
            // written scale times for the vertical repeat, at 4 bytes per pixel.
            for (int k = 0; k < scale_; ++k) row_[x * scale_ + k] = src[x];
        }
        for (int k = 0; k < scale_; ++k) {
            if (std::fwrite(row_.data(), 4, row_.size(), pipe_) != row_.size()) {
                why = "ffmpeg stopped taking frames";
                return false;
            }
        }
    }
    return true;
}

bool VideoRecorder::Finish(const std::string& wavPath, std::string& why) {
    if (!pipe_) return false;
    // pclose waits for ffmpeg to exit, so the picture file is complete when the status is checked.
    const int status = pclose(pipe_);
    pipe_ = nullptr;
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        why = "ffmpeg failed to encode the frames";
        Abandon();
        return false;
    }
    // ffmpeg picks the container from the ending, so the partial file keeps the target's.
    const size_t dot = path_.find_last_of("./");
    const std::string ending = dot != std::string::npos && path_[dot] == '.' ? path_.substr(dot) : ".mp4";
    const std::string partial = path_ + ".partial" + ending;
    const bool muxed = RunQuiet("ffmpeg -loglevel error -y -i " + Quote(picturePath_) + " -i " +
                                Quote(wavPath) + " -c:v copy -c:a aac -b:a 192k " +
                                Quote(partial));
    // The picture-only file is deleted whether the mux succeeded or not.
    std::remove(picturePath_.c_str());
    if (!muxed || std::rename(partial.c_str(), path_.c_str()) != 0) {
        std::remove(partial.c_str());
        why = "ffmpeg failed to add the sound";
        return false;
    }
    return true;
}

void VideoRecorder::Abandon() {
    if (pipe_) {
        pclose(pipe_);
        pipe_ = nullptr;
    }
    // The picture file is removed whenever a path has been set, even when the pipe was already
    // closed.
    if (!picturePath_.empty()) std::remove(picturePath_.c_str());
}

}  // namespace platform
