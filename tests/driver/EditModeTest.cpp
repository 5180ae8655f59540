#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EditModeTestSupport.h"
#include "script/SplineEditorEntry.h"

namespace {

using platform::EventType;
using platform::Key;

// d starts at order 1 and is declared first (its time is fixed at 200, so that its spline
// is played within its keys whatever the position); c ends at order 2; nothing lives past
// order 4.
const char* kScript =
    "partie(posrow(0;0))\n"
    "[posrow(1;0) | posrow(4;0)] Number d { val = spline(@/d.spl), time = 200 }\n"
    "[posrow(0;0) | posrow(4;0)] Number a { val = spline(@/a.spl) }\n"
    "[posrow(0;0) | posrow(4;0)] Spline2d b { val = @/b.s2d }\n"
    "[posrow(0;0) | posrow(2;0)] Mvt c { val = @/c.mvt }\n";

class EditorModes : public EditModeTest {
protected:
    void SetUp() override {
        EditModeTest::SetUp();
        Write("a.spl", SplineText("SplineSingle", 128, {{0, {3}}, {32, {9.5f}}, {64, {12}}, {96, {10}}}));
        Write("b.s2d", SplineText("Spline2d", 128, {{0, {10, 20}}, {64, {100, 50}}}));
        Write("c.mvt", SplineText("SplineMvt", 128, {{0, {0, 0, 0, 0, 0, 0, 1, 1, 1}}}));
        Write("d.spl", SplineText("SplineSingle", 256, {{80, {1}}, {160, {2}}}));
        LoadScript(kScript);
    }
    wSpline1d& A() { return *static_cast<wEditorSpline1d*>(editor->Objects[Index("a")].get())->spline; }
    size_t Index(const std::string& name) {
        for (size_t i = 0; i < editor->Objects.size(); ++i) {
            if (editor->Objects[i]->name == name) return i;
        }
        ADD_FAILURE() << name << " is not listed";
        return 0;
    }
};

TEST_F(EditorModes, F2EntersEditModeAtPositionZeroWithTheObjectsThere) {
    EnterEditMode();
    EXPECT_TRUE(editor->editorReady);
    EXPECT_EQ(editor->EditPosition(), 0.0f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(SelectedName(), "a");
    EXPECT_EQ(editor->splineKind, 1);
    // The screen holds the three panels: up at (0, 0), left at (0, 224), frame at (128, 224).
    Frame();
    const auto& px = backends.video->Pixels();
    auto screen = [&](int x, int y) { return wPixel32::FromWord(px[static_cast<size_t>(y) * 640 + x]); };
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 640; x += 5) {
            const wPixel32 expected = y < 224 ? editor->up.At(x, y)
                                      : x < 128 ? editor->left.At(x, y - 224)
                                                : editor->frame.At(x - 128, y - 224);
            ASSERT_EQ(screen(x, y), expected) << x << "," << y;
        }
}

TEST_F(EditorModes, PositionCommands) {
    EnterEditMode();
    struct Case {
        int order;
        float row;
        wCommand command;
        int wantOrder;
        float wantRow;
    } cases[] = {
        {0, 0.0f, PREV_ROW, 0, 0.0f},  {0, 0.0f, PREV_POS, 0, 0.0f},  {0, 63.5f, NEXT_POS, 1, 63.5f},
        {1, 0.5f, PREV_POS, 0, 0.5f},  {0, 0.5f, PREV_ROW, 0, 0.0f},  {2, 63.0f, NEXT_ROW, 3, 0.0f},
        {3, 0.0f, PREV_ROW, 2, 63.0f},
    };
    for (const Case& c : cases) {
        editor->editOrder = c.order;
        editor->editRow = c.row;
        Raise(c.command);
        EXPECT_EQ(editor->editOrder, c.wantOrder) << c.order << " " << c.row << " " << c.command;
        EXPECT_FLOAT_EQ(editor->editRow, c.wantRow) << c.order << " " << c.row << " " << c.command;
    }
}

TEST_F(EditorModes, SelectionWraps) {
    EnterEditMode();
    ASSERT_EQ(editor->NbObject, 3);
    Raise(NEXT_OBJ);
    Raise(NEXT_OBJ);
    EXPECT_EQ(editor->NumSelectedObject, 2);
    Raise(NEXT_OBJ);
    EXPECT_EQ(editor->NumSelectedObject, 0);
    Raise(PREV_OBJ);
    EXPECT_EQ(editor->NumSelectedObject, 2);
    EXPECT_EQ(SelectedName(), "c");
    EXPECT_EQ(editor->splineKind, 3);
    editor->ChangeObjectTo(-1);
    EXPECT_EQ(editor->NumSelectedObject, 2);
}

TEST_F(EditorModes, SelectionIsKeptByNameAcrossScans) {
    EnterEditMode();
    Select("c");
    EXPECT_EQ(editor->NumSelectedObject, 2);
    Raise(NEXT_POS);  // order 1: d comes first
    EXPECT_EQ(Names(), (std::vector<std::string>{"d", "a", "b", "c"}));
    EXPECT_EQ(SelectedName(), "c");
    EXPECT_EQ(editor->NumSelectedObject, 3);
    Raise(NEXT_POS);  // order 2: c is gone, the first object is selected
    EXPECT_EQ(Names(), (std::vector<std::string>{"d", "a", "b"}));
    EXPECT_EQ(editor->NumSelectedObject, 0);
    EXPECT_EQ(SelectedName(), "d");
}

TEST_F(EditorModes, EmptyListLeavesTheSplineModeAsItWas) {
    EnterEditMode();
    wSpline1d* one = editor->currentSpline1d;
    Select("b");
    wSpline2d* path = editor->currentSpline2d;
    ASSERT_NE(path, nullptr);
    for (int i = 0; i < 4; ++i) Raise(NEXT_POS);
    EXPECT_EQ(editor->NbObject, 0);
    EXPECT_EQ(editor->splineKind, 2);
    EXPECT_EQ(editor->currentSpline2d, path);
    EXPECT_EQ(editor->currentSpline1d, one);
    // No names, no selected name: the left panel is its background.
    const wSurface32& bg = editor->editorInterface->leftBackground;
    int differ = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 128; ++x) differ += !(editor->left.At(x, y) == bg.At(x, y));
    EXPECT_EQ(differ, 0);
    Raise(NEXT_OBJ);  // nothing to select
    EXPECT_EQ(editor->NumSelectedObject, 0);
}

