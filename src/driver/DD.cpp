/*
 * Draws through whichever video backend Backends() holds, and does nothing when there is none or
 * its screen is closed. Each drawing call locks the screen as a non-owning surface, writes into
 * it, then unlocks and presents it; SaveScreen unlocks without presenting.
 */
#include "driver/DD.h"

#include <algorithm>
#include <cstring>

#include "driver/Backends.h"

namespace {
platform::Video* VideoBackend() { return Backends().video.get(); }
}  // namespace

wDD& Display() {
    static wDD display;
    return display;
}

bool wDD::Init(int w, int h, int depth) {
    width = w;
    height = h;
    bpp = depth;
    platform::Video* video = VideoBackend();
    // width, height and bpp keep the request even when there is no backend or opening fails.
    return video && video->OpenScreen(w, h);
}

bool wDD::IsOpen() const {
    const platform::Video* video = Backends().video.get();
    return video && video->ScreenOpen();
}

void wDD::Kill() {
    if (platform::Video* video = VideoBackend()) video->CloseScreen();
}

wSurface32 wDD::Lock() {
    platform::Video* video = VideoBackend();
    platform::ScreenLock lock;
    if (!video || !video->LockScreen(lock)) return wSurface32();
    // The pitch counts bytes, so dividing by the pixel size gives the stride in pixels: with
    // 4-byte pixels a pitch of 2560 gives 640.
    return wSurface32::Borrow(reinterpret_cast<wPixel32*>(lock.pixels), lock.width, lock.height,
                              lock.pitch / static_cast<int>(sizeof(wPixel32)));
}

void wDD::UnlockAndShow() {
    platform::Video* video = VideoBackend();
    // Every caller gets here only after Lock gave a non-empty surface, which needs a backend, so
    // video is not checked.
    video->UnlockScreen();
    video->Present();
}

void wDD::Run(const wSurface32* src) {
    wSurface32 screen = Lock();
    if (screen.Empty()) return;
    // On a 640 x 480 screen the frame starts at (64, 112); on 512 x 384 at (0, 64).
    const int x0 = (screen.width - kFrameWidth) / 2;
    const int y0 = (screen.height - kFrameHeight) / 2;
    // Row copies of the frame; a picture smaller than the frame (or a screen smaller than
    // it) copies only what both hold instead of reading or writing past them.
    const int rows = std::min({kFrameHeight, src->height, screen.height - std::max(y0, 0)});
    const int cols = std::min({kFrameWidth, src->width, screen.width - std::max(x0, 0)});
    // A screen smaller than the frame gives a negative origin; then nothing is copied, but the
    // screen is still presented.
    if (x0 >= 0 && y0 >= 0 && rows > 0 && cols > 0) {
        for (int y = 0; y < rows; ++y) {
            std::memcpy(screen.Row(y0 + y) + x0, src->Row(y), cols * sizeof(wPixel32));
        }
    }
    UnlockAndShow();
}

void wDD::Run(const wSurface32* src, const wSurface32* up, const wSurface32* left) {
    wSurface32 screen = Lock();
    if (screen.Empty()) return;
    screen.Copy(*up, 0, 0);
    screen.Copy(*left, 0, 224);
    screen.Copy(*src, 128, 224);
    UnlockAndShow();
}

void wDD::Clear(wPixel32 colour) {
    wSurface32 screen = Lock();
    if (screen.Empty()) return;
    screen.Clear(colour);
    UnlockAndShow();
}

void wDD::SaveScreen(const char* name) {
    platform::Video* video = VideoBackend();
    wSurface32 screen = Lock();
    if (screen.Empty()) return;
    screen.SaveTga(name);
    video->UnlockScreen();
}
