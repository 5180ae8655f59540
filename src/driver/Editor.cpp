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
#include "driver/Music.h"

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
    script.Load(Config().Required("[Script]"));
    StartMusic();
    return 0;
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
}

void wEditor::Run(bool* Messages) {
    // A module shorter than the production also ends it, instead of holding its last
    // position for ever. Only the production ends this way: an edit position past the end,
    // or the music running out in play mode, never ends an editing session with its
    // unsaved splines.
    if (mode == kModeDemo && (posrow >= kEndPosrow || Music().Ended())) Input().quit = true;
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
    }
    if (Messages[NEXT_POS]) {
        Music().SetPosition(static_cast<int>(posrow / 64 + 1.0) & 0xFFFF);
        Music().Read();
    }
    ReadMusic();
    script.Run(&frame, posrow);
    if (Input().grab) SaveScreenshot();
    Display().Run(&frame);
    if (Messages[EDIT_MODE]) {
        mode = kModeEdit;
        InitEditor();
    }
    Messages[EDIT_MODE] = false;
}

void wEditor::SaveScreenshot() {
    // A missing [GrabName] gives the prefix "shot".
    const char* prefix = Config().ini.GetString("[GrabName]");
    char name[100];
    std::snprintf(name, sizeof name, "%s%d.tga", prefix ? prefix : "shot", grabCounter_++);
    frame.SaveTga(name);
    Input().grab = false;
}
