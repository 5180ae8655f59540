// The live reload of --watch and the message shown over the frame when a reload fails.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "EditModeTestSupport.h"
#include "driver/Config.h"
#include "driver/LiveReload.h"
#include "driver/MessageOverlay.h"
#include "script/LoadingScreen.h"

namespace {

namespace fs = std::filesystem;

const wPixel32 kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 255, 0), kBlack(0, 0, 0);

// One part that paints the frame in a colour, and optionally shows a picture.
std::string Paint(const char* rgb, const std::string& picture = "") {
    std::string s = "partie(posrow(0;0))\n"
                    "[posrow(0;0) | posrow(9;0)] Color c { val = rgb(" + std::string(rgb) + ") }\n"
                    "[posrow(0;0) | posrow(9;0)] setcolor s { color = c }\n";
    if (!picture.empty()) s += "[posrow(0;0) | posrow(9;0)] Surface32 pic { val = file(" + picture + ") }\n";
    return s;
}

// The driver in demo mode with a script of the scratch folder named by [Script], watched.
class Watch : public EditModeTest {
protected:
    void SetUp() override {
        EditModeTest::SetUp();
        Write("quillmarsh.ini", "[Script]\n" + Path("script.txt") + "\n");
        Config().ini.LoadFromFile(Path("quillmarsh.ini").c_str());
        editor->EnableWatch();
        WriteScript(Paint("255;0;0"));
        editor->LoadScript();
    }
    void TearDown() override {
        Config().ini = wIniFile();
        EditModeTest::TearDown();
    }
    // Each version gets its own modification time, seconds apart, so that no clock
    // coarseness can hide a change.
    void WriteScript(const std::string& text) { Touch("script.txt", text); }
    void Touch(const std::string& name, const std::string& text) {
        Write(name, text);
        fs::last_write_time(Path(name), base_ + std::chrono::seconds(2 * ++version_));
    }
    // A name of the scratch folder as a script names a picture (backslashes).
    std::string ScriptName(const std::string& name) const {
        std::string s = Path(name);
        for (char& c : s) {
            if (c == '/') c = '\\';
        }
        return s;
    }
    wPixel32 Colour() const { return editor->frame.At(300, 200); }
    // A pixel of the frame as the screen shows it (640 x 480, the frame at (64, 112)).
    wPixel32 Screen(int x, int y) const {
        return wPixel32::FromWord(backends.video->Pixels()[static_cast<size_t>(y + 112) * 640 + x + 64]);
    }
    std::string Shown() const {
        std::string s;
        for (const std::string& line : editor->Overlay().Lines()) s += (s.empty() ? "" : " ") + line;
        return s;
    }

    fs::file_time_type base_ = fs::file_time_type::clock::now() - std::chrono::hours(1);
    int version_ = 0;
};

TEST_F(Watch, FollowsGoodEditsAndOutlivesABrokenOne) {
    Frame();
    EXPECT_EQ(Colour(), kRed);
    ASSERT_NE(editor->Watch(), nullptr);
    ASSERT_EQ(editor->Watch()->Files().size(), 1u);
    EXPECT_EQ(editor->Watch()->Files()[0].path, Path("script.txt"));
    EXPECT_EQ(editor->Watch()->Changed(), "");

    WriteScript(Paint("0;0;255"));
    EXPECT_EQ(editor->Watch()->Changed(), Path("script.txt"));
    editor->CheckWatch();
    Frame();
    EXPECT_EQ(Colour(), kBlue);
    EXPECT_FALSE(editor->Overlay().Shown());

    // A broken script: the blue one plays on, and the screen shows why over the frame.
    WriteScript("partie(posrow(0;0))\n[posrow(0;0) | posrow(9;0)] Color c { val = rgb(0;255;0)\n");
    editor->CheckWatch();
    EXPECT_EQ(GetCurrentScript(), &editor->script);
    EXPECT_EQ(GetCurrentPart(), editor->script.CurrentPart());
    Frame();
    EXPECT_EQ(Colour(), kBlue);
    ASSERT_TRUE(editor->Overlay().Shown());
    EXPECT_NE(Shown().find("reload failed"), std::string::npos) << Shown();
    EXPECT_NE(Shown().find("accolade ou virgule attendue"), std::string::npos) << Shown();
    EXPECT_EQ(Screen(0, 0), kBlack);          // the band
    EXPECT_EQ(Screen(300, 200), kBlue);       // the frame below it
    EXPECT_EQ(editor->frame.At(0, 0), kBlue);  // the frame itself is untouched
    int lit = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 200; ++x) lit += !(Screen(x, y) == kBlack);
    EXPECT_GT(lit, 20) << "the text is drawn in the band";

    // Nothing changed since: no new attempt, the message stays.
    editor->CheckWatch();
    EXPECT_TRUE(editor->Overlay().Shown());

    WriteScript(Paint("0;255;0"));
    editor->CheckWatch();
    Frame();
    EXPECT_EQ(Colour(), kGreen);
    EXPECT_FALSE(editor->Overlay().Shown());
    EXPECT_EQ(Screen(0, 0), kGreen);
}

