// Where the production plays from: the options of the command line, the loop of a section,
// and the script following every jump of the position (the music's order jumps, the edit
// position, the way back from edit mode).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditModeTestSupport.h"
#include "driver/Options.h"

namespace {

wOptionsResult Parse(std::vector<const char*> args, wPlayerOptions& o, std::string* message = nullptr) {
    args.insert(args.begin(), "quillmarsh");
    std::string m;
    const wOptionsResult r = ParsePlayerOptions(static_cast<int>(args.size()), args.data(), o, m);
    if (message) *message = m;
    return r;
}

TEST(WorkflowOptions, WatchStartLoopAndProduction) {
    wPlayerOptions o;
    ASSERT_EQ(Parse({"--watch", "--start", "200", "--loop", "128", "300", "--production", "/usr/share/x", "--headless"}, o),
              wOptionsResult::Run);
    EXPECT_TRUE(o.watch);
    EXPECT_EQ(o.start, 200.0f);
    EXPECT_EQ(o.loopFrom, 128.0f);
    EXPECT_EQ(o.loopTo, 300.0f);
    EXPECT_EQ(o.productionDir, "/usr/share/x");
    EXPECT_TRUE(o.headless);  // parsing goes on after the two values of --loop

    wPlayerOptions d;
    ASSERT_EQ(Parse({}, d), wOptionsResult::Run);
    EXPECT_FALSE(d.watch);
    EXPECT_LT(d.start, 0.0f);
    EXPECT_LT(d.loopFrom, 0.0f);
    EXPECT_TRUE(d.productionDir.empty());

    const std::vector<std::vector<const char*>> bad = {
        {"--start"}, {"--start", "-1"}, {"--start", "12x"}, {"--start", "4194368"},
        {"--loop", "10"}, {"--loop", "10", "x"}, {"--loop", "300", "128"}, {"--production"},
        {"--production", ""},
    };
    for (const auto& args : bad) {
        wPlayerOptions x;
        std::string message;
        EXPECT_EQ(Parse(args, x, &message), wOptionsResult::Usage) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_EQ(message.rfind("quillmarsh: " + std::string(args[0]), 0), 0u) << message;
    }
    // The last row of the last order a position word holds is a position.
    wPlayerOptions last;
    EXPECT_EQ(Parse({"--start", "4194303"}, last), wOptionsResult::Run);
    EXPECT_EQ(last.start, 4194303.0f);
}

TEST(WorkflowOptions, TheUsageTellsTheNewOptions) {
    const std::string usage = PlayerUsage();
    for (const char* option : {"--watch", "--start POSROW", "--loop FROM TO", "--production DIR"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

// Part 0 paints the frame red, part 1 (from order 1) blue, part 2 (from order 3) green.
const char* kParts =
    "partie(posrow(0;0))\n"
    "[posrow(0;0) | posrow(9;0)] Color c { val = rgb(255;0;0) }\n"
    "[posrow(0;0) | posrow(9;0)] setcolor s { color = c }\n"
    "partie(posrow(1;0))\n"
    "[posrow(0;0) | posrow(9;0)] Color c { val = rgb(0;0;255) }\n"
    "[posrow(0;0) | posrow(9;0)] setcolor s { color = c }\n"
    "partie(posrow(3;0))\n"
    "[posrow(0;0) | posrow(9;0)] Color c { val = rgb(0;255;0) }\n"
    "[posrow(0;0) | posrow(9;0)] setcolor s { color = c }\n";

const wPixel32 kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 255, 0);

std::uint32_t Word(int order, int row) { return static_cast<std::uint32_t>(row * 20) << 16 | static_cast<std::uint32_t>(order); }

class Section : public EditModeTest {
protected:
    void SetUp() override {
        EditModeTest::SetUp();
        LoadScript(kParts);
    }
    void At(int order, int row) { backends.music->word = Word(order, row); }
    // The first frame plays the first part, wherever the music is: the production starts
    // at 0.
    void Start() {
        At(0, 0);
        Frame();
        ASSERT_EQ(Colour(), kRed);
    }
    wPixel32 Colour() const { return editor->frame.At(300, 100); }
};

// The order jumps of Page Up and Page Down take the script along, backward too.
TEST_F(Section, MusicJumpsTakeTheScriptAlong) {
    Start();
    At(1, 10);
    Frame();
    EXPECT_EQ(Colour(), kBlue);
    At(2, 5);
    Raise(PREV_POS);  // to order 1
    EXPECT_EQ(Colour(), kBlue);
    EXPECT_FLOAT_EQ(editor->script.CurrentPart()->starttime, 64.0f);
    Raise(PREV_POS);  // to order 0
    EXPECT_EQ(backends.music->jumps.back(), 0);
    EXPECT_EQ(Colour(), kRed);
    Raise(NEXT_POS);
    Raise(NEXT_POS);
    Raise(NEXT_POS);  // order 3
    EXPECT_EQ(Colour(), kGreen);
}

// The section wraps to its first order as soon as the music is heard past its last one:
// that frame already shows the section's start, and the script goes back with it.
TEST_F(Section, TheLoopWrapsToItsFirstOrder) {
    editor->section.loopFrom = 1;
    editor->section.loopTo = 2;
    Start();
    At(2, 63);
    Frame();
    EXPECT_EQ(Colour(), kBlue);
    EXPECT_TRUE(backends.music->jumps.empty());
    At(3, 0);
    Frame();
    ASSERT_EQ(backends.music->jumps, std::vector<int>{1});
    EXPECT_EQ(Colour(), kBlue);
    EXPECT_FLOAT_EQ(editor->posrow, 64.0f);
    EXPECT_FLOAT_EQ(editor->script.CurrentPart()->starttime, 64.0f);
    EXPECT_FALSE(Input().quit);
    // The production's end and the music's end go round as well, never ending the run.
    At(46, 63);
    Frame();
    EXPECT_EQ(backends.music->jumps.size(), 2u);
    At(100, 0);  // the fake music's order count: the song has ended
    Frame();
    EXPECT_EQ(backends.music->jumps.size(), 3u);
    EXPECT_FALSE(Input().quit);
}

TEST_F(Section, PlayedOnceTheLoopEndsTheRun) {
    editor->section.loopFrom = 0;
    editor->section.loopTo = 0;
    editor->section.loopOnce = true;
    Start();
    At(0, 63);
    Frame();
    EXPECT_FALSE(Input().quit);
    At(1, 0);
    Frame();  // the first frame past the section is the last
    EXPECT_TRUE(Input().quit);
    EXPECT_TRUE(backends.music->jumps.empty());
}

// Moving the edit position back takes the script back to the part that plays there, and
// so does the way back to demo mode at the music's position.
TEST_F(Section, TheEditPositionTakesTheScriptAlong) {
    Start();
    At(3, 8);
    Frame();
    Frame();  // one part change a frame
    EXPECT_EQ(Colour(), kGreen);
    EnterEditMode();  // edit position 0
    Frame();
    EXPECT_EQ(Colour(), kRed);
    GoTo(70.0f);
    Frame();
    EXPECT_EQ(Colour(), kBlue);
    GoTo(300.0f);
    Frame();
    EXPECT_EQ(Colour(), kGreen);
    Raise(PREV_POS);
    Raise(PREV_POS);
    Raise(PREV_POS);  // 108
    EXPECT_EQ(Colour(), kBlue);
    Click("MODE_DEMO");
    At(0, 20);
    Frame();
    EXPECT_EQ(Colour(), kRed);
}

}  // namespace
