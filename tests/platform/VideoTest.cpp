/*
 * Tests the display layer: a headless video backend with a persistent 32-bit screen buffer, a
 * present counter and a queue of injected input events; viewport fitting of a fixed-size screen
 * into a window, with mappings in both directions between window and screen pixels; the
 * translation of SDL key codes into the player's keys; and the real SDL backend on the dummy
 * driver. Both backend tests follow the same order: CreateWindow, OpenScreen, LockScreen, writes
 * to the pixels, UnlockScreen, Present, then CloseScreen.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/HeadlessVideo.h"
#include "platform/MessageBox.h"
#include "platform/SdlKeys.h"
#include "platform/Viewport.h"

using namespace platform;

// The lock reports a byte pitch of 4 bytes per pixel, so 512 wide gives 2048, and pixel (3, 2)
// starts at byte 2 * 2048 + 3 * 4 = 4108.
TEST(HeadlessVideo, ScreenIsAPersistentBufferOfTheMode) {
    HeadlessVideo video;
    ScreenLock lock;
    // With no window or screen, LockScreen fails and leaves pixels null, and Present is not
    // counted.
    EXPECT_FALSE(video.LockScreen(lock));  // closed: nothing to draw on
    EXPECT_EQ(lock.pixels, nullptr);
    video.Present();                        // and nothing happens
    EXPECT_EQ(video.PresentCount(), 0);

    ASSERT_TRUE(video.CreateWindow("t"));
    ASSERT_TRUE(video.OpenScreen(512, 384));
    // The headless backend reports no display even with a window and an open screen; the SDL test
    // below expects the opposite.
    EXPECT_FALSE(DisplayPresent());
    ASSERT_TRUE(video.LockScreen(lock));
    EXPECT_EQ(lock.width, 512);
    EXPECT_EQ(lock.height, 384);
    EXPECT_EQ(lock.pitch, 2048);
    // Bytes b, g, r, a of pixel (3, 2).
    const std::uint8_t px[4] = {0x10, 0x20, 0x30, 0x40};
    std::memcpy(lock.pixels + 2 * lock.pitch + 3 * 4, px, 4);
    video.UnlockScreen();
    video.Present();
    EXPECT_EQ(video.PresentCount(), 1);
    // What was drawn stays for the next frame.
    ASSERT_TRUE(video.LockScreen(lock));
    EXPECT_EQ(std::memcmp(lock.pixels + 2 * lock.pitch + 12, px, 4), 0);
    // Read back as one 32-bit word, the bytes 0x10, 0x20, 0x30, 0x40 are expected as 0x40302010,
    // with alpha in the top byte; the index is row * 512 + column.
    EXPECT_EQ(video.Pixels()[2 * 512 + 3], 0x40302010u);
    EXPECT_EQ(video.Pixels()[0], 0u);
    video.UnlockScreen();

    // Closing twice is harmless. Once closed, the screen cannot be locked, and OpenScreen refuses
    // a zero width and a height of 100000.
    video.CloseScreen();
    video.CloseScreen();
    EXPECT_FALSE(video.ScreenOpen());
    EXPECT_FALSE(video.LockScreen(lock));
    EXPECT_FALSE(video.OpenScreen(0, 480));
    EXPECT_FALSE(video.OpenScreen(640, 100000));
}

// Injected events leave PollEvent in the order they went in, and PollEvent returns false once the
// queue is empty.
TEST(HeadlessVideo, InjectedEventsComeOutInOrder) {
    HeadlessVideo video;
    InputEvent e;
    EXPECT_FALSE(video.PollEvent(e));
    InputEvent key;
    key.type = EventType::KeyDown;
    key.key = Key::S;
    key.ctrl = true;
    InputEvent move;
    move.type = EventType::MouseMove;
    move.x = -3;
    move.y = 700;
    // The combined left and middle mask is expected to read 0x11, and coordinates outside the
    // screen (-3) pass through unchanged.
    move.buttons = kButtonLeft | kButtonMiddle;
    video.Inject(key);
    video.Inject(move);
    ASSERT_TRUE(video.PollEvent(e));
    EXPECT_EQ(e.type, EventType::KeyDown);
    EXPECT_EQ(e.key, Key::S);
    EXPECT_TRUE(e.ctrl);
    ASSERT_TRUE(video.PollEvent(e));
    EXPECT_EQ(e.type, EventType::MouseMove);
    EXPECT_EQ(e.x, -3);
    EXPECT_EQ(e.buttons, 0x11);
    EXPECT_FALSE(video.PollEvent(e));
    // The headless backend exposes the warp target through WarpX and WarpY so that tests can check
    // it.
    video.WarpMouse(100, 50);
    EXPECT_EQ(video.WarpX(), 100);
    EXPECT_EQ(video.WarpY(), 50);
}

TEST(Viewport, ScalesByWholeFactorsWhenTheyFitElseKeepsTheShape) {
    struct Case {
        int winW, winH, scrW, scrH;
        Viewport expected;
    } cases[] = {
        {640, 480, 640, 480, {0, 0, 640, 480}},
        {1280, 960, 640, 480, {0, 0, 1280, 960}},
        {1920, 1080, 640, 480, {320, 60, 1280, 960}},   // 2x, centred with borders
        {1920, 1080, 512, 384, {448, 156, 1024, 768}},  // 3x does not fit the height
        {600, 480, 640, 480, {0, 15, 600, 450}},         // smaller: fractional, shape kept
        {640, 300, 640, 480, {120, 0, 400, 300}},
        {0, 0, 640, 480, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Example: 640x480 in 1920x1080 takes the whole factor min(3, 2) = 2, giving 1280x960
        // centred at ((1920 - 1280) / 2, (1080 - 960) / 2) = (320, 60); 600x480 is smaller than
        // the screen, so the scale is 600 / 640 and the result is 600x450 at y = 15.
        const Viewport v = FitScreen(c.winW, c.winH, c.scrW, c.scrH);
        EXPECT_EQ(v.x, c.expected.x) << c.winW << "x" << c.winH;
        EXPECT_EQ(v.y, c.expected.y) << c.winW << "x" << c.winH;
        EXPECT_EQ(v.w, c.expected.w) << c.winW << "x" << c.winH;
        EXPECT_EQ(v.h, c.expected.h) << c.winW << "x" << c.winH;
    }
}

// At 2x the window offset is divided by two and rounded down, not toward zero: 319 gives (319 -
// 320) / 2 = -1, and window (0, 0) gives (-160, -30).
TEST(Viewport, MousePositionsMapBackToScreenPixels) {
    const Viewport v = FitScreen(1920, 1080, 640, 480);  // 2x at (320, 60)
    struct Case {
        int wx, wy, sx, sy;
    } cases[] = {
        {320, 60, 0, 0}, {321, 61, 0, 0}, {322, 62, 1, 1}, {1599, 1019, 639, 479},
        {1600, 1020, 640, 480},  // just past the screen
        {319, 59, -1, -1},       // in the border left and above: negative
        {0, 0, -160, -30},
    };
    for (const Case& c : cases) {
        int sx = 0, sy = 0;
        WindowToScreen(v, 640, 480, c.wx, c.wy, sx, sy);
        EXPECT_EQ(sx, c.sx) << c.wx;
        EXPECT_EQ(sy, c.sy) << c.wy;
    }
    // Screen -> window -> screen is the identity wherever a screen pixel covers at least
    // one window pixel.
    struct Trip {
        int winW, winH, scrW, scrH;
    } trips[] = {{1920, 1080, 640, 480}, {1000, 700, 512, 384}, {2000, 1200, 512, 384}};
    for (const Trip& t : trips) {
        const Viewport vp = FitScreen(t.winW, t.winH, t.scrW, t.scrH);
        // Each value of s stays below 384, so it is a valid pixel on every screen in the trips.
        for (int s : {0, 1, 100, 383}) {
            int wx = 0, wy = 0, sx = 0, sy = 0;
            ScreenToWindow(vp, t.scrW, t.scrH, s, s, wx, wy);
            WindowToScreen(vp, t.scrW, t.scrH, wx, wy, sx, sy);
            EXPECT_EQ(sx, s);
            EXPECT_EQ(sy, s);
        }
    }
}

// Several SDL codes map to one key (keypad plus, plus and equals all give Plus); keys the player
// does not handle, such as Tab, Shift and F13, give Key::None.
TEST(SdlKeys, MapsTheKeysThePlayerUses) {
    struct Case {
        SDL_Keycode code;
        Key key;
    } cases[] = {
        {SDLK_ESCAPE, Key::Escape}, {SDLK_F1, Key::F1},         {SDLK_F12, Key::F12},
        {SDLK_UP, Key::Up},         {SDLK_LEFT, Key::Left},     {SDLK_PAGEUP, Key::PageUp},
        {SDLK_PAGEDOWN, Key::PageDown}, {SDLK_HOME, Key::Home}, {SDLK_END, Key::End},
        {SDLK_INSERT, Key::Insert}, {SDLK_DELETE, Key::Delete}, {SDLK_KP_PLUS, Key::Plus},
        {SDLK_PLUS, Key::Plus},     {SDLK_EQUALS, Key::Plus},   {SDLK_MINUS, Key::Minus},
        {SDLK_KP_MINUS, Key::Minus}, {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter},
        {SDLK_SPACE, Key::Space},   {SDLK_a, Key::A},           {SDLK_s, Key::S},
        {SDLK_z, Key::Z},           {SDLK_0, Key::Digit0},      {SDLK_9, Key::Digit9},
        {SDLK_TAB, Key::None},      {SDLK_LSHIFT, Key::None},   {SDLK_F13, Key::None},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyFromSdlKeycode(c.code), c.key) << c.code;
}

// The real backend, on SDL's dummy video driver when nothing else is there. Skipped when SDL
// cannot start video at all.
TEST(SdlVideo, OpensPresentsAndClosesOnTheDummyDriver) {
    // A driver already chosen in the environment is kept; only when none is set is the dummy
    // driver forced, so the test can run without a display.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (!SdlVideoAvailable()) GTEST_SKIP() << SDL_GetError();
    {
        auto video = CreateSdlVideo();
        ASSERT_TRUE(video->CreateWindow("quillmarsh test"));
        EXPECT_TRUE(DisplayPresent());
        // A missing renderer skips the test instead of failing it.
        if (!video->OpenScreen(640, 480)) GTEST_SKIP() << "no renderer: " << SDL_GetError();
        ScreenLock lock;
        ASSERT_TRUE(video->LockScreen(lock));
        EXPECT_EQ(lock.pitch, 640 * 4);
        // The fill covers pitch * height bytes, the whole locked buffer.
        std::memset(lock.pixels, 0x7F, static_cast<size_t>(lock.pitch) * lock.height);
        video->UnlockScreen();
        video->Present();
        video->WarpMouse(10, 10);
        InputEvent e;
        // Drains whatever events SDL has queued; the loop body is empty on purpose.
        while (video->PollEvent(e)) {
        }
        video->CloseScreen();
        EXPECT_FALSE(video->LockScreen(lock));
        video->CloseScreen();
    }
    // Once the video object is destroyed at the end of the block, no display is reported.
    EXPECT_FALSE(DisplayPresent());
}