// A picture that is missing fails the reload, and making it brings the next reload: the
// names looked for in vain are watched too. Pictures that were read are watched as well.
TEST_F(Watch, WatchesPicturesAndTheMissingOnes) {
    wSurface32 picture(4, 4);
    picture.Clear(kRed);
    WriteScript(Paint("0;0;255", ScriptName("pic.tga")));
    editor->CheckWatch();
    EXPECT_TRUE(editor->Overlay().Shown());
    EXPECT_NE(Shown().find("Fichier absent"), std::string::npos) << Shown();
    Frame();
    EXPECT_EQ(Colour(), kRed);

    picture.SaveTga(Path("pic.tga").c_str());
    editor->CheckWatch();
    EXPECT_FALSE(editor->Overlay().Shown()) << Shown();
    Frame();
    EXPECT_EQ(Colour(), kBlue);
    std::vector<std::string> watched;
    for (const wDiskFileRead& f : editor->Watch()->Files()) watched.push_back(f.path);
    EXPECT_EQ(watched, (std::vector<std::string>{Path("script.txt"), Path("pic.tga")}));

    // A picture broken in place fails the next reload in its turn.
    Touch("pic.tga", "not a picture");
    editor->CheckWatch();
    EXPECT_TRUE(editor->Overlay().Shown());
    EXPECT_NE(Shown().find("pic.tga"), std::string::npos) << Shown();
}

// The reload leaves no process-wide state of its own behind: the loading picture's
// presenter is not called while the production plays on, and is there again afterwards.
TEST_F(Watch, LeavesTheLoadingScreenAlone) {
    static int presented = 0;
    presented = 0;
    SetLoadingScreenPresenter([](const wSurface32&) { ++presented; });
    SetLoadingPictureLoader([](const char*) { return wSurface32(512, 256); });
    WriteScript(Paint("0;0;255"));
    editor->CheckWatch();
    WriteScript("partie(posrow(0;0))\n[posrow(0;0) | posrow(9;0)] Nothing n { }\n");
    editor->CheckWatch();
    EXPECT_TRUE(editor->Overlay().Shown());
    EXPECT_EQ(presented, 0);
    wLoadingPresenter kept = SetLoadingScreenPresenter({});
    ASSERT_TRUE(static_cast<bool>(kept));
    kept(wSurface32());
    EXPECT_EQ(presented, 1);
    SetLoadingPictureLoader([](const char* name) {
        wSurface32 s;
        s.Load(name);
        return s;
    });
}

// In edit mode a reload lists the new script's splines (the old list points into the
// script that goes), keeps the selection by name, and the editor's own saves are no change
// to reload for.
TEST_F(Watch, InEditModeTheListFollowsTheNewScript) {
    Write("a.spl", SplineText("SplineSingle", 64, {{0, {3}}, {32, {5}}}));
    Write("b.spl", SplineText("SplineSingle", 64, {{0, {7}}}));
    WriteScript("partie(posrow(0;0))\n[posrow(0;0) | posrow(4;0)] Number a { val = spline(" + Path("a.spl") + ") }\n");
    editor->CheckWatch();
    EnterEditMode();
    Frame();
    EXPECT_EQ(Names(), std::vector<std::string>{"a"});

    WriteScript("partie(posrow(0;0))\n"
                "[posrow(0;0) | posrow(4;0)] Number b { val = spline(" + Path("b.spl") + ") }\n"
                "[posrow(0;0) | posrow(4;0)] Number a { val = spline(" + Path("a.spl") + ") }\n");
    editor->CheckWatch();
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(SelectedName(), "a");
    ASSERT_EQ(editor->splineKind, 1);
    ASSERT_NE(editor->currentSpline1d, nullptr);
    EXPECT_EQ(editor->currentSpline1d->filename, Path("a.spl"));
    Drag(300, 300, 20, 0);  // the new script's spline, alive
    Frame();
    Raise(SAVE_SPLINE);
    EXPECT_EQ(editor->Watch()->Changed(), "");
}

