#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Production.h"
#include "TestFiles.h"
#include "gfx2d/Surface32.h"

// An editing session replayed headless from an input file: edit mode, a move to a position,
// the second spline object selected, its key dragged with the mouse, Ctrl+S. The spline
// file on the disk then holds exactly the changed key, and the picture follows the drag.

namespace {

namespace fs = std::filesystem;

// speed comes first in the list; zoom stretches the logo through the rotozoom grid.
const char* kScript =
    "partie(posrow(0;0))\n"
    "[posrow(0;0) | posrow(4;0)] Surface32 logo { val = file(|gfx\\tex\\logo.jpg) }\n"
    "[posrow(0;0) | posrow(4;0)] Number speed { val = spline(|splines\\speed.spl) }\n"
    "[posrow(0;0) | posrow(4;0)] Number zoom { val = spline(|splines\\zoom.spl) }\n"
    "[posrow(0;0) | posrow(4;0)] Grille roto { val = roto, Phase = 0.3, Etir = zoom, tx = 0, ty = 0 }\n"
    "[posrow(0;0) | posrow(4;0)] EffetGrille intro { Texture = logo, Grille = roto }\n";

std::string Zoom(const char* keyAt4) {
    return std::string("SplineSingle\n3 0 64.000000\n") +
           "0.000000 0.000000 0.000000 0.000000 0\n1.000000\n" +
           "4.000000 0.000000 0.000000 0.000000 0\n" + keyAt4 + "\n" +
           "16.000000 0.000000 0.000000 0.000000 0\n1.500000\n";
}
const char* kSpeed = "SplineSingle\n1 0 64.000000\n0.000000 0.000000 0.000000 0.000000 0\n5.000000\n";

// Frames count from 0. Six presses of Right take the edit position to row 6, where the
// key at time 4 is the zoom's key; the drag is 20 pixels to the right with the left button:
// a value below 10 moves by a tenth of a pixel, so 2 becomes 4.
const char* kSession =
    "# edit mode, row 6, the second object, a drag of 20 pixels, Ctrl+S\n"
    "2 key down F2\n3 key up F2\n"
    "5 key down Right\n6 key up Right\n7 key down Right\n8 key up Right\n"
    "9 key down Right\n10 key up Right\n11 key down Right\n12 key up Right\n"
    "13 key down Right\n14 key up Right\n15 key down Right\n16 key up Right\n"
    "20 key down Down\n21 key up Down\n"
    "25 mouse move 400 350\n"
    "30 mouse down left\n"
    "32 mouse move 420 350\n"
    "34 mouse up left\n"
    "40 key down Ctrl\n40 key down S\n41 key up S\n41 key up Ctrl\n"
    "50 quit\n";

std::string ShotName(int frame) {
    char name[64];
    std::snprintf(name, sizeof name, "frame%06d.tga", frame);
    return name;
}

wSurface32 Shot(const Production& p, const std::string& folder, int frame) {
    wSurface32 s;
    s.Load((p.Dir() / folder / ShotName(frame)).c_str());
    return s;
}

int Differences(const wSurface32& a, const wSurface32& b) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) n += !(a.At(x, y) == b.At(x, y));
    return n;
}

class EditorSession : public ::testing::Test {
protected:
    void SetUp() override {
        p_.Make(kScript);
        WriteText(p_.Dir() / "data" / "splines" / "zoom.spl", Zoom("2.000000"));
        WriteText(p_.Dir() / "data" / "splines" / "speed.spl", kSpeed);
        WriteText(p_.Dir() / "session.txt", kSession);
    }
    // A folder per test: ctest runs them side by side.
    Production p_{std::string("editor_session_") + ::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(EditorSession, DragAndSaveChangeTheSplineFileAndThePicture) {
    std::string out;
    ASSERT_EQ(p_.Run("--headless --input session.txt --shots a", &out), 3) << p_.ReadFile("erreur.txt");
    EXPECT_EQ(out, "quillmarsh: 50 frames, music position 6.00\n");
    // Exactly the dragged key changed; the other spline is written back as it was.
    EXPECT_EQ(p_.ReadFile("data/splines/zoom.spl"), Zoom("4.000000"));
    EXPECT_EQ(p_.ReadFile("data/splines/speed.spl"), kSpeed);

    // Before the drag (frame 28) and after it (frame 38) the mouse is at the same place
    // and nothing is being dragged: only the zoom differs, and it moves the picture.
    const wSurface32 before = Shot(p_, "a", 28), after = Shot(p_, "a", 38);
    ASSERT_EQ(before.width, 512);
    ASSERT_EQ(after.width, 512);
    EXPECT_GT(Differences(before, after), 512 * 256 / 4);
    // At rest in edit mode the picture holds still.
    EXPECT_EQ(Differences(Shot(p_, "a", 26), before), 0);
    EXPECT_EQ(Differences(Shot(p_, "a", 44), after), 0);

    // The session again, from the saved file, with no drag: the same picture as after the
    // drag, so the picture shows what the file now holds.
    WriteText(p_.Dir() / "still.txt",
              "2 key down F2\n3 key up F2\n"
              "5 key down Right\n6 key up Right\n7 key down Right\n8 key up Right\n"
              "9 key down Right\n10 key up Right\n11 key down Right\n12 key up Right\n"
              "13 key down Right\n14 key up Right\n15 key down Right\n16 key up Right\n"
              "20 key down Down\n21 key up Down\n25 mouse move 400 350\n50 quit\n");
    ASSERT_EQ(p_.Run("--headless --input still.txt --shots b"), 3);
    EXPECT_EQ(Differences(Shot(p_, "b", 38), after), 0);
}

TEST_F(EditorSession, ReplayIsTheSameEveryTime) {
    ASSERT_EQ(p_.Run("--headless --input session.txt --shots a"), 3);
    WriteText(p_.Dir() / "data" / "splines" / "zoom.spl", Zoom("2.000000"));
    ASSERT_EQ(p_.Run("--headless --input session.txt --shots b"), 3);
    for (int frame = 0; frame < 50; ++frame) {
        EXPECT_EQ(ReadBytes(p_.Dir() / "a" / ShotName(frame)), ReadBytes(p_.Dir() / "b" / ShotName(frame))) << frame;
    }
}

TEST_F(EditorSession, AnUnknownInputLineIsAClearError) {
    WriteText(p_.Dir() / "bad.txt", "2 key down F2\n3 key sideways F2\n");
    ASSERT_EQ(p_.Run("--headless --input bad.txt"), 255);
    EXPECT_EQ(p_.ReadFile("erreur.txt"),
              "Erreur:\r\nbad.txt: line 2: a key goes \"down\" or \"up\", not \"sideways\"\r\nZoZ UruvI!!\r\n");
}

}  // namespace
