/*
 * Runs the player: builds the backends (a headless video with offline music at the given frame
 * rate, or SDL ones), installs the release hooks and failure handler, reads the ini and opens the
 * archive, then draws frames until quit is set or the frame limit is reached. Each frame drains
 * window events, runs the editor on the pending messages, clears them and applies the per-frame
 * options.
 */
#include "shell/driver/Player.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Failure.h"
#include "platform/MessageBox.h"
#include "platform/OfflineMusic.h"
#include "shell/Archive.h"
#include "shell/Error.h"
#include "shell/FileBuf.h"
#include "shell/Input.h"
#include "shell/driver/Backends.h"
#include "shell/driver/Config.h"
#include "shell/driver/DD.h"
#include "shell/driver/Editor.h"
#include "shell/driver/Music.h"
#include "shell/driver/WindowEvents.h"

namespace {

void CreateBackends(const wPlayerOptions& o) {
    wBackends& b = Backends();
    if (o.headless) {
        b.video = platform::CreateHeadlessVideo();
        b.music = std::make_unique<platform::OfflineMusic>(o.fps, o.wavPath);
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
    // Only a [Resolution] of exactly 640 turns the full size on; any other number leaves it off.
    cfg.fullSize = cfg.ini.GetNumber("[Resolution]") == 640.0f;
    OpenArchive(Tofullpath(cfg.Required("[DataFile]")).c_str());
}

void CreateWindowOrQuit() {
    if (Backends().video->CreateWindow("quillmarsh")) return;
    // The literal is split after each hex escape so the letters that follow are not read as more
    // hex digits.
    const char* text = "Il y a eu une erreur lors de la cr\xe9" "ation de la fen\xea" "tre";
    std::fprintf(stderr, "quillmarsh: Erreur: %s\n", ToUtf8ForConsole(text).c_str());
    platform::ShowErrorBox("Erreur", ToUtf8ForConsole(text).c_str());
    // Setting quit makes the frame loop run no frame at all.
    Input().quit = true;
}

// The run-time options that act after a frame: screenshots and early stops.
void AfterFrame(const wPlayerOptions& o, wEditor& editor, long frameIndex) {
    // Frames count from 0: with every at 10, frames 0, 10 and 20 are saved as frame000000.tga,
    // frame000010.tga and frame000020.tga.
    if (!o.shotsDir.empty() && frameIndex % o.every == 0) {
        char name[64];
        std::snprintf(name, sizeof name, "/frame%06ld.tga", frameIndex);
        editor.frame.SaveTga((o.shotsDir + name).c_str());
    }
    // frameIndex + 1 frames have been drawn: with frames at 3, quit is set after frame 2.
    if (o.frames >= 0 && frameIndex + 1 >= o.frames) Input().quit = true;
    if (o.until >= 0.0f && editor.posrow >= o.until) Input().quit = true;
    Backends().music->AdvanceFrame();
    if (o.frameObserver) o.frameObserver(frameIndex);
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
    ReadConfiguration();

    auto editor = std::make_unique<wEditor>();
    CreateWindowOrQuit();
    editor->Init();

    long frames = 0;
    // A frames option of 0 draws nothing; a negative one sets no limit, since AfterFrame checks it
    // only when it is not negative.
    for (; !in.quit && options.frames != 0; ++frames) {
        DrainWindowEvents();
        if (in.quit) break;
        editor->Run(in.Messages);
        in.ClearMessages();
        AfterFrame(options, *editor, frames);
    }
    if (options.headless) {
        std::printf("quillmarsh: %ld frames, music position %.2f\n", frames, editor->posrow);
    }

    editor.reset();
    Backends().music.reset();
    Backends().video.reset();
    return 3;
}
