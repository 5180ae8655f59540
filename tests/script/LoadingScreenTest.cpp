#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScriptTestSupport.h"
#include "script/LoadingScreen.h"
#include "shell/FileBuf.h"

using scripttest::LoadScriptText;

namespace {

// Installs a presenter that counts the pictures shown and keeps the last, and a picture
// loader that makes a grey 512 x 256 picture; both removed at the end.
class LoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousPresenter_ = SetLoadingScreenPresenter([this](const wSurface32& s) {
            ++shown;
            last = s;
        });
        previousLoader_ = SetLoadingPictureLoader([this](const char* name) {
            loadedName = name;
            wSurface32 s(512, 256);
            s.Clear(kGrey);
            return s;
        });
    }
    void TearDown() override {
        SetLoadingScreenPresenter(previousPresenter_);
        SetLoadingPictureLoader(previousLoader_);
    }

    static constexpr wPixel32 kGrey{10, 10, 10};
    int shown = 0;
    wSurface32 last;
    std::string loadedName;

private:
    wLoadingPresenter previousPresenter_;
    wLoadingPictureLoader previousLoader_;
};

// Every pixel is the bar colour inside [x1, x2] x [201, 217] and grey elsewhere.
void ExpectBar(const wSurface32& s, int x1, int x2) {
    int wrong = 0;
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            bool inBar = x >= x1 && x <= x2 && y >= 201 && y <= 217;
            wPixel32 want = inBar ? wLoadingScreen::kBarColour : wPixel32(10, 10, 10);
            wrong += !(s.At(x, y) == want);
        }
    }
    EXPECT_EQ(wrong, 0) << "bar " << x1 << ".." << x2;
}

TEST_F(LoadingScreenTest, BarWidthGrowsToTheFullBar) {
    EXPECT_EQ(wLoadingScreen::BarWidth(0, 7), 0);
    EXPECT_EQ(wLoadingScreen::BarWidth(1, 7), 20);
    EXPECT_EQ(wLoadingScreen::BarWidth(7, 7), 142);
    EXPECT_EQ(wLoadingScreen::BarWidth(3, 1000), 0);
    EXPECT_EQ(wLoadingScreen::BarWidth(0, 0), 0);
    EXPECT_EQ(wLoadingScreen::BarWidth(100000, 100000), 142);
}

TEST_F(LoadingScreenTest, LoadingAScriptDrawsTheWholeBar) {
    // Shown once when the screen opens, at line 1 whatever the bar's width, then at every
    // line that widens the 142-pixel bar (width = line * 142 / lines, truncated):
    //   1 line: the open and line 1 (width 142): 2;
    //   3 lines: the open and widths 47, 94, 142: 4;
    //   142 lines: the open and widths 1 .. 142, one per line: 143;
    //   500 lines: the open, line 1 (width 0), and each of the widths 1 .. 142 once: 144.
    const struct {
        int lines, shown;
    } cases[] = {{1, 2}, {3, 4}, {142, 143}, {500, 144}};
    for (const auto& [lines, expectedShown] : cases) {
        shown = 0;
        std::string text;
        for (int i = 0; i < lines; ++i) text += "; comment\n";
        wDemoScript script;
        EXPECT_TRUE(LoadScriptText(script, text));
        EXPECT_EQ(loadedName, "|gfx\\fonds\\mire.jpg");
        ASSERT_EQ(last.width, 512);
        ExpectBar(last, 183, 325);
        EXPECT_EQ(shown, expectedShown) << lines;
    }
}

TEST_F(LoadingScreenTest, PartialProgressAndClamping) {
    wLoadingScreen screen(4);
    ASSERT_TRUE(screen.Active());
    screen.Progress(1);
    screen.Progress(2);
    ExpectBar(screen.Picture(), 183, 183 + 71);  // both corners included

    wSurface32 small(200, 210);
    small.Clear(kGrey);
    wLoadingScreen::DrawBarStep(small, 0, 142);  // clamped to the last column and row
    EXPECT_EQ(small.At(199, 209), wLoadingScreen::kBarColour);
    EXPECT_EQ(small.At(182, 209), kGrey);
    EXPECT_EQ(small.At(199, 200), kGrey);
    wSurface32 empty;
    wLoadingScreen::DrawBarStep(empty, 0, 142);  // nothing to draw into
}

TEST(LoadingScreenNoDisplayTest, WithoutPresenterNothingIsLoadedOrDrawn) {
    bool loaded = false;
    wLoadingPictureLoader previous = SetLoadingPictureLoader([&](const char*) {
        loaded = true;
        return wSurface32();
    });
    {
        wLoadingScreen screen(10);
        screen.Progress(1);
        EXPECT_FALSE(screen.Active());
    }
    SetLoadingPictureLoader(previous);
    EXPECT_FALSE(loaded);
}

// The picture is "|gfx\\fonds\\mire.jpg" under the data path, read by the picture loader.
TEST(LoadingScreenPictureTest, LoadsThePictureUnderTheDataPath) {
    namespace fs = std::filesystem;
    const fs::path root = fs::absolute("loading_screen_data");
    fs::create_directories(root / "gfx" / "fonds");
    fs::copy_file(fs::path(QM_TEST_DATA) / "images" / "jpeg_color64_420_q90.jpg", root / "gfx" / "fonds" / "mire.jpg",
                  fs::copy_options::overwrite_existing);
    const std::string previousPath = GetDataPath();
    SetDataPath((root.string() + "/").c_str());
    int shown = 0;
    int width = 0;
    wLoadingPresenter previous = SetLoadingScreenPresenter([&](const wSurface32& s) {
        ++shown;
        width = s.width;
    });
    {
        wLoadingScreen screen(2);
        screen.Progress(1);
        screen.Progress(2);
    }
    SetLoadingScreenPresenter(previous);
    SetDataPath(previousPath.c_str());
    fs::remove_all(root);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(width, 64);
}

}  // namespace
