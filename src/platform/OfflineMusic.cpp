#include "platform/OfflineMusic.h"

#include <algorithm>
#include <utility>

#include "platform/Failure.h"

namespace platform {

OfflineMusic::OfflineMusic(int framesPerSecond, std::unique_ptr<SoundSink> recording)
    : fps_(framesPerSecond > 0 ? framesPerSecond : 60), recording_(std::move(recording)), heard_(kMusicSampleRate) {}

// A recording not completed by Free is abandoned by the sink's destructor.
OfflineMusic::~OfflineMusic() = default;

bool OfflineMusic::Init(std::string&) { return true; }

bool OfflineMusic::Load(const std::string& path, std::string& why) {
    playing_ = false;
    return player_.Load(path, why);
}

bool OfflineMusic::Play(std::string& why) {
    if (!player_.Start(kMusicSampleRate, why)) return false;
    if (recording_) {
        if (!recording_->Open(kMusicSampleRate, 2, why)) return false;
        recordingOpen_ = true;
    }
    heard_.Reset();
    frame_ = 0;
    renderedEnd_ = writtenEnd_ = 0;
    pending_.clear();
    endMarked_ = false;
    playing_ = true;
    return true;
}

std::int64_t OfflineMusic::FrameSample() const { return frame_ * kMusicSampleRate / fps_; }

// Renders ticks until the one holding `sample` exists (or the song has ended).
void OfflineMusic::RenderThrough(std::int64_t sample) {
    while (renderedEnd_ <= sample && !endMarked_) {
        RenderedTick t;
        if (!RenderStampedTick(player_, heard_, renderedEnd_, t)) {
            endMarked_ = true;
            break;
        }
        if (recordingOpen_) pending_.insert(pending_.end(), t.samples, t.samples + 2 * t.frames);
        renderedEnd_ += t.frames;
    }
}

// Hands the audio before `sample` to the recording; only the tick being heard stays pending.
void OfflineMusic::WriteBefore(std::int64_t sample) {
    if (sample <= writtenEnd_) return;
    const std::int64_t frames = std::min(sample, renderedEnd_) - writtenEnd_;
    if (frames <= 0) return;
    if (recordingOpen_) {
        std::string why;
        if (!recording_->Write(pending_.data(), static_cast<size_t>(2 * frames), why)) Fail(why);
        pending_.erase(pending_.begin(), pending_.begin() + 2 * frames);
    }
    writtenEnd_ += frames;
}

std::uint32_t OfflineMusic::PositionWord() {
    if (!playing_) return 0;
    const std::int64_t sample = FrameSample();
    RenderThrough(sample);
    WriteBefore(sample);
    return heard_.WordAt(sample);
}

void OfflineMusic::JumpToOrder(int order) {
    if (!playing_ || order < 0 || order >= player_.OrderCount()) return;
    const std::int64_t sample = FrameSample();
    RenderThrough(sample);
    WriteBefore(sample);
    if (!player_.JumpToOrder(order)) return;
    // The audio rendered ahead of this frame is never heard: the new order starts here.
    const std::int64_t cut = std::max(sample, writtenEnd_);
    if (renderedEnd_ != cut) {
        // Drops what was rendered ahead, or fills with silence the time after the song's end.
        if (recordingOpen_) pending_.resize(static_cast<size_t>(2 * (cut - writtenEnd_)), 0);
        renderedEnd_ = cut;
    }
    endMarked_ = false;
    heard_.Jump(order, renderedEnd_);
}

void OfflineMusic::Free() {
    if (recordingOpen_) {
        recordingOpen_ = false;
        // The recording lasts at least as long as the frames shown: silence after the song.
        const std::int64_t last = FrameSample();
        if (renderedEnd_ < last) {
            pending_.resize(pending_.size() + static_cast<size_t>(2 * (last - renderedEnd_)), 0);
            renderedEnd_ = last;
        }
        std::string why;
        const bool ok = recording_->Write(pending_.data(), pending_.size(), why) && recording_->Finish(why);
        pending_.clear();
        if (!ok) {
            playing_ = false;
            player_.Release();
            Fail(why);
        }
    }
    playing_ = false;
    player_.Release();
}

}  // namespace platform
