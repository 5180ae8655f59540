#include "driver/Editor.h"

#include <cstdio>

#include "editor/EditorInterface.h"
#include "effects/RadialBlur.h"
#include "script/EditorSpline.h"
#include "script/LoadingScreen.h"
#include "shell/Error.h"
#include "shell/FileBuf.h"
#include "shell/Input.h"
#include "driver/Backends.h"
#include "driver/Config.h"
#include "driver/DD.h"
#include "driver/LiveReload.h"
#include "driver/Music.h"
#include "shell/DiskFileLog.h"

wEditor::wEditor() : frame(wDD::kFrameWidth, wDD::kFrameHeight) {
    // Black until the script draws: a headless run is then the same bytes every time.
    frame.Clear(wPixel32(0, 0, 0));
}

wEditor::~wEditor() {
    SetLoadingScreenPresenter({});
    Display().Kill();
    Music().Stop();
}

int wEditor::Init() {
    const bool full = Config().fullSize;
    Display().Init(full ? 640 : 512, full ? 480 : 384, 32);
    // The radial blur shared by every RadialBlur object, sized for the frame.
    gRadialBlur.Init(wDD::kFrameWidth, wDD::kFrameHeight);
    SetLoadingScreenPresenter([](const wSurface32& picture) { Display().Run(&picture); });
    LoadScript();
    StartMusic();
    CheckSection();
    if (section.startOrder > 0) {
        Music().SetPosition(section.startOrder);
        seekPending_ = true;
    }
    return 0;
}

// A start or a loop past the module's last order could never be reached: refused at once
// rather than played from order 0 or looped for ever over silence.
void wEditor::CheckSection() const {
    const int orders = Music().module ? Music().module->OrderCount() : 0;
    auto refuse = [&](const char* option, int order) {
        Error(std::string(option) + ": order " + std::to_string(order) + " is past the module's last order (it has " +
              std::to_string(orders) + ")");
    };
    if (section.startOrder >= orders) refuse(section.Looping() ? "--loop" : "--start", section.startOrder);
    if (section.Looping() && section.loopFrom >= orders) refuse("--loop", section.loopFrom);
}

void wEditor::EnableWatch() {
    if (!watch_) watch_ = std::make_unique<wLiveReload>();
}

void wEditor::LoadScript() {
    const char* name = Config().Required("[Script]");
    if (!watch_) {
        script.Load(name);
        return;
    }
    wDiskReadLog log;
    script.Load(name);
    watch_->Watch(log.Files());
    if (log.Files().empty()) {
        std::fprintf(stderr, "quillmarsh: --watch: the production read no file from the disk (all of it is in the "
                             "archive), so nothing is watched\n");
    } else {
        std::fprintf(stderr, "quillmarsh: --watch: watching the %zu files the production read from the disk\n",
                     log.Files().size());
    }
}

void wEditor::CheckWatch() {
    if (!watch_) return;
    const std::string changed = watch_->Changed();
    if (changed.empty()) return;
    std::unique_ptr<wDemoScript> retired;
    if (!watch_->Reload(script, Config().Required("[Script]"), retired)) {
        std::fprintf(stderr, "quillmarsh: reload after a change of %s failed; the production plays on as it was\n",
                     changed.c_str());
        ShowMessage("reload failed: " + watch_->Failure(), kOverlayReload);
        return;
    }
    // The editor's list points into the retired script: it lists the new one's splines
    // before the retired one goes.
    currentSpline1d = nullptr;
    currentSpline2d = nullptr;
    currentSpline3d = nullptr;
    splineKind = 0;
    if (editorReady) ScanObjects();
    retired.reset();
    if (overlayKind_ == kOverlayReload) ClearOverlay();
    seekPending_ = true;
    scriptStopped_ = false;
    std::fprintf(stderr, "quillmarsh: reloaded after a change of %s\n", changed.c_str());
}

void wEditor::ShowMessage(const std::string& text, int kind) {
    // The caption every plain fatal error carries says nothing on the screen.
    std::string shown = text;
    const std::string noise = std::string(kDefaultErrorCaption) + ": ";
    for (size_t at; (at = shown.find(noise)) != std::string::npos;) shown.erase(at, noise.size());
    overlay_.Show(shown);
    overlayKind_ = kind;
}

