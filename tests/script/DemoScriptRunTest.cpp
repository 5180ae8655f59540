/*
 * Tests how wDemoScript plays frame by frame. Run takes the frame and the music position, starts
 * parts in script order, and runs each object of the current part while the part's own time lies
 * in the object's window. PartsFixture builds parts at the given starts with one recording effect
 * each, so the times each effect was run with can be compared. Further cases cover the built-ins
 * "t" and "default", Numbers made for an effect's parameters, the entries offered by ScanObjects,
 * and what a destroyed script leaves behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "FatalCatcher.h"
#include "ScriptTestSupport.h"
#include "script/DemoScript.h"
#include "script/EditorSpline.h"
#include "script/NumberObject.h"
#include "script/objects/Surface32Object.h"

using scripttest::AddRecordingEffect;
using scripttest::LoadScriptText;
using scripttest::wRecordingEffect;

namespace {

using PartsFixture = scripttest::PartsScript;

// Before the first Run no part has started. The first Run makes part 0 current at once although
// its event is at 512, records 3 as its start, and runs its effect with part time 3-3 = 0.
TEST(DemoScriptRunTest, FirstPartStartsOnTheFirstFrameWhateverItsEvent) {
    PartsFixture f({512});
    EXPECT_FALSE(f.script.Commence());
    f.script.Run(&f.frame, 3.0f);
    EXPECT_TRUE(f.script.Commence());
    EXPECT_EQ(f.script.CurrentPart(), f.script.Parts()[0].get());
    EXPECT_EQ(GetCurrentPart(), f.script.Parts()[0].get());
    EXPECT_FLOAT_EQ(f.script.Parts()[0]->starttime, 3.0f);
    EXPECT_EQ(f.effects[0]->runs, std::vector<float>{0.0f});
}

// A part starts when the position reaches its event, but each frame only the next part in order
// can start.
TEST(DemoScriptRunTest, AtMostOnePartChangePerFrameOnJumps) {
    PartsFixture f({0, 128, 192});
    f.script.Run(&f.frame, 0.0f);
    f.script.Run(&f.frame, 100.0f);
    EXPECT_EQ(f.script.CurrentPartIndex(), 0);
    f.script.Run(&f.frame, 250.0f);  // past both later parts: only the next one starts
    EXPECT_EQ(f.script.CurrentPartIndex(), 1);
    EXPECT_FLOAT_EQ(f.script.Parts()[1]->starttime, 250.0f);
    f.script.Run(&f.frame, 251.0f);
    EXPECT_EQ(f.script.CurrentPartIndex(), 2);
    EXPECT_FLOAT_EQ(f.script.Parts()[2]->starttime, 251.0f);
    f.script.Run(&f.frame, 10.0f);  // parts never go back
    EXPECT_EQ(f.script.CurrentPartIndex(), 2);
    EXPECT_EQ(f.effects[1]->runs, std::vector<float>{0.0f});
    EXPECT_EQ(f.effects[2]->runs, std::vector<float>{0.0f});  // at 10 the part's time is negative
}

// An object runs with the part time minus its window start, while the part time lies in [start,
// end). With the part started at 130, position 150 gives "first" the time 20. "late" (32 to 40)
// runs at 162 with 0 and at 169.5 with 7.5. At 194 the part time is 64, past the end of "first",
// and "never" has an empty window.
TEST(DemoScriptRunTest, ObjectsRunInsideTheirWindowWithTheirOwnTime) {
    wDemoScript script;
    ASSERT_TRUE(LoadScriptText(script, "partie(posrow(0;0))\n"));
    wListParam none, none2, none3;
    wRecordingEffect* first = AddRecordingEffect(script, "first", 0, 64, none);
    wRecordingEffect* late = AddRecordingEffect(script, "late", 32, 40, none2);
    wRecordingEffect* never = AddRecordingEffect(script, "never", 10, 10, none3);
    wSurface32 frame(512, 256);
    script.Run(&frame, 130.0f);  // the part becomes current at 130
    for (float time : {129.0f, 150.0f, 162.0f, 169.5f, 172.0f, 193.75f, 194.0f}) script.Run(&frame, time);
    EXPECT_EQ(first->runs, (std::vector<float>{0.0f, 20.0f, 32.0f, 39.5f, 42.0f, 63.75f}));
    EXPECT_EQ(late->runs, (std::vector<float>{0.0f, 7.5f}));
    EXPECT_TRUE(never->runs.empty());
    // Nothing ran in the last frame: "t" holds the music position.
    EXPECT_FLOAT_EQ(script.T()->value, 194.0f);
}

// "default" wraps whatever frame Run is given. A window of a surface keeps the parent's pitch, so
// Window(frame, 8, 8, 40, 24) is 32 wide with pitch 512. Run also sets the global position.
TEST(DemoScriptRunTest, DefaultFollowsTheFrameAndTHoldsTheTime) {
    wDemoScript script;  // no part: Run only updates "t" and "default"
    wSurface32 frame(512, 256);
    script.Run(&frame, 42.0f);
    EXPECT_FLOAT_EQ(script.T()->value, 42.0f);
    EXPECT_EQ(script.Default()->picture.pixels, frame.pixels);
    EXPECT_EQ(script.Default()->picture.width, 512);
    EXPECT_EQ(script.Default()->picture.pitch, 512);
    wSurface32 other = wSurface32::Window(frame, 8, 8, 40, 24);
    script.Run(&other, 43.0f);
    EXPECT_EQ(script.Default()->picture.pixels, other.pixels);
    EXPECT_EQ(script.Default()->picture.width, 32);
    EXPECT_EQ(script.Default()->picture.pitch, 512);
    EXPECT_FLOAT_EQ(GetPosrow(), 43.0f);
}

// The effect's "zoom" becomes a Number that runs before the effect in the same frame, so the -1
// set here is replaced by 2.5.
TEST(DemoScriptRunTest, NumbersMadeOnTheFlyRunAheadOfTheirUser) {
    wDemoScript script;
    ASSERT_TRUE(LoadScriptText(script, "partie(posrow(0;0))\n"));
    wListParam list;
    list.Add("zoom", "2.5");
    wRecordingEffect* fx = AddRecordingEffect(script, "fx", 0, 64, list, {"zoom"});
    fx->numbers[0]->value = -1.0f;
    wSurface32 frame(512, 256);
    script.Run(&frame, 0.0f);
    EXPECT_FLOAT_EQ(fx->numbers[0]->value, 2.5f);
}

class SplineEntry : public wEditorSpline {
public:
    int GetKind() const override { return 2; }
};

class EditableParam : public wDemoParam {
public:
    explicit EditableParam(TypeParam kind) : kind_(kind) {}
    void Run() override {}
    TypeParam GetType() const override { return kind_; }
    // Copies the parameter's name and starttime into the entry, so the test can read them from
    // what ScanObjects returns.
    std::unique_ptr<wEditorSpline> MakeEditorSpline() override {
        auto e = std::make_unique<SplineEntry>();
        e->name = name;
        e->starttime = starttime;
        return e;
    }

private:
    TypeParam kind_;
};

// Only objects of the part playing at the given position are offered, and only those whose window
// holds the part time and whose type gives an entry. At 12 the Color object, the window from 64
// and the second part's object are left out.
TEST(DemoScriptRunTest, ScanObjectsOffersTheEditableSplinesOfThePartThatPlays) {
    wDemoScript script;
    ASSERT_TRUE(LoadScriptText(script, "partie(posrow(0;0))\npartie(posrow(1;0))\n"));
    struct Made {
        const char* name;
        TypeParam kind;
        float start, end;
        int part;
    };
    const Made made[] = {
        {"spline", TypeParamSpline2d, 0, 64, 0}, {"mvt", TypeParamMvt, 10, 20, 0},
        {"colour", TypeParamColor, 0, 64, 0},    {"later", TypeParamSpline2d, 64, 128, 0},
        {"second", TypeParamSpline2d, 0, 64, 1}, {"number", TypeParamNumber, 0, 64, 0},
    };
    for (const Made& m : made) {
        auto p = std::make_unique<EditableParam>(m.kind);
        p->InitDemoObject(std::make_unique<wPosRawEvent>(m.start), std::make_unique<wPosRawEvent>(m.end), m.name);
        script.Parts()[static_cast<size_t>(m.part)]->PushBack(script.Adopt(std::move(p)));
    }
    std::vector<std::unique_ptr<wEditorSpline>> entries;
    script.ScanObjects(entries, 12.0f);
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e->name);
    EXPECT_EQ(names, (std::vector<std::string>{"spline", "mvt", "number"}));
    EXPECT_FLOAT_EQ(entries[1]->starttime, 10.0f);

    // At 70 the second part (from 64) plays: its windows count from 64, and its entry's
    // time is 0 at its own start.
    entries.clear();
    script.ScanObjects(entries, 70.0f);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->name, "second");
    EXPECT_FLOAT_EQ(entries[0]->starttime, 64.0f);
    EXPECT_EQ(script.PartIndexAt(63.9f), 0);
    EXPECT_EQ(script.PartIndexAt(64.0f), 1);
}

// Destroying the script must not write to the frame it last ran on, and it clears the current
// script.
TEST(DemoScriptRunTest, DestroyingTheScriptLeavesTheFrameAlone) {
    wSurface32 frame(16, 16);
    frame.Clear(wPixel32(1, 2, 3));
    {
        wDemoScript script;
        script.Run(&frame, 0.0f);
    }
    EXPECT_EQ(frame.At(15, 15), wPixel32(1, 2, 3));
    EXPECT_EQ(GetCurrentScript(), nullptr);
}

}  // namespace
