/*
 * Implements the video interface over a vector of 32-bit words. OpenScreen sizes and zeroes the
 * buffer. LockScreen hands out the buffer's address with four bytes per pixel. Present only counts
 * calls, and PollEvent drains the injected events oldest first.
 */
#include "platform/HeadlessVideo.h"

#include "platform/MessageBox.h"

namespace platform {

namespace {
// Larger requests are refused instead of allocating whatever a bad value asks for.
constexpr int kMaxScreenSide = 8192;
}

std::unique_ptr<Video> CreateHeadlessVideo() { return std::make_unique<HeadlessVideo>(); }

bool HeadlessVideo::CreateWindow(const char*) { return true; }

bool HeadlessVideo::OpenScreen(int width, int height) {
    // For example, 8193 x 10 is refused and leaves the earlier screen state unchanged.
    if (width <= 0 || height <= 0 || width > kMaxScreenSide || height > kMaxScreenSide) return false;
    width_ = width;
    height_ = height;
    // assign zeroes the buffer again on every open, even at the same size.
    pixels_.assign(static_cast<size_t>(width) * height, 0u);
    open_ = true;
    locked_ = false;
    presents_ = 0;
    // No message box can be shown without a display.
    SetDisplayPresent(false);
    return true;
}

void HeadlessVideo::CloseScreen() {
    open_ = false;
    locked_ = false;
}

bool HeadlessVideo::LockScreen(ScreenLock& out) {
    // out is cleared first, so on a closed screen it holds null pixels and zero sizes.
    out = ScreenLock{};
    if (!open_) return false;
    out.pixels = reinterpret_cast<std::uint8_t*>(pixels_.data());
    out.pitch = width_ * 4;
    out.width = width_;
    out.height = height_;
    locked_ = true;
    return true;
}

void HeadlessVideo::UnlockScreen() { locked_ = false; }

void HeadlessVideo::Present() {
    if (open_) ++presents_;
}

bool HeadlessVideo::PollEvent(InputEvent& event) {
    if (pending_.empty()) return false;
    event = pending_.front();
    pending_.pop_front();
    return true;
}

void HeadlessVideo::WarpMouse(int x, int y) {
    warpX_ = x;
    warpY_ = y;
}

}  // namespace platform
