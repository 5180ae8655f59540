#pragma once
// The platform backends of the run: the window/screen and the music. Start-up chooses the
// real (SDL2, libxmp through an audio device) or the headless ones.

#include <memory>

#include "platform/Music.h"
#include "platform/Video.h"

struct wBackends {
    std::unique_ptr<platform::Video> video;
    std::unique_ptr<platform::Music> music;
};

wBackends& Backends();