// With --watch a fatal error while the script plays does not end the session either: the
// script stops where it failed (the last frame stays, the music goes on) and the error is
// shown until a reload brings a script that loads.
void wEditor::RunScript() {
    if (!watch_) {
        script.Run(&frame, posrow);
        return;
    }
    if (scriptStopped_) return;
    try {
        wFatalTrap trap;
        script.Run(&frame, posrow);
    } catch (const wTrappedFatal& e) {
        scriptStopped_ = true;
        std::fprintf(stderr, "quillmarsh: the script stopped at position %.2f; it plays again once it reloads\n",
                     posrow);
        ShowMessage("stopped: " + DescribeFatal(e.report), kOverlayReload);
    }
}

void wEditor::ClearOverlay() {
    overlay_.Clear();
    overlayKind_ = kOverlayNone;
}

void wEditor::SeekIfPending(float at) {
    if (!seekPending_) return;
    seekPending_ = false;
    script.Seek(at);
}

void wEditor::FollowSection() {
    if (!section.Looping()) return;
    const bool past = posrow >= static_cast<float>(section.loopTo + 1) * 64.0f || posrow >= kEndPosrow ||
                      Music().Ended();
    if (!past) return;
    if (section.loopOnce) {
        // This frame, at the first position past the section, is the run's last.
        Input().quit = true;
        return;
    }
    // Round again from this frame on: no frame shows what lies past the section.
    Music().SetPosition(section.loopFrom);
    ReadMusic();
    seekPending_ = true;
}

void wEditor::ShowFrame() { Display().Run(&overlay_.Compose(frame)); }

std::string wEditor::ScreenshotName() {
    // A missing [GrabName] gives the prefix "shot".
    const char* prefix = Config().ini.GetString("[GrabName]");
    char name[100];
    std::snprintf(name, sizeof name, "%s%d.tga", prefix ? prefix : "shot", grabCounter_++);
    return outputDir.empty() ? std::string(name) : outputDir + "/" + name;
}

void wEditor::StartMusic() {
    const std::string path = Tofullpath(Config().Required("[Zik]"));
    // The module is read from the disk by the player, never from the archive. Each failure
    // names the module and, where the player gave one, its reason.
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
    } else {
        FileError(path, "Cannot find module file");
    }
    platform::Music* module = Backends().music.get();
    std::string why;
    const auto fail = [&](const char* text) { FileError(path, std::string(text) + " (" + why + ")"); };
    if (!module || !module->Init(why)) fail("failed to init BASS");
    if (!module->Load(path, why)) fail("failed to load module");
    if (!module->Play(why)) fail("failed to play module");
    Music().module = module;
    Music().playing = true;
    Music().raw = 0;
    Music().current = wMusicPosition();
}

void wEditor::Run(bool* Messages) {
    // A module shorter than the production also ends it, instead of holding its last
    // position for ever. Only the production ends this way: an edit position past the end,
    // or the music running out in play mode, never ends an editing session with its
    // unsaved splines.
    // A loop's section takes the place of the production's end (FollowSection).
    if (mode == kModeDemo && !section.Looping() && (posrow >= kEndPosrow || Music().Ended())) {
        Input().quit = true;
    }
    switch (mode) {
        case kModeDemo:
            RunDemo(Messages);
            break;
        case kModePlay:
            RunPlay(Messages);
            break;
        case kModeEdit:
            RunEdit(Messages);
            break;
        default:
            Error("pas de mode d\xe9" "fini");
    }
}

void wEditor::ReadMusic() {
    posrow = Music().Read();
    musicOrder = static_cast<int>(posrow / 64);
    musicRow = posrow - static_cast<float>(musicOrder * 64);
}

void wEditor::RunDemo(bool* Messages) {
    ReadMusic();
    // Jumps go to row 0 of the order before or after; the value is truncated toward zero
    // before the mask, so at order 0 the previous order asks for 65535, which the player
    // ignores.
    if (Messages[PREV_POS]) {
        Music().SetPosition(static_cast<int>(posrow / 64 - 1.0) & 0xFFFF);
        Music().Read();
        seekPending_ = true;
    }
    if (Messages[NEXT_POS]) {
        Music().SetPosition(static_cast<int>(posrow / 64 + 1.0) & 0xFFFF);
        Music().Read();
        seekPending_ = true;
    }
    ReadMusic();
    FollowSection();
    SeekIfPending(posrow);
    RunScript();
    if (Input().grab) SaveScreenshot();
    ShowFrame();
    if (Messages[EDIT_MODE]) {
        mode = kModeEdit;
        InitEditor();
    }
    Messages[EDIT_MODE] = false;
}

void wEditor::SaveScreenshot() {
    frame.SaveTga(ScreenshotName().c_str());
    Input().grab = false;
}
