// The real video backend: an SDL window, a streaming texture that receives the persistent
// screen buffer each Present, scaled into the window with its aspect ratio kept.

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/QuietStandardError.h"
#include "platform/SdlKeys.h"
#include "platform/Video.h"
#include "platform/Viewport.h"

namespace platform {
namespace {

// Video drivers that cannot start (Wayland without a runtime folder, say) print their own
// complaints while SDL tries them in turn; the program reports what matters itself.
bool InitVideoQuietly() {
    // The QuietStandardError object lives until the function returns, so it spans the whole
    // SDL_InitSubSystem call, during which SDL tries its drivers in turn. The result is true only
    // when SDL returns 0.
    QuietStandardError quiet;
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}


// The largest width or height OpenScreen accepts. At 8192 x 8192 the pixel buffer holds about 67
// million 32-bit values.
constexpr int kMaxScreenSide = 8192;

// Holds the SDL video subsystem, a window, and a renderer with a streaming texture. Drawing goes
// into pixels_ in memory, and Present uploads it. CreateWindow must run before OpenScreen.
class SdlVideo final : public Video {
public:
    // Only copies the options; SDL is not touched until CreateWindow.
    explicit SdlVideo(const VideoOptions& options) : options_(options) {}
    ~SdlVideo() override;

    bool CreateWindow(const char* title) override;
    bool OpenScreen(int width, int height) override;
    void CloseScreen() override;
    bool ScreenOpen() const override { return texture_ != nullptr; }
    bool LockScreen(ScreenLock& out) override;
    void UnlockScreen() override {}
    void Present() override;
    bool PollEvent(InputEvent& event) override;
    void WarpMouse(int x, int y) override;

private:
    void ChooseWindowSize(int width, int height);
    Viewport CurrentViewport(double& outPerPointX, double& outPerPointY) const;
    void MapMouse(int wx, int wy, int& sx, int& sy) const;
    bool Translate(const SDL_Event& e, InputEvent& out);
    void ToggleFullscreen();

    VideoOptions options_;
    // Set when this object started the video subsystem, so the destructor shuts it down and clears
    // display-present only in that case.
    bool videoUp_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // A non-null texture_ marks the screen as open; ScreenOpen, LockScreen, Present, WarpMouse and
    // CloseScreen all test it.
    SDL_Texture* texture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    // Holds width_ x height_ pixels row after row with no padding, which is why both LockScreen
    // and Present use a pitch of width_ * 4 bytes.
    std::vector<std::uint32_t> pixels_;
};

// Tears down the texture and renderer first, then the window they belong to, and the subsystem
// last.
SdlVideo::~SdlVideo() {
    CloseScreen();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoUp_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SetDisplayPresent(false);
    }
}

bool SdlVideo::CreateWindow(const char* title) {
    // The subsystem starts once per object. A later call reuses it, and returns true at once if
    // the window already exists.
    if (!videoUp_) {
        if (!InitVideoQuietly()) return false;
        videoUp_ = true;
        // From here on a message box can be shown, with or without our window.
        SetDisplayPresent(true);
    }
    if (window_) return true;
    // The window starts hidden at 640x480; OpenScreen resizes it and shows it.
    window_ = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               640, 480, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    return window_ != nullptr;
}

// Windowed size: the largest whole multiple of the screen that leaves room on the desktop.
void SdlVideo::ChooseWindowSize(int width, int height) {
    // An explicit size is used only when both options are positive; otherwise a whole scale is
    // computed.
    if (options_.windowWidth > 0 && options_.windowHeight > 0) {
        SDL_SetWindowSize(window_, options_.windowWidth, options_.windowHeight);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        return;
    }
    int scale = 1;
    SDL_Rect usable;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0) {
        // Keeps 10% of the desktop free. With usable bounds of 2560x1400 and a 640x480 screen,
        // this is min(2304/640, 1260/480) = min(3, 2) = 2, so the window is 1280x960. The clamp
        // keeps the scale between 1 and 3, and it stays 1 if the display query fails.
        const int fit = std::min(usable.w * 9 / 10 / width, usable.h * 9 / 10 / height);
        scale = std::clamp(fit, 1, 3);
    }
    SDL_SetWindowSize(window_, width * scale, height * scale);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

bool SdlVideo::OpenScreen(int width, int height) {
    // The size is checked before CloseScreen, so a bad size leaves an already open screen as it
    // was.
    if (!window_ || width <= 0 || height <= 0 || width > kMaxScreenSide || height > kMaxScreenSide) return false;
    // Reopening destroys the old renderer and texture and builds new ones for the new size.
    CloseScreen();
    const Uint32 vsync = options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    // Falls back to a software renderer, requested without the vsync flag.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return false;
    // Sharp pixels when scaled: the production is pixel art at a whole factor most of the time.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // ARGB8888 is a packed 32-bit format; on a little-endian machine its bytes lie in memory as b,
    // g, r, a.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture_) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        return false;
    }
    width_ = width;
    height_ = height;
    // Every value starts at zero, so the first Present shows black, and a reopen discards the old
    // picture.
    pixels_.assign(static_cast<size_t>(width) * height, 0u);
    ChooseWindowSize(width, height);
    // The windowed size is set before any switch to full screen, and the window is shown only
    // after both.
    if (options_.fullscreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    SDL_ShowCursor(SDL_DISABLE);
    // Presents at once, so the newly shown window holds the black buffer before the first frame is
    // drawn.
    Present();
    return true;
}

void SdlVideo::CloseScreen() {
    // Does nothing unless a texture exists, so a second call, or a call before any OpenScreen, is
    // harmless. The window itself is kept for a later OpenScreen.
    if (!texture_) return;
    SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_HideWindow(window_);
    }
    SDL_ShowCursor(SDL_ENABLE);
}