TEST_F(EditorModes, ValueButtonsStepByOneBelowTenAndByTenFromTen) {
    EnterEditMode();
    struct Case {
        float position;
        wCommand command;
        int key;
        float before, after;
    } cases[] = {
        {32, SPL1D_PLUS, 1, 9.5f, 10.5f},   {40, SPL1D_MOINS, 1, 10.5f, 0.5f},
        {96, SPL1D_PLUS, 3, 10.0f, 20.0f},  {100, SPL1D_MOINS, 3, 20.0f, 10.0f},
        {0, SPL1D_MOINS, 0, 3.0f, 2.0f},
    };
    for (const Case& c : cases) {
        GoTo(c.position);
        Select("a");
        ASSERT_FLOAT_EQ(A().KeyValue(c.key, 0), c.before);
        Raise(c.command);
        EXPECT_FLOAT_EQ(A().KeyValue(c.key, 0), c.after) << c.position;
    }
    // Only for a 1D spline: with b selected, nothing of a changes.
    GoTo(0);
    Select("b");
    Raise(SPL1D_PLUS);
    EXPECT_FLOAT_EQ(A().KeyValue(0, 0), 2.0f);
}

TEST_F(EditorModes, LeftDragOfTwentyPixelsOnOneDimensionalKeys) {
    EnterEditMode();
    struct Case {
        float position;
        int key;
        float before, after;
    } cases[] = {{0, 0, 3.0f, 5.0f}, {64, 2, 12.0f, 32.0f}, {40, 1, 9.5f, 11.5f}};
    for (const Case& c : cases) {
        GoTo(c.position);
        Select("a");
        ASSERT_FLOAT_EQ(A().KeyValue(c.key, 0), c.before);
        Drag(300, 300, 20, 0);
        EXPECT_FLOAT_EQ(A().KeyValue(c.key, 0), c.after) << c.position;
        // The pointer went back to where the drag started.
        EXPECT_EQ(backends.video->WarpX(), 300);
        EXPECT_EQ(backends.video->WarpY(), 300);
        EXPECT_FALSE(editor->dragging);
    }
}

