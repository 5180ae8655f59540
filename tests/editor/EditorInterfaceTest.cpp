/*
 * Tests the editor interface by letting it draw into plain panels and comparing every pixel with a
 * copy of the skin's background that has the expected text written on it in the generated font.
 * balanceRGBcolor is checked with fixed surfaces. Most tests build the interface either on the
 * generated skin or on a TestSkin written to a scratch data folder; the data path has to be set
 * before construction, because the constructor reads editor.ini, the cursor and the button list.
 * The rest covers the skin's button layout, the message queue's limit, the enabling of button
 * groups, and the fatal errors raised while loading.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <utility>
#include <vector>
#include <string>

#include "EditorTestSupport.h"
#include "editor/EditorInterface.h"

namespace {

TEST(BalanceRGBcolor, AddsTheBalanceClampsAndSwapsRedAndBlue) {
    struct Case {
        int rr, gg, bb;
        wPixel32 in, out;
    } cases[] = {
        // 256 keeps each value; red and blue trade places; the fourth byte becomes 0.
        {256, 256, 256, wPixel32(10, 20, 30, 99), wPixel32(30, 20, 10, 0)},
        {300, 256, 200, wPixel32(10, 20, 30), wPixel32(0, 20, 54)},    // r+44 -> blue, b-56 -> red
        {512, 0, 256, wPixel32(250, 100, 0), wPixel32(0, 0, 255)},     // clamped at both ends
        {100000, -100000, 256, wPixel32(1, 2, 3), wPixel32(3, 0, 255)}, // far values stay clamped
    };
    for (const Case& c : cases) {
        wSurface32 s(3, 2);
        s.Clear(c.in);
        wEditorInterface::balanceRGBcolor(&s, c.rr, c.gg, c.bb);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(s.At(x, y), c.out) << c.rr << " " << c.gg << " " << c.bb;
    }
}

class InterfaceTest : public EditorTest {
protected:
    // The interface draws into these three black panels. They are fixture members, so they outlive
    // every interface a test makes.
    void SetUp() override {
        EditorTest::SetUp();
        up_ = Solid(640, 224, wPixel32(0, 0, 0));
        left_ = Solid(128, 256, wPixel32(0, 0, 0));
        frame_ = Solid(512, 256, wPixel32(0, 0, 0));
    }
    std::unique_ptr<wEditorInterface> Make() {
        return std::make_unique<wEditorInterface>(&up_, &left_, &frame_);
    }
    // The interface on the tests' own skin (no buttons), whose editor.ini puts the lines at
    // known places: pos (10, 50), row (10, 62), time (10, 74), spl3d (10, 86), the mouse's
    // x (10, 100) and y (110, 100) on the up panel; the object list (6, 20) and the selected
    // name (6, 234) on the left one.
    std::unique_ptr<wEditorInterface> MakeOnTestSkin() {
        // The skin is kept in a member so that its scratch folder, now the data path, lasts as
        // long as the interface.
        skin_ = std::make_unique<TestSkin>();
        skin_->Write();
        SetDataPath(skin_->DataPath().c_str());
        return Make();
    }
    // The text drawn with the generated font onto a copy of the background picture.
    wSurface32 WithText(const wSurface32& background, const std::vector<std::pair<std::string, std::pair<int, int>>>& texts) {
        wSurface32 s = CopyOf(background);
        wFont font;
        font.Load(FontDir().c_str());
        for (const auto& t : texts) font.TextOut(s, t.first.c_str(), t.second.first, t.second.second);
        return s;
    }
    wSurface32 up_, left_, frame_;
    std::unique_ptr<TestSkin> skin_;
};

// Built on the generated assets set up by EditorTest::SetUp, not on a test skin.
TEST_F(InterfaceTest, TheGeneratedSkinLoadsWithEveryCommand) {
    auto ui = Make();
    EXPECT_EQ(ui->upBackground.width, 640);
    EXPECT_EQ(ui->upBackground.height, 224);
    EXPECT_EQ(ui->leftBackground.width, 128);
    EXPECT_EQ(ui->leftBackground.height, 256);
    EXPECT_FALSE(ui->helpPicture.Empty());
    EXPECT_FALSE(ui->cursor.Empty());
    std::set<std::string> messages;
    for (const auto& c : ui->components) {
        messages.insert(c->messageName);
        // Every button lies inside the up panel, left of the spline view, and clear of the
        // others.
        EXPECT_GE(c->px, 0);
        EXPECT_LE(c->px + c->width, 230) << c->messageName;
        EXPECT_LE(c->py + c->height, 224) << c->messageName;
        // Each pair is checked in both orders. Two buttons are apart when one lies wholly left of
        // or above the other.
        for (const auto& d : ui->components) {
            if (c == d) continue;
            const bool apart = c->px + c->width <= d->px || d->px + d->width <= c->px ||
                               c->py + c->height <= d->py || d->py + d->height <= c->py;
            EXPECT_TRUE(apart) << c->messageName << " " << d->messageName;
        }
    }
    const std::set<std::string> expected = {
        "MODE_DEMO", "MODE_EDIT", "MODE_PLAY", "PREV_ROW", "NEXT_ROW", "PREV_POS",
        "NEXT_POS", "PREV_OBJ", "NEXT_OBJ", "SPL1D_MOINS", "SPL1D_PLUS", "ROTATION",
        "TRANSLATION", "SCALE", "INS_KEY", "DEL_KEY", "SAVE_SPLINE"};
    EXPECT_EQ(messages, expected);
}

TEST_F(InterfaceTest, MouseLinesOnlyOverTheFrame) {
    auto ui = MakeOnTestSkin();
    // The frame starts at (128, 224) on the screen, so x 127 is just left of it and no lines are
    // drawn. up_ still comes out equal to the background even though it began black, which shows
    // that MouseInfo repaints the background on every call.
    Input().mouse.x = 127;
    Input().mouse.y = 300;
    ui->MouseInfo();
    EXPECT_TRUE(SamePixels(up_, ui->upBackground));
    Input().mouse.x = 300;
    // 300 - 128 = 172 and 330 - 224 = 106.
    Input().mouse.y = 330;
    ui->MouseInfo();
    EXPECT_TRUE(SamePixels(up_, WithText(ui->upBackground, {{"x : 172", {10, 100}}, {"y : 106", {110, 100}}})));
    // Exactly on the corner the lines read 0.
    Input().mouse.x = 128;
    Input().mouse.y = 224;
    ui->MouseInfo();
    // The earlier lines are gone because the panel is repainted before the new ones are drawn.
    EXPECT_TRUE(SamePixels(up_, WithText(ui->upBackground, {{"x : 0", {10, 100}}, {"y : 0", {110, 100}}})));
}

TEST_F(InterfaceTest, PositionAndModeLines) {
    auto ui = MakeOnTestSkin();
    // up_ starts as the background, so the drawn lines are the only difference.
    up_.Copy(ui->upBackground, 0, 0);
    ui->XmInfo(31, 12, 3.5f);
    // The position is written in hexadecimal (31 is 1F), the row in decimal, and the time with six
    // decimals.
    EXPECT_TRUE(SamePixels(up_, WithText(ui->upBackground, {{"pos : 1F", {10, 50}},
                                                             {"row : 12", {10, 62}},
                                                             {"time : 3.500000", {10, 74}}})));
    struct Case {
        char type;
        const char* text;
    } cases[] = {{'R', "spl3d : rotation"}, {'S', "spl3d : scale"}, {'T', "spl3d : translation"},
                 {'r', "spl3d : none"},     {0, "spl3d : none"}};
    for (const Case& c : cases) {
        // The panel is reset for each case so that the previous case's line does not remain.
        up_.Copy(ui->upBackground, 0, 0);
        ui->Spl3DInfo(c.type);
        EXPECT_TRUE(SamePixels(up_, WithText(ui->upBackground, {{c.text, {10, 86}}}))) << c.text;
    }
}

TEST_F(InterfaceTest, ObjectListAndSelectedName) {
    auto ui = MakeOnTestSkin();
    const char* names[] = {"zoom", "path", "camera"};
    ui->ActiveObjects(names, 3, "path");
    EXPECT_TRUE(SamePixels(left_, WithText(ui->leftBackground, {{"zoom\npath\ncamera\n", {6, 20}}, {"path", {6, 234}}})));
    // An empty list shows no names and no selected name.
    ui->ActiveObjects(names, 0, nullptr);
    EXPECT_TRUE(SamePixels(left_, ui->leftBackground));
}

TEST_F(InterfaceTest, ObjectListStopsBeforeItsTextIsFull) {
    auto ui = MakeOnTestSkin();
    // 300 names of 15 characters: 16 bytes each with the line feed, so 255 fit in 4095.
    std::vector<std::string> names(300, "abcdefghijklmno");
    std::vector<const char*> pointers;
    for (const auto& n : names) pointers.push_back(n.c_str());
    ui->ActiveObjects(pointers.data(), 300, nullptr);
    std::string text;
    for (int i = 0; i < 255; ++i) text += names[0] + "\n";
    EXPECT_TRUE(SamePixels(left_, WithText(ui->leftBackground, {{text, {6, 20}}})));
}

TEST_F(InterfaceTest, QueueHoldsAHundredMessages) {
    TestSkin skin;
    TestSkin::Button b;
    b.name = "next";
    b.px = 10;
    b.py = 10;
    b.message = "NEXT_ROW";
    b.normal = b.over = b.clic = Solid(30, 16, wPixel32(50, 50, 50));
    skin.Add(b);
    // All 105 components use the same button at (10, 10), 30 by 16, so a single left click at (20,
    // 20) hits every one of them.
    skin.Write(std::vector<std::string>(105, "next"));
    SetDataPath(skin.DataPath().c_str());
    auto ui = Make();
    ASSERT_EQ(ui->components.size(), 105u);
    ui->RunInterfaceComponent(&up_, 20, 20, 1);
    // Only the first 100 clicks are queued. After that, Push reports the queue is full until it is
    // cleared.
    EXPECT_EQ(ui->queue.Count(), 100);
    for (const wEditorComponentMessage& m : ui->queue) {
        EXPECT_STREQ(m.name, "NEXT_ROW");
        EXPECT_STREQ(m.event, "_LCLIC");
    }
    EXPECT_FALSE(ui->queue.Push("NEXT_OBJ"));
    ui->queue.Clear();
    EXPECT_TRUE(ui->queue.Push("NEXT_OBJ"));
}

TEST_F(InterfaceTest, SplineButtonsAreEnabledByGroup) {
    auto ui = Make();
    ui->EnableSpl3DButtons(false);
    ui->EnableSpl1DButtons(true);
    for (const auto& c : ui->components) {
        const std::string& m = c->messageName;
        const bool spl3d = m == "ROTATION" || m == "TRANSLATION" || m == "SCALE";
        // Only the three 3D spline buttons are off. The 1D ones and all others stay on.
        EXPECT_EQ(c->enabled, spl3d ? 0 : 1) << m;
    }
    // Disabled buttons are not drawn: their place keeps the background.
    up_.Copy(ui->upBackground, 0, 0);
    // The mouse is at (0, 0) with no button pressed.
    ui->RunInterfaceComponent(&up_, 0, 0, 0);
    for (const auto& c : ui->components) {
        const int differ = DifferentPixels(up_, ui->upBackground, c->px, c->py, c->px + c->width, c->py + c->height);
        if (c->enabled) {
            // An enabled button's picture differs from the background in at least one pixel of its
            // rectangle.
            EXPECT_GT(differ, 0) << c->messageName;
        } else {
            EXPECT_EQ(differ, 0) << c->messageName;
        }
    }
}

TEST_F(InterfaceTest, MissingSkinFilesAreFatal) {
    TestSkin skin;
    skin.Write();
    SetDataPath(skin.DataPath().c_str());
    // The cursor is removed first, so the failure names it while editor.ini is still there.
    std::filesystem::remove(skin.Dir() / "editor" / "souris.tga");
    wFatalReport r = CatchFatal([&] { Make(); });
    EXPECT_EQ(r.caption, "Fichier absent");
    EXPECT_NE(r.text.find("souris.tga"), std::string::npos) << r.text;

    std::filesystem::remove(skin.Dir() / "editor" / "editor.ini");
    r = CatchFatal([&] { Make(); });
    EXPECT_EQ(r.caption, "Fichier absent");
    EXPECT_NE(r.text.find("editor.ini"), std::string::npos) << r.text;

    // A button the list names but does not list is a fatal error naming the key.
    skin.Write();
    WriteText(skin.Dir() / "editor" / "list.ini", "[NbComponent]\n2000000000\n");
    EXPECT_FATAL(Make(), "|editor\\list.ini: the key [Component0] is missing");
}

}  // namespace
