#pragma once
// The window, the screen and the input, behind one small interface with two backends:
// SdlVideo (a real window) and HeadlessVideo (an offscreen screen, events injected).
//
// The screen is a persistent buffer of the chosen mode of 32-bit pixels in memory order
// b, g, r, a (the wPixel32 order). The display code locks it, copies its picture into it and
// unlocks; Present shows the buffer as it is. The buffer keeps its contents between frames,
// so what is not redrawn stays.

#include <cstdint>
#include <memory>

#include "platform/InputEvent.h"

namespace platform {

struct ScreenLock {
    std::uint8_t* pixels = nullptr;  // first byte of row 0
    int pitch = 0;                   // bytes from one row to the next
    int width = 0;
    int height = 0;
};

class Video {
public:
    virtual ~Video() = default;

    // Makes the window (hidden until the screen opens). False when the window cannot be made;
    // nothing is reported here.
    virtual bool CreateWindow(const char* title) = 0;

    // Opens the screen in width x height (640x480 or 512x384): shows the window, hides the
    // cursor. The buffer starts black. False on failure, nothing reported; the screen then stays
    // closed and every drawing call does nothing.
    virtual bool OpenScreen(int width, int height) = 0;
    // Gives the screen back (leaves full screen, hides the window, shows the cursor). Safe when
    // closed and safe to call twice: it is also the fatal-error release step.
    virtual void CloseScreen() = 0;
    virtual bool ScreenOpen() const = 0;

    // Access to the buffer. False (and out cleared) when the screen is closed.
    virtual bool LockScreen(ScreenLock& out) = 0;
    virtual void UnlockScreen() = 0;
    // Shows the buffer: one upload and one flip (waits for the vertical blank when vsync is on).
    virtual void Present() = 0;

    // Takes the next pending input event; false when there is none.
    virtual bool PollEvent(InputEvent& event) = 0;
    // Moves the mouse cursor to a screen pixel (the editor drags values this way).
    virtual void WarpMouse(int x, int y) = 0;
};

struct VideoOptions {
    bool fullscreen = false;  // start in full screen (Alt+Enter toggles either way)
    bool vsync = true;
    // Window size in windowed mode; 0 chooses the largest whole multiple of the screen that
    // fits the desktop.
    int windowWidth = 0;
    int windowHeight = 0;
};

// Whether SDL can start its video here (a display, or SDL_VIDEODRIVER naming a driver that
// works). The answer costs one start and stop of SDL's video.
bool SdlVideoAvailable();

std::unique_ptr<Video> CreateSdlVideo(const VideoOptions& options = {});
std::unique_ptr<Video> CreateHeadlessVideo();

}  // namespace platform