TEST_F(EditorModes, DragStepsAreRelativeToTheAnchorAndDrawALine) {
    EnterEditMode();
    Select("a");
    MoveTo(300, 300);
    Mouse(EventType::MouseDown, 300, 300, platform::kButtonLeft, Key::MouseLeft);
    Frame();
    EXPECT_TRUE(editor->dragging);
    EXPECT_EQ(editor->anchorX, 172);
    EXPECT_EQ(editor->anchorY, 76);
    MoveTo(310, 300, platform::kButtonLeft);
    Frame();
    EXPECT_FLOAT_EQ(A().KeyValue(0, 0), 4.0f);
    // Still held, no move: the mouse is at the anchor again, the step is 0.
    Frame();
    EXPECT_FLOAT_EQ(A().KeyValue(0, 0), 4.0f);
    MoveTo(325, 290, platform::kButtonLeft);
    Frame();
    EXPECT_FLOAT_EQ(A().KeyValue(0, 0), 6.5f);
    EXPECT_EQ(editor->motionX, 35);
    EXPECT_EQ(editor->motionY, -10);
    // The line from the anchor to the anchor plus the motion, in grey, on the frame; its
    // far end is clear of the cursor drawn at the anchor.
    EXPECT_EQ(editor->frame.At(172 + 35, 76 - 10), wPixel32(200, 200, 200));
    Mouse(EventType::MouseUp, 300, 300, 0, Key::MouseLeft);
    Frame();
    EXPECT_FALSE(editor->dragging);
    EXPECT_EQ(editor->motionX, 0);
}

TEST_F(EditorModes, RightDragMovesATwoDimensionalKey) {
    EnterEditMode();
    Select("b");
    auto* b = static_cast<wEditorSpline2d*>(editor->Objects[Index("b")].get())->spline;
    Drag(400, 350, 5, -7, true);
    EXPECT_FLOAT_EQ(b->KeyValue(0, 0), 15.0f);
    EXPECT_FLOAT_EQ(b->KeyValue(0, 1), 13.0f);
}

TEST_F(EditorModes, ThreeDimensionalDragFollowsTheModeButtons) {
    EnterEditMode();
    Select("c");
    auto* c = static_cast<wEditorSpline3d*>(editor->Objects[Index("c")].get())->spline;
    auto values = [&] {
        std::vector<float> v;
        for (int i = 0; i < 9; ++i) v.push_back(c->KeyValue(0, i));
        return v;
    };
    auto expect = [&](const std::vector<float>& want) {
        const std::vector<float> v = values();
        for (int i = 0; i < 9; ++i) EXPECT_NEAR(v[static_cast<size_t>(i)], want[static_cast<size_t>(i)], 1e-6) << i;
    };
    EXPECT_EQ(editor->spline3dMode, 'R');
    Drag(400, 350, 10, -20, true);  // rotation x and y, d / 100 radians
    Drag(400, 350, 50, 0);          // left button: rotation z
    expect({0.1f, -0.2f, 0.5f, 0, 0, 0, 1, 1, 1});
    Click("TRANSLATION");
    EXPECT_EQ(editor->spline3dMode, 'T');
    Drag(400, 350, 10, -20, true);
    Drag(400, 350, 30, 5);
    expect({0.1f, -0.2f, 0.5f, 10, -20, 30, 1, 1, 1});
    Click("SCALE");
    EXPECT_EQ(editor->spline3dMode, 'S');
    Drag(400, 350, 20, -20, true);  // x 1.1, x 0.9
    Drag(400, 350, -400, 0);        // far left: never below a tenth in one step
    const std::vector<float> v = values();
    EXPECT_FLOAT_EQ(v[6], 1.1f);
    EXPECT_FLOAT_EQ(v[7], 0.9f);
    EXPECT_FLOAT_EQ(v[8], 0.1f);
    // A tenth a step: 0.01, 0.001, then held at the smallest scale, 0.001, never zero.
    for (int i = 0; i < 40; ++i) Drag(400, 350, -400, 0);
    EXPECT_FLOAT_EQ(c->KeyValue(0, 8), 0.001f);
    Click("ROTATION");
    EXPECT_EQ(editor->spline3dMode, 'R');
}