bool SdlVideo::LockScreen(ScreenLock& out) {
    out = ScreenLock{};
    if (!texture_) return false;
    // Hands out the persistent memory buffer, not the texture, so no SDL lock is needed,
    // UnlockScreen has nothing to do, and the contents stay between frames.
    out.pixels = reinterpret_cast<std::uint8_t*>(pixels_.data());
    out.pitch = width_ * 4;
    out.width = width_;
    out.height = height_;
    return true;
}

void SdlVideo::Present() {
    if (!texture_) return;
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(), width_ * 4);
    int outW = 0, outH = 0;
    // Output size is in real pixels, which can exceed the window size in points on high-density
    // displays. The viewport and the black borders are therefore computed in output pixels.
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const Viewport v = FitScreen(outW, outH, width_, height_);
    const SDL_Rect dst{v.x, v.y, v.w, v.h};
    // Clearing to black fills the borders around the viewport.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

// The viewport in output pixels and the number of output pixels per window point (they
// differ on high-density displays).
Viewport SdlVideo::CurrentViewport(double& perPointX, double& perPointY) const {
    int outW = 0, outH = 0, winW = 0, winH = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    SDL_GetWindowSize(window_, &winW, &winH);
    // Falls back to the window size when there is no renderer or it reports no output size, making
    // the ratio 1.0.
    if (outW <= 0 || outH <= 0) {
        outW = winW;
        outH = winH;
    }
    // Example: a 640x480-point window backed by 1280x960 output pixels gives 2.0 on each axis.
    perPointX = winW > 0 ? static_cast<double>(outW) / winW : 1.0;
    perPointY = winH > 0 ? static_cast<double>(outH) / winH : 1.0;
    return FitScreen(outW, outH, width_, height_);
}

void SdlVideo::MapMouse(int wx, int wy, int& sx, int& sy) const {
    double px = 1.0, py = 1.0;
    const Viewport v = CurrentViewport(px, py);
    // Event coordinates arrive in window points and are scaled to output pixels before the
    // viewport mapping: point (100, 50) at 2.0 becomes (200, 100). Points over the borders map
    // outside the screen.
    WindowToScreen(v, width_, height_, static_cast<int>(wx * px), static_cast<int>(wy * py), sx, sy);
}

void SdlVideo::WarpMouse(int x, int y) {
    if (!texture_) return;
    double px = 1.0, py = 1.0;
    const Viewport v = CurrentViewport(px, py);
    int wx = 0, wy = 0;
    ScreenToWindow(v, width_, height_, x, y, wx, wy);
    // ScreenToWindow yields output pixels, which are divided back into the points SDL expects.
    SDL_WarpMouseInWindow(window_, static_cast<int>(wx / px), static_cast<int>(wy / py));
}

