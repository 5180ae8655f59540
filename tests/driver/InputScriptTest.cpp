/*
 * Tests the reader of input session scripts. Each line holds a frame number and an event, and
 * becomes a timed platform input event. The tests check that comments, blank lines, letter case
 * and CRLF endings are accepted. They check that the mouse position, held buttons and Ctrl carry
 * over onto later events, and that Apply hands each event out once in its own frame. They also
 * check that every fault names the file and the line, and that the player takes the script through
 * --input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FatalCatcher.h"
#include "TestFiles.h"
#include "driver/InputScript.h"
#include "driver/Options.h"

namespace {

using platform::EventType;
using platform::InputEvent;
using platform::Key;

// Parses under the name "session.txt", which the fault messages quote back.
std::vector<wInputScript::Timed> Parse(const std::string& text) {
    wInputScript s;
    s.Parse(text, "session.txt");
    return s.Events();
}

TEST(InputScript, ReadsEveryKindOfEvent) {
    const auto events = Parse(
        "# a session\n"
        "\n"
        "3 key down F2   # edit mode\n"
        "3 KEY UP f2\r\n"
        "10 mouse move 300 -4\n"
        "11 mouse down left\n"
        "12 mouse move 320 300\n"
        "12 mouse down right\n"
        "13 mouse up left\n"
        "20 key down Ctrl\n"
        "20 key down s\n"
        "21 key up S\n"
        "21 key up ctrl\n"
        "22 key down PageDown\n"
        "23 key down 7\n"
        "24 key down F12\n"
        "30 quit\n");
    // Fifteen event lines, less the Ctrl down and Ctrl up lines, give thirteen events.
    ASSERT_EQ(events.size(), 13u);  // the modifier lines make no event of their own
    struct Want {
        long frame;
        EventType type;
        Key key;
        int x, y, buttons;
        // Must be true exactly while a Ctrl key line is held down: frames 20 and 21 here.
        bool ctrl;
    } want[] = {
        {3, EventType::KeyDown, Key::F2, 0, 0, 0, false},
        {3, EventType::KeyUp, Key::F2, 0, 0, 0, false},
        {10, EventType::MouseMove, Key::None, 300, -4, 0, false},
        {11, EventType::MouseDown, Key::MouseLeft, 300, -4, platform::kButtonLeft, false},
        {12, EventType::MouseMove, Key::None, 320, 300, platform::kButtonLeft, false},
        {12, EventType::MouseDown, Key::MouseRight, 320, 300, platform::kButtonLeft | platform::kButtonRight, false},
        {13, EventType::MouseUp, Key::MouseLeft, 320, 300, platform::kButtonRight, false},
        {20, EventType::KeyDown, Key::S, 320, 300, platform::kButtonRight | platform::kModCtrl, true},
        {21, EventType::KeyUp, Key::S, 320, 300, platform::kButtonRight | platform::kModCtrl, true},
        {22, EventType::KeyDown, Key::PageDown, 320, 300, platform::kButtonRight, false},
        {23, EventType::KeyDown, Key::Digit7, 320, 300, platform::kButtonRight, false},
        {24, EventType::KeyDown, Key::F12, 320, 300, platform::kButtonRight, false},
        {30, EventType::Quit, Key::None, 320, 300, platform::kButtonRight, false},
    };
    size_t i = 0;
    for (const Want& w : want) {
        SCOPED_TRACE(i);
        const wInputScript::Timed& e = events[i];
        EXPECT_EQ(e.frame, w.frame);
        EXPECT_EQ(e.event.type, w.type);
        EXPECT_EQ(e.event.key, w.key);
        // Key events are not checked for position, although the table lists the carried-over one
        // for them.
        if (w.type != EventType::KeyDown && w.type != EventType::KeyUp) {
            EXPECT_EQ(e.event.x, w.x);
            EXPECT_EQ(e.event.y, w.y);
        }
        // The button mask builds up across lines: left is pressed at 11, right is added at 12, and
        // left is released at 13, leaving right alone. Ctrl, held from 20 until its release after
        // "key up S", adds kModCtrl to the mask as well.
        EXPECT_EQ(e.event.buttons, w.buttons);
        EXPECT_EQ(e.event.ctrl, w.ctrl);
        ++i;
    }
}

TEST(InputScript, AppliesTheEventsOfEachFrameOnce) {
    wInputScript s;
    s.Parse("0 key down F2\n2 key down Left\n2 key down Right\n5 quit\n", "s");
    std::vector<std::pair<long, Key>> seen;
    // Frames 1, 3, 4, 6 and 7 have no lines, so the callback must not fire for them. Quit carries
    // Key::None.
    for (long frame = 0; frame < 8; ++frame) {
        s.Apply(frame, [&](const InputEvent& e) { seen.push_back({frame, e.key}); });
    }
    const std::vector<std::pair<long, Key>> want = {
        {0, Key::F2}, {2, Key::Left}, {2, Key::Right}, {5, Key::None}};
    EXPECT_EQ(seen, want);
}

// Covers frames that are not numbers, are negative, overflow or go backwards; unknown words; a
// wrong count of arguments; positions beyond ±65535; and key names with a leading zero.
TEST(InputScript, FaultsNameTheFileAndTheLine) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"1 key down F2\n2 jump\n", "session.txt: line 2: unknown event \"jump\""},
        {"x key down F2\n", "session.txt: line 1: a line starts with its frame number, not \"x\""},
        {"-1 quit\n", "session.txt: line 1: a line starts with its frame number, not \"-1\""},
        {"5 quit\n4 quit\n", "session.txt: line 2: frame 4 comes after frame 5"},
        {"1 key press F2\n", "session.txt: line 1: a key goes \"down\" or \"up\", not \"press\""},
        {"1 key down F13\n", "session.txt: line 1: unknown key \"F13\""},
        {"1 key down F01\n", "session.txt: line 1: unknown key \"F01\""},
        {"1 key down\n", "session.txt: line 1: unknown event \"key down\""},
        {"1 mouse move 1\n", "session.txt: line 1: unknown event \"mouse move 1\""},
        {"1 mouse move 1 99999\n", "session.txt: line 1: a mouse position is two whole numbers within +-65535"},
        {"1 mouse down wheel\n", "session.txt: line 1: unknown mouse button \"wheel\" (left, right or middle)"},
        {"1 quit now\n", "session.txt: line 1: unknown event \"quit now\""},
        {"99999999999999999999 quit\n",
         "session.txt: line 1: a line starts with its frame number, not \"99999999999999999999\""},
        {"\n\n3 mouse\n", "session.txt: line 3: unknown event \"mouse\""},
    };
    for (const Case& c : cases) {
        EXPECT_FATAL(Parse(c.text), c.message) << c.text;
    }
    // The second line holds 1100 spaces, over the 1023-byte limit, and must fail even though it
    // holds only blanks.
    EXPECT_FATAL(Parse("1 quit\n" + std::string(1100, ' ') + "\n"), "session.txt: line 2: the line is longer than 1023 bytes");
}

TEST(InputScript, LoadsAFileAndNamesAMissingOne) {
    ScratchDir dir;
    WriteText(dir / "s.txt", "4 key down Escape\n");
    wInputScript s;
    s.Load(dir / "s.txt");
    ASSERT_EQ(s.Events().size(), 1u);
    EXPECT_EQ(s.Events()[0].event.key, Key::Escape);
    // The fault for an unreadable file starts with the path exactly as it was given.
    EXPECT_FATAL(s.Load(dir / "none.txt"), dir / "none.txt" + ": cannot read the input file");
}

TEST(InputScript, IsACommandLineOption) {
    const char* argv[] = {"quillmarsh", "--headless", "--input", "session.txt"};
    wPlayerOptions o;
    std::string message;
    ASSERT_EQ(ParsePlayerOptions(4, argv, o, message), wOptionsResult::Run);
    EXPECT_EQ(o.inputPath, "session.txt");
    const char* bare[] = {"quillmarsh", "--input"};
    // "--input" as the last argument has no file name after it, so the result is Usage together
    // with that message.
    EXPECT_EQ(ParsePlayerOptions(2, bare, o, message), wOptionsResult::Usage);
    EXPECT_NE(message.find("--input needs a file name"), std::string::npos);
}

}  // namespace