TEST_F(EditorModes, ModeButtonsFollowTheObjectKind) {
    EnterEditMode();
    auto enabled = [&](const std::string& message) {
        for (const auto& c : editor->editorInterface->components)
            if (c->messageName == message) return c->enabled != 0;
        return false;
    };
    Select("a");
    EXPECT_TRUE(enabled("SPL1D_PLUS"));
    EXPECT_FALSE(enabled("ROTATION"));
    Select("b");
    EXPECT_FALSE(enabled("SPL1D_PLUS"));
    EXPECT_FALSE(enabled("SCALE"));
    Select("c");
    EXPECT_FALSE(enabled("SPL1D_MOINS"));
    EXPECT_TRUE(enabled("TRANSLATION"));
}

TEST_F(EditorModes, InsertAndDeleteKeys) {
    EnterEditMode();
    GoTo(40.7f);
    Select("a");
    float before[1];
    A().Evaluate(40.0f, before);
    Raise(INS_KEY);
    ASSERT_EQ(A().KeyCount(), 5);
    EXPECT_EQ(A().KeyTime(2), 40.0f);
    EXPECT_FLOAT_EQ(A().KeyValue(2, 0), before[0]);
    Raise(INS_KEY);  // a key there already
    EXPECT_EQ(A().KeyCount(), 5);
    Raise(DEL_KEY);
    ASSERT_EQ(A().KeyCount(), 4);
    EXPECT_EQ(A().KeyTime(2), 64.0f);
    // The first of several keys stays: the spline would have no value where a starts.
    GoTo(10.0f);
    Select("a");
    Raise(DEL_KEY);
    EXPECT_EQ(A().KeyCount(), 4);

    // d's keys are timed from its start, order 1: position 70 is its time 6, before its
    // first key (80). A delete there finds no key; an insert makes a new first key at 6,
    // holding the first key's value.
    GoTo(70.5f);
    Select("d");
    auto* d = editor->currentSpline1d;
    EXPECT_FLOAT_EQ(editor->SplineTime(), 6.5f);
    Raise(DEL_KEY);
    EXPECT_EQ(d->KeyCount(), 2);
    Raise(INS_KEY);
    ASSERT_EQ(d->KeyCount(), 3);
    EXPECT_EQ(d->KeyTime(0), 6.0f);
    EXPECT_EQ(d->KeyValue(0, 0), 1.0f);
    // A drag before the first key changes nothing and is no error.
    GoTo(66.0f);
    Select("d");
    Drag(300, 300, 20, 0);
    EXPECT_EQ(d->KeyValue(0, 0), 1.0f);
    // At position 144 d's time is 80: its key there moves.
    GoTo(144.0f);
    Select("d");
    Drag(300, 300, 20, 0);
    EXPECT_FLOAT_EQ(d->KeyValue(1, 0), 3.0f);
}

