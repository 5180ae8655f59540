#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Production.h"
#include "RunCommand.h"
#include "TestFiles.h"
#include "gfx2d/Surface32.h"

// The editor in a real SDL window on a virtual X display (Xvfb, installed by
// scripts/deps.sh): the player opens its window, enters edit mode from the input file and
// saves the whole screen with F1. The picture must show the panels of the skin where the
// skin puts them, pixel for pixel against the generated skin pictures.

namespace {

namespace fs = std::filesystem;

const char* kScript =
    "partie(posrow(0;0))\n"
    "[posrow(0;0) | posrow(4;0)] Surface32 logo { val = file(|gfx\\tex\\logo.jpg) }\n"
    "[posrow(0;0) | posrow(4;0)] Number zoom { val = spline(|splines\\zoom.spl) }\n"
    "[posrow(0;0) | posrow(4;0)] Grille roto { val = roto, Phase = 0.3, Etir = zoom, tx = 0, ty = 0 }\n"
    "[posrow(0;0) | posrow(4;0)] EffetGrille intro { Texture = logo, Grille = roto }\n";

// The skin's panel and button pictures are stored with red and blue swapped; the editor's
// colour balance swaps them back.
wSurface32 SkinPicture(const Production& p, const std::string& name) {
    wSurface32 s;
    s.Load((p.Dir() / "data" / "editor" / name).c_str());
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) std::swap(s.At(x, y).r, s.At(x, y).b);
    return s;
}

// Pixels of the region [x1, x2) x [y1, y2) of the screen that equal the picture placed at
// (px, py), over the pixels of the region.
double Match(const wSurface32& screen, const wSurface32& picture, int px, int py, int x1, int y1, int x2, int y2) {
    int same = 0, all = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x, ++all) same += screen.At(x, y) == picture.At(x - px, y - py);
    return all ? static_cast<double>(same) / all : 0.0;
}

TEST(EditorWindow, PanelsShowInARealWindow) {
    if (RunCommand("command -v Xvfb > /dev/null") != 0) GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh)";
    Production p("editor_window");
    p.Make(kScript);
    WriteText(p.Dir() / "data" / "splines" / "zoom.spl",
              "SplineSingle\n2 0 64.000000\n0.000000 0.000000 0.000000 0.000000 0\n1.000000\n"
              "32.000000 0.000000 0.000000 0.000000 0\n2.000000\n");
    WriteText(p.Dir() / "session.txt",
              "5 key down F2\n6 key up F2\n10 mouse move 330 300\n20 key down F1\n21 key up F1\n30 quit\n");
    // In a sanitizer build the X and D-Bus libraries that SDL starts keep allocations of
    // their own until the process ends; the player's own memory is checked by the headless
    // runs, so leak detection is off for this one.
    const std::string command = "cd " + Quote(p.Dir().string()) +
                                " && export ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"" +
                                " && SDL_AUDIODRIVER=dummy timeout 120 " QM_TEST_SUPPORT "/virtual-display.sh 1280x1024 " +
                                Quote(std::string(QM_BINARY_DIR) + "/quillmarsh") +
                                " --window 640x480 --input session.txt > stdout.txt 2> stderr.txt";
    ASSERT_EQ(RunCommand(command), 3) << p.ReadFile("stderr.txt") << p.ReadFile("erreur.txt");

    wSurface32 screen;
    screen.Load((p.Dir() / "shot0.tga").c_str());
    ASSERT_EQ(screen.width, 640);
    ASSERT_EQ(screen.height, 480);

    // The up panel's background: its header bar and the frame of the spline view, where
    // nothing is drawn over it, show exactly.
    const wSurface32 up = SkinPicture(p, "skin_haut.tga");
    EXPECT_EQ(Match(screen, up, 0, 0, 0, 0, 640, 19), 1.0);
    EXPECT_EQ(Match(screen, up, 0, 0, 229, 29, 626, 30), 1.0);
    EXPECT_EQ(Match(screen, up, 0, 0, 229, 210, 626, 211), 1.0);
    // The left panel, at (0, 224): its header and the box of the selected name's edge.
    const wSurface32 left = SkinPicture(p, "skin_left.tga");
    EXPECT_EQ(Match(screen, left, 0, 224, 0, 224, 128, 239), 1.0);
    EXPECT_EQ(Match(screen, left, 0, 224, 0, 224 + 250, 128, 480), 1.0);
    // The buttons over the background: the DEMO button's picture at (6, 26), apart from
    // its label in the middle.
    const wSurface32 demo = SkinPicture(p, "buttons/demo_normal.tga");
    EXPECT_EQ(Match(screen, demo, 6, 26, 6, 26, 74, 30), 1.0);
    EXPECT_EQ(Match(screen, demo, 6, 26, 6, 26, 16, 46), 1.0);
    const wSurface32 save = SkinPicture(p, "buttons/save_normal.tga");
    EXPECT_EQ(Match(screen, save, 150, 198, 150, 198, 218, 202), 1.0);
    // The spline view draws the selected spline: the red line of the position (column 0
    // of the view) and white curve points inside the view.
    int red = 0, white = 0;
    for (int y = 30; y < 210; ++y) {
        red += screen.At(230, y) == wPixel32(255, 0, 0);
        for (int x = 231; x < 625; ++x) white += screen.At(x, y) == wPixel32(255, 255, 255);
    }
    EXPECT_EQ(red, 180);
    EXPECT_GT(white, 300);
    // The frame is shown at (128, 224): not the panels' colours, not blank.
    int lit = 0;
    for (int y = 224; y < 480; y += 4)
        for (int x = 128; x < 640; x += 4) lit += screen.At(x, y).r + screen.At(x, y).g + screen.At(x, y).b > 60;
    EXPECT_GT(lit, 1000);
}

}  // namespace
