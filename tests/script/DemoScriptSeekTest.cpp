#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptTestSupport.h"
#include "script/DemoScript.h"
#include "script/EventObject.h"
#include "script/NumberObject.h"
#include "script/objects/Surface32Object.h"

using scripttest::AddRecordingEffect;
using scripttest::LoadScriptText;
using scripttest::wRecordingEffect;

namespace {

// Parts whose recording effects last [0, 1000).
struct Parts : scripttest::PartsScript {
    explicit Parts(const std::vector<int>& starts) : PartsScript(starts, 1000) {}
};

// The oracle is a run from the start, one frame a row: at every position its current part
// and that part's start time are what a seek there gives.
TEST(DemoScriptSeek, GivesThePartAndStartOfARunFromTheStart) {
    const std::vector<std::vector<int>> scripts = {{0, 128, 192}, {64, 128}, {0, 1, 2, 300}, {0}};
    for (const std::vector<int>& starts : scripts) {
        Parts played(starts);
        for (int at = 0; at < 400; ++at) {
            played.Run(static_cast<float>(at));
            Parts sought(starts);
            sought.script.Seek(static_cast<float>(at));
            const int index = played.script.CurrentPartIndex();
            ASSERT_EQ(sought.script.CurrentPartIndex(), index) << "at " << at << ", first start " << starts[0];
            EXPECT_EQ(sought.script.PartIndexAt(static_cast<float>(at)), index);
            EXPECT_FLOAT_EQ(sought.script.CurrentPart()->starttime, played.script.CurrentPart()->starttime) << at;
            EXPECT_EQ(GetCurrentPart(), sought.script.CurrentPart());
            // And from there on both play alike.
            played.Run(static_cast<float>(at) + 0.5f);
            sought.Run(static_cast<float>(at) + 0.5f);
            EXPECT_EQ(sought.script.CurrentPartIndex(), played.script.CurrentPartIndex());
            EXPECT_EQ(sought.effects[static_cast<size_t>(index)]->runs.back(), played.effects[static_cast<size_t>(index)]->runs.back());
        }
    }
}

// Parts follow one another in script order: a part whose start comes before the start of
// the one in front of it plays from that one's start on (a run from the start reaches it
// on the next frame, as it reaches the second of two parts that start together; a seek
// goes straight to it).
TEST(DemoScriptSeek, PartsFollowInScriptOrder) {
    struct Case {
        std::vector<int> starts;
        float at;
        int index;
        float start;
    } cases[] = {
        {{0, 200, 100, 300}, 150, 0, 0},   {{0, 200, 100, 300}, 250, 2, 200},
        {{0, 200, 100, 300}, 300, 3, 300}, {{0, 128, 128, 256}, 128, 2, 128},
        {{64, 128}, 10, 0, 0},             {{64, 128}, 128, 1, 128},
    };
    for (const Case& c : cases) {
        Parts p(c.starts);
        p.script.Seek(c.at);
        EXPECT_EQ(p.script.CurrentPartIndex(), c.index) << c.at;
        EXPECT_FLOAT_EQ(p.script.PartStart(c.index), c.start) << c.at;
        EXPECT_FLOAT_EQ(p.script.CurrentPart()->starttime, c.start) << c.at;
    }
}

// Backward and forward: after a seek the next part starts when its position is reached,
// as many times as the section is played again.
TEST(DemoScriptSeek, JumpsBackAndPlaysTheNextPartsAgain) {
    Parts p({0, 128, 192});
    p.Run(0.0f);
    p.Run(200.0f);
    p.Run(201.0f);
    ASSERT_EQ(p.script.CurrentPartIndex(), 2);
    for (int round = 0; round < 2; ++round) {
        p.script.Seek(100.0f);
        EXPECT_EQ(p.script.CurrentPartIndex(), 0);
        p.Run(100.0f);
        EXPECT_EQ(p.effects[0]->runs.back(), 100.0f);
        p.Run(130.0f);
        EXPECT_EQ(p.script.CurrentPartIndex(), 1);
        EXPECT_FLOAT_EQ(p.script.CurrentPart()->starttime, 130.0f);
        p.Run(192.0f);
        EXPECT_EQ(p.script.CurrentPartIndex(), 2);
    }
}

TEST(DemoScriptSeek, AScriptWithoutPartsOnlyTakesThePosition) {
    wDemoScript script;
    script.Seek(77.0f);
    EXPECT_EQ(script.CurrentPart(), nullptr);
    EXPECT_FALSE(script.Commence());
    EXPECT_FLOAT_EQ(GetPosrow(), 77.0f);
}

// A Number that switches on an Event switches again after a seek past the event, and
// takes its own source again after a seek before it: the state a run from the start has
// there.
TEST(DemoScriptSeek, ReArmsNumberSwitches) {
    wDemoScript script;
    ASSERT_TRUE(LoadScriptText(script,
                               "partie(posrow(0;0))\n"
                               "[posrow(0;0) | posrow(10;0)] Event drop { val = posrow(1;0) }\n"
                               "[posrow(0;0) | posrow(10;0)] Number fast { val = 7 }\n"
                               "[posrow(0;0) | posrow(10;0)] Number spin { val = equ(t), event = drop, num = fast }\n"
                               "[posrow(0;0) | posrow(10;0)] Number late { val = 3, event = posrow(2;0), num = fast }\n"));
    auto* spin = static_cast<wNumberObject*>(script.Parts()[0]->FindParam("spin"));
    auto* late = static_cast<wNumberObject*>(script.Parts()[0]->FindParam("late"));
    wSurface32 frame(512, 256);
    auto run = [&](float at) {
        SetPosrow(at);
        script.Run(&frame, at);
    };
    struct Step {
        float seek;  // -1: no seek before the frame
        float at;
        float spin, late;
    } steps[] = {
        {-1, 0, 0, 3},     {-1, 70, 7, 3},   {-1, 140, 7, 7},  // from the start
        {10, 10, 10, 3},   {-1, 64, 7, 3},                     // back before both events
        {100, 100, 7, 3},  {150, 150, 7, 7},                   // forward past one, then both
        {20, 20, 20, 3},                                       // and back again
    };
    for (const Step& s : steps) {
        if (s.seek >= 0) script.Seek(s.seek);
        run(s.at);
        EXPECT_FLOAT_EQ(spin->value, s.spin) << s.at;
        EXPECT_FLOAT_EQ(late->value, s.late) << s.at;
        EXPECT_EQ(spin->switched, s.at >= 64) << s.at;
    }
}

// Swap exchanges the whole contents: parts, objects and built-ins go together, the script
// kept becomes current, and the other one can go without taking anything of it along.
TEST(DemoScriptSeek, SwapExchangesEverything) {
    wDemoScript live;
    ASSERT_TRUE(LoadScriptText(live, "partie(posrow(0;0))\n[posrow(0;0) | posrow(10;0)] Number a { val = 1 }\n"));
    wSurface32 frame(512, 256);
    live.Run(&frame, 5.0f);
    wNumberObject* oldT = live.T();
    {
        wDemoScript fresh;
        ASSERT_TRUE(LoadScriptText(fresh, "partie(posrow(0;0))\npartie(posrow(1;0))\n"
                                          "[posrow(0;0) | posrow(10;0)] Number b { val = equ(t 2 *) }\n"));
        EXPECT_EQ(GetCurrentScript(), &fresh);
        live.Swap(fresh);
        EXPECT_EQ(GetCurrentScript(), &live);
        EXPECT_EQ(fresh.T(), oldT);
        EXPECT_EQ(fresh.Parts().size(), 1u);
        EXPECT_TRUE(fresh.Commence());
    }
    EXPECT_EQ(GetCurrentScript(), &live);
    ASSERT_EQ(live.Parts().size(), 2u);
    EXPECT_FALSE(live.Commence());
    live.Seek(70.0f);
    live.Run(&frame, 70.0f);
    auto* b = static_cast<wNumberObject*>(live.Parts()[1]->FindParam("b"));
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->value, 12.0f);  // t counts from the part's start at 64
    EXPECT_EQ(live.Default()->picture.pixels, frame.pixels);
}

}  // namespace
