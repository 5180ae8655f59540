// The real music backend: libxmp renders tick by tick inside the SDL audio callback and
// stamps each tick; the main thread asks, under the audio lock, which tick is being heard.
// When no audio device can be opened, the module is rendered silently against the wall
// clock instead, so positions still advance in real time.

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/HeardPosition.h"
#include "platform/ModulePlayer.h"
#include "platform/Music.h"
#include "platform/OfflineMusic.h"
#include "platform/QuietStandardError.h"

namespace platform {
namespace {

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class SdlMusic final : public Music {
public:
    explicit SdlMusic(const SdlMusicOptions& options) : options_(options), heard_(kMusicSampleRate) {}
    ~SdlMusic() override { Free(); }

    bool Init(std::string& why) override;
    bool Load(const std::string& path, std::string& why) override;
    bool Play(std::string& why) override;
    std::uint32_t PositionWord() override;
    void JumpToOrder(int order) override;
    void Free() override;
    void SetExtraLatencyMs(int ms) override;
    bool Playing() const override { return playing_; }
    int OrderCount() const override;

private:
    static void Callback(void* self, Uint8* stream, int len);
    // Starts SDL audio and opens the default device; false when there is none.
    bool OpenDevice();
    void Fill(std::int16_t* out, int frames);
    void SetSilentFrame();
    void StopCallbackUse();

    SdlMusicOptions options_;
    bool audioUp_ = false;
    SDL_AudioDeviceID device_ = 0;
    bool playing_ = false;

    // Device mode: touched by the callback, and by the main thread only under the audio lock.
    ModulePlayer player_;
    HeardPosition heard_;
    std::int64_t written_ = 0;  // samples handed to the device so far
    const std::int16_t* rest_ = nullptr;  // remainder of the current tick
    int restFrames_ = 0;
    bool endMarked_ = false;

    // Silent mode: no device.
    std::unique_ptr<OfflineMusic> silent_;
    std::int64_t silentStartNs_ = 0;
};

bool SdlMusic::OpenDevice() {
    if (!audioUp_ && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) audioUp_ = true;
    if (!audioUp_) return false;
    SDL_AudioSpec want{}, have{};
    want.freq = kMusicSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(options_.deviceSamples > 0 ? options_.deviceSamples : 1024);
    want.callback = &SdlMusic::Callback;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the device wants, so the callback always
    // sees 44100 Hz 16-bit stereo.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) return false;
    heard_.SetDeviceBuffer(have.samples);
    heard_.SetExtraLatency(static_cast<std::int64_t>(options_.extraLatencyMs) * kMusicSampleRate / 1000);
    return true;
}

bool SdlMusic::Init(std::string&) {
    if (device_ || silent_) return true;
    bool opened;
    {
        // The audio libraries report a missing device on standard error themselves (alsa-lib
        // in eight lines); the program says it once, below.
        QuietStandardError quiet;
        opened = OpenDevice();
    }
    if (opened) return true;
    std::fprintf(stderr, "quillmarsh: no sound device could be opened; the production plays without sound\n");
    // Like a "no sound" device: the music still runs, in time, unheard.
    silent_ = std::make_unique<OfflineMusic>(1000);
    std::string ignored;
    silent_->Init(ignored);
    return true;
}

bool SdlMusic::Load(const std::string& path, std::string& why) {
    if (silent_) {
        playing_ = false;
        return silent_->Load(path, why);
    }
    if (!device_) {
        why = "sound output not initialised";
        return false;
    }
    StopCallbackUse();
    // The callback no longer touches the player: load without holding the audio lock.
    return player_.Load(path, why);
}

bool SdlMusic::Play(std::string& why) {
    if (silent_) {
        if (!silent_->Play(why)) return false;
        silentStartNs_ = NowNs();
        playing_ = true;
        return true;
    }
    if (!device_) {
        why = "sound output not initialised";
        return false;
    }
    StopCallbackUse();
    if (!player_.Start(kMusicSampleRate, why)) return false;
    SDL_LockAudioDevice(device_);
    heard_.Reset();
    written_ = 0;
    rest_ = nullptr;
    restFrames_ = 0;
    endMarked_ = false;
    playing_ = true;
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

// After this the callback plays silence and leaves the player alone, until Play.
void SdlMusic::StopCallbackUse() {
    SDL_LockAudioDevice(device_);
    playing_ = false;
    SDL_UnlockAudioDevice(device_);
}

int SdlMusic::OrderCount() const { return silent_ ? silent_->OrderCount() : player_.OrderCount(); }

void SdlMusic::SetSilentFrame() { silent_->SetFrame((NowNs() - silentStartNs_) / 1000000); }

std::uint32_t SdlMusic::PositionWord() {
    if (!playing_) return 0;
    if (silent_) {
        SetSilentFrame();
        return silent_->PositionWord();
    }
    SDL_LockAudioDevice(device_);
    const std::uint32_t word = heard_.WordNow(NowNs());
    SDL_UnlockAudioDevice(device_);
    return word;
}

void SdlMusic::JumpToOrder(int order) {
    if (!playing_) return;
    if (silent_) {
        SetSilentFrame();
        silent_->JumpToOrder(order);
        return;
    }
    SDL_LockAudioDevice(device_);
    if (player_.JumpToOrder(order)) {
        // The rest of the current tick is dropped: the next sample handed over is the new order.
        rest_ = nullptr;
        restFrames_ = 0;
        endMarked_ = false;
        heard_.Jump(order, written_);
    }
    SDL_UnlockAudioDevice(device_);
}

void SdlMusic::SetExtraLatencyMs(int ms) {
    options_.extraLatencyMs = ms;
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    heard_.SetExtraLatency(static_cast<std::int64_t>(ms) * kMusicSampleRate / 1000);
    SDL_UnlockAudioDevice(device_);
}

void SdlMusic::Free() {
    if (device_) {
        StopCallbackUse();
        SDL_CloseAudioDevice(device_);  // waits for a running callback to return
        device_ = 0;
    }
    player_.Release();
    if (silent_) silent_->Free();
    silent_.reset();
    playing_ = false;
    if (audioUp_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioUp_ = false;
    }
}

void SdlMusic::Callback(void* self, Uint8* stream, int len) {
    static_cast<SdlMusic*>(self)->Fill(reinterpret_cast<std::int16_t*>(stream), len / 4);
}

// Runs on the audio thread with the device lock held. No allocation, no waiting.
void SdlMusic::Fill(std::int16_t* out, int frames) {
    heard_.OnDeviceRequest(NowNs(), written_, frames);
    int done = 0;
    while (playing_ && done < frames) {
        if (restFrames_ == 0) {
            if (endMarked_) break;
            RenderedTick t;
            if (!RenderStampedTick(player_, heard_, written_ + done, t)) {
                endMarked_ = true;
                break;
            }
            rest_ = t.samples;
            restFrames_ = t.frames;
            if (restFrames_ == 0) continue;
        }
        const int n = restFrames_ < frames - done ? restFrames_ : frames - done;
        std::memcpy(out + 2 * done, rest_, static_cast<size_t>(n) * 4);
        rest_ += 2 * n;
        restFrames_ -= n;
        done += n;
    }
    if (done < frames) std::memset(out + 2 * done, 0, static_cast<size_t>(frames - done) * 4);
    written_ += frames;
}

}  // namespace

std::unique_ptr<Music> CreateSdlMusic(const SdlMusicOptions& options) {
    return std::make_unique<SdlMusic>(options);
}

}  // namespace platform