TEST_F(EditorModes, CtrlSSavesEveryListedSpline) {
    EnterEditMode();
    GoTo(64);
    Select("a");
    Drag(300, 300, 20, 0);  // key 2: 12 -> 32
    platform::InputEvent e;
    e.type = EventType::KeyDown;
    e.key = Key::S;
    e.ctrl = true;
    backends.video->Inject(e);
    Frame();
    EXPECT_EQ(ReadFile("a.spl"), SplineText("SplineSingle", 128, {{0, {3}}, {32, {9.5f}}, {64, {32}}, {96, {10}}}));
    EXPECT_EQ(ReadFile("b.s2d"), SplineText("Spline2d", 128, {{0, {10, 20}}, {64, {100, 50}}}));
    EXPECT_EQ(ReadFile("d.spl"), SplineText("SplineSingle", 256, {{80, {1}}, {160, {2}}}));
    // c ends at order 2: still listed at order 1, saved as well.
    EXPECT_EQ(ReadFile("c.mvt"), SplineText("SplineMvt", 128, {{0, {0, 0, 0, 0, 0, 0, 1, 1, 1}}}));
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_NE(entry.path().extension(), ".part") << entry.path();
    }
}

// A spline file that cannot be written does not end the session with its edits: the
// file stays as it was, the failure is shown over the frame, the edit stays in memory, and
// the next save that can write writes it and takes the message away.
TEST_F(EditorModes, UnwritableSplineLeavesTheFileAndTheSessionGoesOn) {
    EnterEditMode();
    Select("a");
    Drag(300, 300, 20, 0);
    const std::string old = ReadFile("a.spl");
    std::filesystem::create_directory(Path("a.spl.part"));  // the file beside cannot be made
    Raise(SAVE_SPLINE);
    EXPECT_EQ(ReadFile("a.spl"), old);
    ASSERT_TRUE(editor->Overlay().Shown());
    std::string shown;
    for (const std::string& line : editor->Overlay().Lines()) shown += line + " ";
    EXPECT_EQ(shown.rfind("not saved: ", 0), 0u) << shown;
    EXPECT_NE(shown.find("impossible d ouvrir fichier spline"), std::string::npos) << shown;
    EXPECT_EQ(editor->mode, wEditor::kModeEdit);

    std::filesystem::remove(Path("a.spl.part"));
    Raise(SAVE_SPLINE);
    EXPECT_NE(ReadFile("a.spl"), old);
    EXPECT_FALSE(editor->Overlay().Shown());
}

TEST_F(EditorModes, ScanWithASelectionBeyondTheListIsFatal) {
    EnterEditMode();
    editor->NumSelectedObject = 3;
    EXPECT_FATAL(editor->ScanObjects(), "NumSelectedObject>=NbObject");
}

TEST_F(EditorModes, ModeButtonsAndPlayMode) {
    EnterEditMode();
    Click("MODE_DEMO");
    EXPECT_EQ(editor->mode, wEditor::kModeDemo);
    // The cleared screen stays clear around the centred frame.
    Frame();
    const auto& px = backends.video->Pixels();
    EXPECT_EQ(px[5 * 640 + 5], 0u);
    EXPECT_EQ(px[300 * 640 + 5], 0u);

    EnterEditMode();
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(editor->splineKind, 1);  // the selected object is editable again
    Click("MODE_PLAY");
    EXPECT_EQ(editor->mode, wEditor::kModePlay);
    const long presents = backends.video->PresentCount();
    backends.music->word = 3;  // order 3
    Frame();
    Frame();
    EXPECT_EQ(backends.video->PresentCount(), presents);  // nothing shown
    EXPECT_FLOAT_EQ(editor->posrow, 192.0f);
    EXPECT_EQ(editor->EditPosition(), 0.0f);  // the edit position does not follow the music
    Raise(EDIT_MODE);
    EXPECT_EQ(editor->mode, wEditor::kModeEdit);
    Click("MODE_EDIT");
    EXPECT_EQ(editor->mode, wEditor::kModeEdit);
}

