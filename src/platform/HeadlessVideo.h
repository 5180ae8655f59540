#pragma once
// The video backend without a display: the screen is a plain buffer in memory, input
// events come from Inject, and no SDL video function is called. Used by --headless runs and
// by the tests.

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/Video.h"

namespace platform {

class HeadlessVideo final : public Video {
public:
    bool CreateWindow(const char* title) override;
    bool OpenScreen(int width, int height) override;
    void CloseScreen() override;
    bool ScreenOpen() const override { return open_; }
    bool LockScreen(ScreenLock& out) override;
    void UnlockScreen() override;
    void Present() override;
    bool PollEvent(InputEvent& event) override;
    void WarpMouse(int x, int y) override;

    // Queues an event for PollEvent, as if the user had made it.
    void Inject(const InputEvent& event) { pending_.push_back(event); }

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The screen buffer, width x height pixels, row after row (b, g, r, a bytes each).
    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
    // Number of Present calls while open; the last warp target.
    long PresentCount() const { return presents_; }
    int WarpX() const { return warpX_; }
    int WarpY() const { return warpY_; }

private:
    bool open_ = false;
    bool locked_ = false;
    int width_ = 0;
    int height_ = 0;
    long presents_ = 0;
    int warpX_ = 0;
    int warpY_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::deque<InputEvent> pending_;
};

}  // namespace platform
