/*
 * Tests how window events become the shared input state. Keys raise command flags, Escape sets
 * quit and F1 sets grab. Mouse positions are kept to 16 bits, and the middle button is taken only
 * from moves. Also covered are the timer's wrapping 32-bit steps and the player's command-line
 * options. Input() is process-wide, so each test resets it before and after use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/Input.h"
#include "shell/Timer.h"
#include "driver/Options.h"
#include "driver/WindowEvents.h"

namespace {

using platform::EventType;
using platform::InputEvent;
using platform::Key;

InputEvent KeyDown(Key k, bool ctrl = false) {
    InputEvent e;
    e.type = EventType::KeyDown;
    e.key = k;
    e.ctrl = ctrl;
    return e;
}

TEST(WindowEvents, KeysRaiseTheirFlags) {
    struct Case {
        InputEvent event;
        int command;  // -1: none
    } cases[] = {
        {KeyDown(Key::F2), EDIT_MODE},      {KeyDown(Key::PageDown), NEXT_POS},
        {KeyDown(Key::PageUp), PREV_POS},   {KeyDown(Key::S, true), SAVE_SPLINE},
        {KeyDown(Key::S), -1},              {KeyDown(Key::Plus), SPL1D_PLUS},
        {KeyDown(Key::Minus), SPL1D_MOINS}, {KeyDown(Key::Insert), INS_KEY},
        {KeyDown(Key::Delete), DEL_KEY},    {KeyDown(Key::Left), PREV_ROW},
        {KeyDown(Key::Down), NEXT_OBJ},
    };
    // The state is reset for each case so that only that key's flag can be set; plain S, without
    // Ctrl, must raise none.
    for (const Case& c : cases) {
        Input() = wInputState();
        HandleWindowEvent(c.event);
        for (int i = 0; i < kCommandCount; ++i) EXPECT_EQ(Input().Messages[i], i == c.command) << i;
        EXPECT_FALSE(Input().quit);
    }
    Input() = wInputState();
    HandleWindowEvent(KeyDown(Key::Escape));
    EXPECT_TRUE(Input().quit);
    HandleWindowEvent(KeyDown(Key::F1));
    EXPECT_TRUE(Input().grab);
    Input() = wInputState();
}

TEST(WindowEvents, MouseKeepsSixteenBitPositionsAndMiddleFollowsMovesOnly) {
    Input() = wInputState();
    InputEvent move;
    move.type = EventType::MouseMove;
    move.x = -1;
    move.y = 20;
    move.buttons = platform::kButtonLeft;
    HandleWindowEvent(move);
    // A position of -1 keeps only its low 16 bits, so it reads 65535.
    EXPECT_EQ(Input().mouse.x, 65535);
    EXPECT_EQ(Input().mouse.y, 20);
    EXPECT_TRUE(Input().mouse.left);

    InputEvent middle;
    middle.type = EventType::MouseDown;
    middle.key = Key::MouseMiddle;
    middle.buttons = platform::kButtonMiddle;
    HandleWindowEvent(middle);
    // A button press, even with the middle bit in its mask, does not set middle.
    EXPECT_FALSE(Input().mouse.middle);

    InputEvent up;
    up.type = EventType::MouseUp;
    up.key = Key::MouseLeft;
    HandleWindowEvent(up);
    EXPECT_FALSE(Input().mouse.left);
    Input() = wInputState();
}

TEST(Timer, StepsAreSignedLow32BitDifferences) {
    wTimer t;
    t.ResetAt(0xFFFFFF00ull);
    // The low words give 0x100 - 0xFFFFFF00 = 0x200 modulo 2^32, that is 512 ticks, which read as
    // 512e-6 seconds.
    EXPECT_FLOAT_EQ(t.ElapsedAt(0x1000000000ull + 0x100), 512e-6f);  // low words wrap
    t.ResetAt(0);
    // 0x80000000 taken as a signed 32-bit step is -2^31.
    EXPECT_LT(t.ElapsedAt(0x80000000ull), 0.0f);  // a step of 2^31 reads as negative
}

// Puts the program name in front as argv[0], as a real command line has.
wOptionsResult Parse(std::vector<const char*> args, wPlayerOptions& o) {
    args.insert(args.begin(), "quillmarsh");
    std::string message;
    return ParsePlayerOptions(static_cast<int>(args.size()), args.data(), o, message);
}

TEST(Options, CommandLine) {
    wPlayerOptions o;
    ASSERT_EQ(Parse({"--headless", "--fps", "30", "--frames", "10", "--until", "3007", "--shots",
                     "out", "--every", "5", "--wav", "a.wav", "--window", "800x600", "--latency",
                     "40"},
                    o),
              wOptionsResult::Run);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.fps, 30);
    EXPECT_EQ(o.frames, 10);
    EXPECT_EQ(o.until, 3007.0f);
    EXPECT_EQ(o.shotsDir, "out");
    EXPECT_EQ(o.every, 5);
    EXPECT_EQ(o.windowWidth, 800);
    EXPECT_EQ(o.latencyMs, 40);

    // Each list must be refused with Usage: an unknown flag, a missing or zero value, a size with
    // no height, --wav without --headless, and a negative frame count.
    const std::vector<std::vector<const char*>> bad = {
        {"--bogus"}, {"--fps"}, {"--fps", "0"}, {"--every", "0"}, {"--window", "800"},
        {"--wav", "a.wav"},  // needs --headless
        {"--frames", "-3"},
    };
    for (const auto& args : bad) {
        wPlayerOptions x;
        EXPECT_EQ(Parse(args, x), wOptionsResult::Usage) << args[0];
    }
}

}  // namespace
