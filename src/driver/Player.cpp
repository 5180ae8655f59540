#include "driver/Player.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Failure.h"
#include "platform/MessageBox.h"
#include "platform/OfflineMusic.h"
#include "shell/WavWriter.h"
#include "platform/VideoRecorder.h"
#include "shell/Archive.h"
#include "shell/Error.h"
#include "shell/FileBuf.h"
#include "shell/Input.h"
#include "driver/Backends.h"
#include "driver/Config.h"
#include "driver/DD.h"
#include "driver/Editor.h"
#include "driver/InputScript.h"
#include "driver/Music.h"
#include "driver/Progress.h"
#include "driver/WindowEvents.h"

namespace {

// Process-wide so that a fatal error, which leaves through exit(), still abandons a
// recording in its destructor instead of leaving a half-written video.
platform::VideoRecorder gRecorder;

// The sound of a recording goes to the WAV file asked for, or to one beside the video.
std::string SoundPath(const wPlayerOptions& o) {
    if (!o.wavPath.empty() || o.recordPath.empty()) return o.wavPath;
    return o.recordPath + ".sound.wav";
}

void CreateBackends(const wPlayerOptions& o) {
    wBackends& b = Backends();
    if (o.headless) {
        b.video = platform::CreateHeadlessVideo();
        const std::string sound = SoundPath(o);
        std::unique_ptr<platform::SoundSink> recording;
        if (!sound.empty()) recording = std::make_unique<wWavWriter>(sound);
        b.music = std::make_unique<platform::OfflineMusic>(o.fps, std::move(recording));
        return;
    }
    platform::VideoOptions video;
    video.fullscreen = o.fullscreen;
    video.windowWidth = o.windowWidth;
    video.windowHeight = o.windowHeight;
    b.video = platform::CreateSdlVideo(video);
    platform::SdlMusicOptions music;
    music.extraLatencyMs = o.latencyMs;
    b.music = platform::CreateSdlMusic(music);
}

[[noreturn]] void PlatformFailure(const std::string& text) { Error(text); }

void InstallReleaseSteps() {
    SetDisplayReleaseHook([] { Display().Kill(); });
    SetMusicReleaseHook([] { Music().Stop(); });
    platform::SetFailureHandler(&PlatformFailure);
}

void ReadConfiguration() {
    wConfig& cfg = Config();
    // The data path is not known yet and the archive is not open: the file comes from the
    // working directory.
    cfg.ini.LoadFromFile("quillmarsh.ini");
    cfg.ini.GetNumber("[Debug]");  // read; nothing depends on it
    SetDataPath(cfg.Required("[DataPath]"));
    cfg.fullSize = cfg.ini.GetNumber("[Resolution]") == 640.0f;
    OpenArchive(Tofullpath(cfg.Required("[DataFile]")).c_str());
}

void CreateWindowOrQuit() {
    if (Backends().video->CreateWindow("quillmarsh")) return;
    const char* text = "Il y a eu une erreur lors de la cr\xe9" "ation de la fen\xea" "tre";
    std::fprintf(stderr, "quillmarsh: Erreur: %s\n", ToUtf8ForConsole(text).c_str());
    platform::ShowErrorBox("Erreur", ToUtf8ForConsole(text).c_str());
    Input().quit = true;
}

void StartRecording(const wPlayerOptions& o) {
    if (o.recordPath.empty()) return;
    if (!platform::VideoRecorder::FfmpegAvailable()) {
        Error("--record needs ffmpeg, which is not installed: sudo apt-get install ffmpeg");
    }
    std::string why;
    if (!gRecorder.Open(o.recordPath, wDD::kFrameWidth, wDD::kFrameHeight, o.scale, o.fps, why)) {
        Error(o.recordPath + ": " + why);
    }
}

void RecordFrame(const wPlayerOptions& o, const wSurface32& frame) {
    if (!gRecorder.IsOpen()) return;
    std::string why;
    if (!gRecorder.WriteFrame(reinterpret_cast<const std::uint32_t*>(frame.pixels), frame.pitch, why)) {
        Error(o.recordPath + ": " + why);
    }
}

// After the music has been freed, which completes the sound file.
void FinishRecording(const wPlayerOptions& o) {
    if (!gRecorder.IsOpen()) return;
    std::string why;
    const std::string sound = SoundPath(o);
    const bool ok = gRecorder.Finish(sound, why);
    if (o.wavPath.empty()) std::remove(sound.c_str());
    if (!ok) Error(o.recordPath + ": " + why);
    std::printf("quillmarsh: recorded %s\n", o.recordPath.c_str());
}

// The run-time options that act after a frame: recording, screenshots and early stops.
void AfterFrame(const wPlayerOptions& o, wEditor& editor, long frameIndex) {
    RecordFrame(o, editor.frame);
    if (!o.shotsDir.empty() && frameIndex % o.every == 0) {
        char name[64];
        std::snprintf(name, sizeof name, "/frame%06ld.tga", frameIndex);
        editor.frame.SaveTga((o.shotsDir + name).c_str());
    }
    if (o.frames >= 0 && frameIndex + 1 >= o.frames) Input().quit = true;
    if (o.until >= 0.0f && editor.posrow >= o.until) Input().quit = true;
    Backends().music->AdvanceFrame();
    if (o.frameObserver) o.frameObserver(frameIndex, editor.frame, editor.posrow);
}

}  // namespace

int RunPlayer(const wPlayerOptions& options) {
    if (!options.shotsDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.shotsDir, ec);
        if (ec) Error(options.shotsDir + ": cannot make the folder for the frames (" + ec.message() + ")");
    }
    CreateBackends(options);
    InstallReleaseSteps();
    wInputState& in = Input();
    in.ClearMessages();
    wInputScript replay;
    if (!options.inputPath.empty()) replay.Load(options.inputPath);
    ReadConfiguration();

    auto editor = std::make_unique<wEditor>();
    CreateWindowOrQuit();
    editor->Init();
    StartRecording(options);

    wProgress progress(options.headless && isatty(2), wEditor::kEndPosrow);
    long frames = 0;
    for (; !in.quit && options.frames != 0; ++frames) {
        replay.Apply(frames, &HandleWindowEvent);
        DrainWindowEvents();
        if (in.quit) break;
        editor->Run(in.Messages);
        in.ClearMessages();
        AfterFrame(options, *editor, frames);
        progress.Frame(frames, editor->posrow);
    }
    progress.Finish(frames);
    if (options.headless) {
        std::printf("quillmarsh: %ld frames, music position %.2f\n", frames, editor->posrow);
    }

    editor.reset();
    FinishRecording(options);
    Backends().music.reset();
    Backends().video.reset();
    return 3;
}
