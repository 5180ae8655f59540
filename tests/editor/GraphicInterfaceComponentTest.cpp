#include <gtest/gtest.h>

#include <memory>

#include "EditorTestSupport.h"
#include "editor/EditorInterface.h"
#include "editor/GraphicInterfaceComponent.h"

namespace {

using State = wGraphicInterfaceComponent::State;

// The skin's balance (256 each) makes red and blue trade places.
wPixel32 Swapped(wPixel32 p) { return wPixel32(p.b, p.g, p.r); }

const wPixel32 kNormal(10, 20, 200), kOver(30, 160, 40), kClic(220, 60, 5), kPanel(1, 2, 3);

class ComponentTest : public EditorTest {
protected:
    // A button of 40 x 20 at (100, 50) with solid pictures; the skin is written, the data
    // path points at it, and the button is initialised.
    wGraphicInterfaceComponent& Make(const std::string& label = "", int onOff = 0, int w = 40, int h = 20) {
        TestSkin::Button b;
        b.name = "b";
        b.px = 100;
        b.py = 50;
        b.label = label;
        b.message = "NEXT_ROW";
        b.onOff = onOff;
        b.normal = Solid(w, h, kNormal);
        b.over = Solid(w, h, kOver);
        b.clic = Solid(w, h, kClic);
        skin_ = std::make_unique<TestSkin>();
        skin_->Add(b);
        skin_->Write();
        SetDataPath(skin_->DataPath().c_str());
        button_ = std::make_unique<wGraphicInterfaceComponent>();
        button_->Init("|editor\\b.ini");
        return *button_;
    }

    // Runs one frame onto a fresh panel; answers whether a message was sent.
    bool Frame(int x, int y, int bg) {
        panel_ = Solid(200, 100, kPanel);
        return button_->Run(&panel_, x, y, bg);
    }
    // The colour the button shows (a corner pixel, away from any label).
    wPixel32 Shown() const { return panel_.At(101, 51); }