// A script that loads but fails while it plays (here a blur radius that turns negative)
// stops with its error shown, the session going on, until a reload brings one that plays.
TEST_F(Watch, AScriptThatFailsWhilePlayingStopsUntilTheNextReload) {
    WriteScript(Paint("0;0;255") +
                "[posrow(0;0) | posrow(9;0)] Surface32 src { val = taille(40;30) }\n"
                "[posrow(0;0) | posrow(9;0)] Number r { val = equ(t neg) }\n"
                "[posrow(0;0) | posrow(9;0)] Layer lay { Mode = 8, x = 0, y = 0, Source = src, NbPoint = r, SpriteColor = rgb(0;0;0) }\n");
    editor->CheckWatch();
    Frame();  // at 0 the radius is 0
    EXPECT_EQ(Colour(), kBlue);
    EXPECT_FALSE(editor->Overlay().Shown());
    backends.music->word = 40u << 16;  // row 2
    Frame();
    ASSERT_TRUE(editor->Overlay().Shown());
    EXPECT_EQ(Shown().rfind("stopped: Layer lay: nbpt 0", 0), 0u) << Shown();
    EXPECT_EQ(GetCurrentScript(), &editor->script);
    editor->frame.Clear(kRed);
    Frame();  // stopped: nothing is drawn
    EXPECT_EQ(Colour(), kRed);

    WriteScript(Paint("0;255;0"));
    editor->CheckWatch();
    Frame();
    EXPECT_EQ(Colour(), kGreen);
    EXPECT_FALSE(editor->Overlay().Shown());
}

TEST(MessageOverlay, DrawableTextAndLines) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"data\\script.txt: ligne 3", "data\\script.txt: ligne 3"},
        {"Type d'objet (x) {y}", "Type d objet  x   y "},
        {"cr\xc3\xa9" "ation de la fen\xc3\xaa" "tre", "creation de la fenetre"},
        {"\xc3\x89t\xc3\xa9 \xe2\x82\xac!", "Ete   "},
        {"a\nb", "a\nb"},
        {"\xc3", " "},
    };
    for (const Case& c : cases) EXPECT_EQ(wMessageOverlay::Drawable(c.in), c.out) << c.in;

    using Lines = std::vector<std::string>;
    EXPECT_EQ(wMessageOverlay::Wrap("one two three", 7), (Lines{"one two", "three"}));
    EXPECT_EQ(wMessageOverlay::Wrap("abcdefghij", 4), (Lines{"abcd", "efgh", "ij"}));
    EXPECT_EQ(wMessageOverlay::Wrap("a\n\nb\n", 10), (Lines{"a", "", "b"}));
    EXPECT_EQ(wMessageOverlay::Wrap("", 10), Lines{});
    EXPECT_EQ(wMessageOverlay::Wrap("x", 0), Lines{"x"});
}

// Drawn with the font: a black band over the top of a copy of the frame, as many glyph
// rows tall as there are lines, an edge line under it; the frame is left as it was.
TEST(MessageOverlay, ComposesACopyWithTheBand) {
    ASSERT_FALSE(GeneratedAssetsDir().empty());
    SetDataPath((GeneratedAssetsDir().string() + "/").c_str());
    wSurface32 frame(512, 256);
    frame.Clear(kBlue);
    wMessageOverlay overlay;
    EXPECT_EQ(&overlay.Compose(frame), &frame);
    overlay.Show(std::string(100, 'x') + " end");
    ASSERT_TRUE(overlay.HasFont());
    ASSERT_EQ(overlay.Lines().size(), 2u);
    const wSurface32& shown = overlay.Compose(frame);
    EXPECT_NE(&shown, &frame);
    EXPECT_EQ(frame.At(0, 0), kBlue);
    const int bottom = 2 * wMessageOverlay::kMargin + 2 * 14;  // 12-pixel glyphs, 2 between lines
    EXPECT_EQ(shown.At(511, 0), kBlack);
    EXPECT_EQ(shown.At(511, bottom - 1), kBlack);
    EXPECT_EQ(shown.At(511, bottom), wPixel32(160, 40, 40));
    EXPECT_EQ(shown.At(511, bottom + 1), kBlue);
    int lit = 0;
    for (int x = 0; x < 512; ++x) lit += !(shown.At(x, wMessageOverlay::kMargin + 6) == kBlack);
    EXPECT_GT(lit, 100);

    overlay.Show(std::string(2000, 'y'));
    ASSERT_EQ(overlay.Lines().size(), static_cast<size_t>(wMessageOverlay::kMaxLines));
    EXPECT_EQ(overlay.Lines().back().substr(overlay.Lines().back().size() - 2), "..");
    overlay.Clear();
    EXPECT_EQ(&overlay.Compose(frame), &frame);
    SetDataPath("");
}

}  // namespace
