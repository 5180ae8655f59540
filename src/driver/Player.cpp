#include "driver/Player.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Clock.h"
#include "platform/Failure.h"
#include "platform/MessageBox.h"
#include "platform/OfflineMusic.h"
#include "shell/WavWriter.h"
#include "platform/VideoRecorder.h"
#include "shell/Archive.h"
#include "shell/DiskPath.h"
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

// Names given on the command line are relative to the folder the player was started in,
// also when --production makes it work in another one.
void ResolveCommandLinePaths(wPlayerOptions& o, const std::filesystem::path& startDir) {
    for (std::string* path : {&o.shotsDir, &o.wavPath, &o.recordPath, &o.inputPath, &o.productionDir}) {
        if (!path->empty()) *path = (startDir / *path).lexically_normal().string();
    }
}

// Without --production, a player started in a folder with no quillmarsh.ini plays the
// production installed with it (BIN/../share/quillmarsh), so that a viewer who installed
// the package only has to type its name. A build tree has no such folder: there the
// missing file stays the fatal error it always was.
void FindInstalledProduction(wPlayerOptions& o) {
    if (!o.productionDir.empty()) return;
    std::error_code ec;
    if (std::filesystem::exists(ResolveDiskPath("quillmarsh.ini"), ec)) return;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return;
    const std::filesystem::path share = binary.parent_path().parent_path() / "share" / "quillmarsh";
    if (std::filesystem::is_regular_file(share / "quillmarsh.ini", ec)) o.productionDir = share.string();
}

// --production DIR: the production's names (quillmarsh.ini, the archive, the data path,
// the module) are read in DIR, which becomes the working folder; what the player writes
// for the user (screenshots, erreur.txt) goes to the folder it was started in, which is
// the user's, where DIR may be a system folder nobody may write into. Saved splines go
// back to their files in the production's folder.
void EnterProductionFolder(const wPlayerOptions& o, const std::filesystem::path& startDir) {
    if (o.productionDir.empty()) return;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(o.productionDir) / "quillmarsh.ini", ec)) {
        Error(o.productionDir + ": no quillmarsh.ini in this folder (--production names the folder of a production)");
    }
    std::filesystem::current_path(o.productionDir, ec);
    if (ec) Error(o.productionDir + ": cannot enter the folder (" + ec.message() + ")");
    SetErrorFilePath((startDir / "erreur.txt").string());
}

// Where the production starts and what it loops, in orders.
wPlaySection SectionOf(const wPlayerOptions& o) {
    wPlaySection s;
    if (o.loopFrom >= 0.0f) {
        s.loopFrom = static_cast<int>(o.loopFrom / 64.0f);
        s.loopTo = static_cast<int>(o.loopTo / 64.0f);
        s.startOrder = s.loopFrom;
        // Headless there is nobody to stop it: the section plays once, or round and round
        // until the frame count of --frames.
        s.loopOnce = o.headless && o.frames < 0;
    }
    if (o.start >= 0.0f) s.startOrder = static_cast<int>(o.start / 64.0f);
    return s;
}

// --watch looks at the files once a second: of the music clock's frames headless (the
// same frames every run), of the wall clock in a window.
class WatchClock {
public:
    explicit WatchClock(const wPlayerOptions& o) : o_(o), last_(platform::CounterNow()) {}
    bool Due(long frameIndex) {
        if (!o_.watch) return false;
        if (o_.headless) return frameIndex > 0 && frameIndex % o_.fps == 0;
        const std::uint64_t now = platform::CounterNow();
        if (now - last_ < static_cast<std::uint64_t>(platform::kCounterFrequency)) return false;
        last_ = now;
        return true;
    }

private:
    const wPlayerOptions& o_;
    std::uint64_t last_;
};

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

int RunPlayer(const wPlayerOptions& commandLine) {
    std::error_code cwdError;
    const std::filesystem::path startDir = std::filesystem::current_path(cwdError);
    wPlayerOptions options = commandLine;
    FindInstalledProduction(options);
    if (!options.productionDir.empty() && !cwdError) ResolveCommandLinePaths(options, startDir);
    if (!options.shotsDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.shotsDir, ec);
        if (ec) Error(options.shotsDir + ": cannot make the folder for the frames (" + ec.message() + ")");
    }
    CreateBackends(options);
    InstallReleaseSteps();
    wInputState& in = Input();
    in = wInputState();
    wInputScript replay;
    if (!options.inputPath.empty()) replay.Load(options.inputPath);
    EnterProductionFolder(options, startDir);
    ReadConfiguration();

    auto editor = std::make_unique<wEditor>();
    editor->section = SectionOf(options);
    if (!options.productionDir.empty()) editor->outputDir = startDir.string();
    if (options.watch) editor->EnableWatch();
    CreateWindowOrQuit();
    editor->Init();
    StartRecording(options);

    wProgress progress(options.headless && isatty(2), wEditor::kEndPosrow);
    WatchClock watch(options);
    long frames = 0;
    for (; !in.quit && options.frames != 0; ++frames) {
        replay.Apply(frames, &HandleWindowEvent);
        DrainWindowEvents();
        if (in.quit) break;
        if (watch.Due(frames)) editor->CheckWatch();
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
    // Back where it started (the player may run again in the same process: tests).
    if (!options.productionDir.empty() && !cwdError) {
        std::error_code ec;
        std::filesystem::current_path(startDir, ec);
        SetErrorFilePath("");
    }
    return 3;
}