    std::unique_ptr<TestSkin> skin_;
    std::unique_ptr<wGraphicInterfaceComponent> button_;
    wSurface32 panel_;
};

TEST_F(ComponentTest, ReadsItsFile) {
    wGraphicInterfaceComponent& b = Make("", 1);
    EXPECT_EQ(b.px, 100);
    EXPECT_EQ(b.py, 50);
    EXPECT_EQ(b.width, 40);
    EXPECT_EQ(b.height, 20);
    EXPECT_EQ(b.messageName, "NEXT_ROW");
    EXPECT_STREQ(b.message.name, "NEXT_ROW");
    EXPECT_EQ(b.type, "wGraphicInterfaceComponent");
    EXPECT_EQ(b.onOff, 1);
    EXPECT_EQ(b.enabled, 1);
    // The pictures are balanced with the skin's values: 256 swaps red and blue.
    EXPECT_EQ(b.normal.At(0, 0), Swapped(kNormal));
}

TEST_F(ComponentTest, MouseIsOverOnlyStrictlyInside) {
    wGraphicInterfaceComponent& b = Make();
    struct Case {
        int x, y;
        bool over;
    } cases[] = {
        {100, 60, false}, {101, 60, true},  {139, 60, true},  {140, 60, false},
        {120, 50, false}, {120, 51, true},  {120, 69, true},  {120, 70, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(b.StateAt(c.x, c.y, 0) == State::Over, c.over) << c.x << "," << c.y;
    }
    EXPECT_EQ(b.StateAt(120, 60, 1), State::LeftClick);
    EXPECT_EQ(b.StateAt(120, 60, 2), State::RightClick);
    EXPECT_EQ(b.StateAt(120, 60, 3), State::MiddleClick);
    EXPECT_EQ(b.StateAt(10, 10, 1), State::None);
}

TEST_F(ComponentTest, PicturesFollowTheMouseAndAClickSendsOnce) {
    Make();
    struct Step {
        int x, y, bg;
        wPixel32 shown;
        bool sends;
        const char* event;
    } steps[] = {
        {10, 10, 0, kNormal, false, "_NONE"},
        {120, 60, 0, kOver, false, "_OVER"},
        {120, 60, 1, kClic, true, "_LCLIC"},   // the press
        {120, 60, 1, kClic, false, "_LCLIC"},  // held: no second message
        {120, 60, 0, kOver, false, "_OVER"},
        {120, 60, 1, kClic, true, "_LCLIC"},   // a new click
        {10, 10, 1, kNormal, false, "_NONE"},  // a press elsewhere is no click
        {120, 60, 2, kClic, true, "_RCLIC"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.event);
        EXPECT_EQ(Frame(s.x, s.y, s.bg), s.sends);
        EXPECT_EQ(Shown(), Swapped(s.shown));
        EXPECT_STREQ(button_->message.event, s.event);
    }
    // The picture is copied whole to (px, py) and nothing else changes.
    Frame(10, 10, 0);
    wSurface32 expected = Solid(200, 100, kPanel);
    expected.Copy(Solid(40, 20, Swapped(kNormal)), 100, 50);
    EXPECT_TRUE(SamePixels(panel_, expected));
}

TEST_F(ComponentTest, OnOffButtonLatchesOnAPressAndSendsEveryFrameWhileLatched) {
    Make("", 1);
    struct Step {
        int x, y, bg;
        bool sends;
        bool latched;
    } steps[] = {
        {120, 60, 1, true, true},    // press: latched, sends
        {120, 60, 1, true, true},    // held: still latched, sends every frame
        {10, 10, 0, true, true},     // elsewhere: latched buttons keep sending
        {120, 60, 1, false, false},  // press again: unlatched, nothing sent
        {120, 60, 1, false, false},
        {120, 60, 0, false, false},
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        EXPECT_EQ(Frame(s.x, s.y, s.bg), s.sends);
        EXPECT_EQ(button_->latched != 0, s.latched);
        // A latched button shows its click picture wherever the mouse is.
        if (s.latched) {
            EXPECT_EQ(Shown(), Swapped(kClic));
        }
    }
}

TEST_F(ComponentTest, DisabledButtonDrawsNothingAndSendsNothing) {
    Make("go");
    button_->enabled = 0;
    EXPECT_FALSE(Frame(120, 60, 1));
    EXPECT_TRUE(SamePixels(panel_, Solid(200, 100, kPanel)));
    // Enabled again, a button still held down is not a new click: it was not seen.
    button_->enabled = 1;
    EXPECT_TRUE(Frame(120, 60, 1));
}

TEST_F(ComponentTest, LabelIsCentredOnTheButton) {
    struct Case {
        int width, height;
        const char* label;
        int x, y;
    } cases[] = {
        {40, 20, "ab", 12, 4},      // (40 - 16) / 2, (20 - 12) / 2
        {41, 20, "ab", 12, 4},      // 25 / 2 rounded down
        {19, 9, "abcde", -11, -1},  // -21 / 2 toward minus infinity; -3 / 2 toward zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        wGraphicInterfaceComponent& b = Make(c.label, 0, c.width, c.height);
        EXPECT_EQ(b.LabelX(), c.x);
        EXPECT_EQ(b.LabelY(), c.y);
        // The work picture is the normal picture with the label added at that place.
        Frame(10, 10, 0);
        wSurface32 expected = Solid(c.width, c.height, Swapped(kNormal));
        wFont font;
        font.Load(FontDir().c_str());
        font.TextOut(expected, c.label, c.x, c.y);
        EXPECT_TRUE(SamePixels(b.work, expected));
        EXPECT_GT(DifferentPixels(b.work, Solid(c.width, c.height, Swapped(kNormal)), 0, 0, c.width, c.height), 0);
    }
}

TEST_F(ComponentTest, EmptyLabelCopiesThePictureAlone) {
    Make("");
    Frame(120, 60, 0);
    EXPECT_TRUE(SamePixels(button_->work, Solid(40, 20, Swapped(kOver))));
}

TEST_F(ComponentTest, MissingPicturesAndKeysAreFatal) {
    Make();
    std::filesystem::remove(skin_->Dir() / "editor" / "b_o.tga");
    const wFatalReport r = CatchFatal([] {
        wGraphicInterfaceComponent c;
        c.Init("|editor\\b.ini");
    });
    EXPECT_EQ(r.caption, "Fichier absent");
    EXPECT_NE(r.text.find("b_o.tga"), std::string::npos) << r.text;

    WriteText(skin_->Dir() / "editor" / "b.ini", "[Font]\n" + FontDir() + "\n[Px]\n3\n");
    EXPECT_FATAL(
        {
            wGraphicInterfaceComponent c;
            c.Init("|editor\\b.ini");
        },
        "|editor\\b.ini: the key [Normal] is missing");
    const wFatalReport missing = CatchFatal([] {
        wGraphicInterfaceComponent c;
        c.Init("|editor\\none.ini");
    });
    EXPECT_EQ(missing.caption, "Fichier absent");
}

}  // namespace