TEST_F(EditorModes, EditPositionPastTheEndDoesNotEndTheSession) {
    EnterEditMode();
    GoTo(3100.0f);
    Frame();
    Frame();
    EXPECT_FALSE(Input().quit);
    Click("MODE_DEMO");
    backends.music->word = 47;  // order 47: the production's end
    Frame();
    Frame();
    EXPECT_TRUE(Input().quit);
}

TEST_F(EditorModes, F1SavesTheWholeEditorScreen) {
    EnterEditMode();
    Frame();
    Input().grab = true;
    {
        const InFolder here(dir.path());
        Frame();
    }
    EXPECT_FALSE(Input().grab);
    wSurface32 shot;
    shot.Load(Path("shot0.tga").c_str());
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    const auto& px = backends.video->Pixels();
    for (int y = 0; y < 480; y += 3)
        for (int x = 0; x < 640; x += 3) {
            wPixel32 s = wPixel32::FromWord(px[static_cast<size_t>(y) * 640 + x]);
            s.a = 0;
            ASSERT_EQ(shot.At(x, y), s) << x << "," << y;
        }
}

}  // namespace

namespace {

// A skin whose list names one NEXT_ROW button 105 times, all at the same place: one click
// sends 105 messages.
class CrowdedSkin : public EditModeTest {
protected:
    void SetUp() override {
        EditModeTest::SetUp();
        const std::string gen = GeneratedAssetsDir().string();
        std::string skin = "[skin_haut]\n" + gen + "/editor/skin_haut.tga\n[skin_left]\n" + gen +
                           "/editor/skin_left.tga\n[help_screen]\n" + gen + "/editor/help.tga\n" +
                           "[SkinR]\n256\n[SkinV]\n256\n[SkinB]\n256\n[Font]\n" + gen + "/font\n" +
                           "[interface]\n|editor\\list.ini\n";
        Write("editor/editor.ini", skin);
        std::filesystem::copy_file(gen + "/editor/souris.tga", Path("editor/souris.tga"));
        std::string list = "[NbComponent]\n105\n";
        for (int i = 0; i < 105; ++i) list += "[Component" + std::to_string(i) + "]\n|editor\\next.ini\n";
        Write("editor/list.ini", list);
        const std::string picture = gen + "/editor/buttons/nextrow_normal.tga";
        Write("editor/next.ini", "[Font]\n" + gen + "/font\n[Normal]\n" + picture + "\n[Over]\n" + picture +
                                     "\n[Clic]\n" + picture + "\n[Px]\n10\n[Py]\n10\n[Label]\nMANY\n[Message]\nNEXT_ROW\n");
        SetDataPath((dir.path().string() + "/").c_str());
        Write("a.spl", SplineText("SplineSingle", 128, {{0, {3}}}));
        Write("b.spl", SplineText("SplineSingle", 128, {{0, {3}}}));
        LoadScript("partie(posrow(0;0))\n"
                   "[posrow(0;0) | posrow(9;0)] Number a { val = spline(@/a.spl) }\n"
                   "[posrow(0;0) | posrow(9;0)] Number b { val = spline(@/b.spl) }\n");
    }
};

TEST_F(CrowdedSkin, TheQueueHoldsAHundredMessagesAFrame) {
    EnterEditMode();
    ASSERT_EQ(editor->editorInterface->components.size(), 105u);
    MoveTo(20, 20);
    Mouse(EventType::MouseDown, 20, 20, platform::kButtonLeft, Key::MouseLeft);
    Frame();  // 105 buttons send, 100 are queued
    EXPECT_EQ(editor->editorInterface->queue.Count(), 100);
    // The next frame handles them; its own command flag finds the queue full and is dropped.
    Input().Messages[NEXT_OBJ] = true;
    Frame();
    EXPECT_EQ(editor->EditPosition(), 100.0f);
    EXPECT_EQ(editor->NumSelectedObject, 0);
    // Held down, the buttons do not send again; a flag alone is handled.
    Raise(NEXT_OBJ);
    EXPECT_EQ(editor->EditPosition(), 100.0f);
    EXPECT_EQ(editor->NumSelectedObject, 1);
}

}  // namespace