void SdlVideo::ToggleFullscreen() {
    // Any full-screen flag counts as full, but entering full screen always uses the desktop-size
    // mode.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Merges SDL's mouse button mask with the Shift and Ctrl modifiers into one set of bits; Alt is
// not included.
int ButtonBits(Uint32 sdlMask, Uint16 mod) {
    int bits = 0;
    if (sdlMask & SDL_BUTTON_LMASK) bits |= kButtonLeft;
    if (sdlMask & SDL_BUTTON_RMASK) bits |= kButtonRight;
    if (sdlMask & SDL_BUTTON_MMASK) bits |= kButtonMiddle;
    if (mod & KMOD_SHIFT) bits |= kModShift;
    if (mod & KMOD_CTRL) bits |= kModCtrl;
    return bits;
}

// Buttons other than left, middle and right give Key::None, and Translate drops those events.
Key MouseKey(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return Key::MouseLeft;
        case SDL_BUTTON_MIDDLE: return Key::MouseMiddle;
        case SDL_BUTTON_RIGHT: return Key::MouseRight;
        default: return Key::None;
    }
}

bool SdlVideo::Translate(const SDL_Event& e, InputEvent& out) {
    out = InputEvent{};
    // Read once, for mouse events; key events use the modifiers carried in the event itself.
    const Uint16 mod = static_cast<Uint16>(SDL_GetModState());
    switch (e.type) {
        case SDL_QUIT:
            out.type = EventType::Quit;
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const Uint16 kmod = e.key.keysym.mod;
            const bool enter = e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER;
            // Alt+Enter never reaches the program: both press and release are dropped. Only the
            // first press, not repeats, toggles full screen, so holding the keys does not flip
            // back and forth.
            if (enter && (kmod & KMOD_ALT)) {
                if (e.type == SDL_KEYDOWN && !e.key.repeat && window_) ToggleFullscreen();
                return false;
            }
            out.key = KeyFromSdlKeycode(e.key.keysym.sym);
            if (out.key == Key::None) return false;
            out.type = e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
            out.repeat = e.key.repeat != 0;
            out.ctrl = (kmod & KMOD_CTRL) != 0;
            out.shift = (kmod & KMOD_SHIFT) != 0;
            out.alt = (kmod & KMOD_ALT) != 0;
            // Buttons come from SDL's current mouse state; Shift and Ctrl come from the key
            // event's own modifiers.
            out.buttons = ButtonBits(SDL_GetMouseState(nullptr, nullptr), kmod);
            return true;
        }
        case SDL_MOUSEMOTION:
            out.type = EventType::MouseMove;
            MapMouse(e.motion.x, e.motion.y, out.x, out.y);
            out.buttons = ButtonBits(e.motion.state, mod);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            out.key = MouseKey(e.button.button);
            if (out.key == Key::None) return false;
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
            MapMouse(e.button.x, e.button.y, out.x, out.y);
            // Uses SDL's current button state rather than a field of the event.
            out.buttons = ButtonBits(SDL_GetMouseState(nullptr, nullptr), mod);
            break;
        default:
            return false;
    }
    // Only mouse events reach this point; key events returned earlier with their own modifier
    // flags.
    out.ctrl = (mod & KMOD_CTRL) != 0;
    out.shift = (mod & KMOD_SHIFT) != 0;
    out.alt = (mod & KMOD_ALT) != 0;
    return true;
}

// Skips any events Translate rejects, so each call returns the next usable event or empties the
// queue. Returns false when video never started.
bool SdlVideo::PollEvent(InputEvent& event) {
    if (!videoUp_) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (Translate(e, event)) return true;
    }
    return false;
}

}  // namespace

// Starts and stops SDL's video once to see whether any driver works.
bool SdlVideoAvailable() {
    if (!InitVideoQuietly()) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

std::unique_ptr<Video> CreateSdlVideo(const VideoOptions& options) {
    return std::make_unique<SdlVideo>(options);
}

}  // namespace platform
