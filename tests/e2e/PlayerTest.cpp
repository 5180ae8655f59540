#include <gtest/gtest.h>

#include <fstream>

#include <filesystem>

#include "Production.h"

namespace {

namespace fs = std::filesystem;

const char* kScript =
    "; a small production\n"
    "partie(posrow(0;0))\n"
    "[posrow(0;0) | posrow(4;0)] Number zoom { val = 1.5 }\n"
    "[posrow(0;0) | posrow(4;0)] Color fond { val = rgb(0;0;64) }\n"
    "partie(posrow(1;0))\n"
    "[posrow(0;0) | posrow(4;0)] Number other { val = 2 }\n";

TEST(Player, HeadlessPositionsFollowTheModuleTimeline) {
    Production p("timeline");
    p.Make(kScript);
    // Speed 6 at tempo 125: a row lasts 6 ticks of 20 ms. At 50 frames per second frame k
    // hears k x 20 ms, so frame 60 is at row 10.
    std::string out;
    EXPECT_EQ(p.Run("--headless --fps 50 --frames 61", &out), 3);
    EXPECT_EQ(out, "quillmarsh: 61 frames, music position 10.00\n");
}

TEST(Player, EndsAtOrder46Row63) {
    Production p("end");
    // 60 orders: only the end position can stop the run. Speed 1 keeps it short.
    p.Make(kScript, {60, 1, 125});
    std::string out;
    // At 50 frames per second a frame is one row. The frame at 3007 runs; the next one
    // starts by raising the quit flag, still runs, and the loop ends.
    EXPECT_EQ(p.Run("--headless --fps 50", &out), 3);
    EXPECT_EQ(out, "quillmarsh: 3009 frames, music position 3008.00\n");
}

TEST(Player, ShortModuleEndsTheProductionWithIt) {
    Production p("short");
    p.Make(kScript, {2, 1, 125});
    std::string out;
    EXPECT_EQ(p.Run("--headless --fps 25", &out), 3);
    EXPECT_NE(out.find("music position 128.00"), std::string::npos) << out;
}

TEST(Player, MissingModuleIsFatalBeforeAnySound) {
    Production p("nomodule");
    p.Make(kScript);
    fs::remove(p.Dir() / "music.mod");
    EXPECT_EQ(p.Run("--headless --wav out.wav"), 255);
    EXPECT_EQ(p.ReadFile("erreur.txt"), "Erreur:\r\nmusic.mod: Cannot find module file\r\nZoZ UruvI!!\r\n");
    EXPECT_FALSE(fs::exists(p.Dir() / "out.wav"));
}

// A damaged module is told apart from a missing one: the message names the file and the
// module player's reason.
TEST(Player, DamagedModuleNamesTheFileAndTheReason) {
    Production p("badmodule");
    p.Make(kScript);
    std::ofstream(p.Dir() / "music.mod", std::ios::binary) << std::string(3000, 'x');
    EXPECT_EQ(p.Run("--headless"), 255);
    const std::string error = p.ReadFile("erreur.txt");
    EXPECT_EQ(error.rfind("Erreur:\r\nmusic.mod: failed to load module (", 0), 0u) << error;
    EXPECT_GT(error.find(")\r\nZoZ UruvI!!"), error.find("module (") + 8) << "a reason is given: " << error;
}

// In a window on a machine without a sound device (here: an ALSA device that does not
// exist), the production plays silently and standard error holds one line of ours, not
// the audio library's complaints.
TEST(Player, NoSoundDeviceIsOneLineOfOurs) {
    if (RunCommand("command -v Xvfb > /dev/null") != 0) GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh)";
    Production p("nosound");
    p.Make(kScript);
    // The X and D-Bus libraries SDL loads keep allocations of their own to the end: leak
    // detection is off for this run under the sanitizers.
    EXPECT_EQ(p.Run("--frames 5", nullptr,
                    "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" AUDIODEV=hw:99 "
                    "SDL_AUDIODRIVER=alsa " QM_TEST_SUPPORT "/virtual-display.sh 1024x768 "),
              3);
    EXPECT_EQ(p.ReadFile("stderr.txt"),
              "quillmarsh: no sound device could be opened; the production plays without sound\n");
}

TEST(Player, MissingDataFileAndConfiguration) {
    Production p("nodata");
    p.Make(kScript);
    fs::remove(p.Dir() / "demo.dat");
    EXPECT_EQ(p.Run("--headless --frames 1"), 255);
    EXPECT_NE(p.ReadFile("erreur.txt").find("Cannot find datafile"), std::string::npos);
    fs::remove(p.Dir() / "quillmarsh.ini");
    EXPECT_EQ(p.Run("--headless --frames 1"), 255);
    EXPECT_EQ(p.ReadFile("erreur.txt"), "Erreur:\r\nquillmarsh.ini\r\nFichier absent\r\n");
}

TEST(Player, HeadlessRunsAreDeterministic) {
    Production p("determinism");
    p.Make(kScript);
    ASSERT_EQ(p.Run("--headless --frames 30 --shots a --every 10 --wav a.wav"), 3);
    ASSERT_EQ(p.Run("--headless --frames 30 --shots b --every 10 --wav b.wav"), 3);
    for (const char* f : {"frame000000.tga", "frame000010.tga", "frame000020.tga"}) {
        EXPECT_EQ(p.ReadFile(std::string("a/") + f), p.ReadFile(std::string("b/") + f)) << f;
        EXPECT_FALSE(p.ReadFile(std::string("a/") + f).empty()) << f;
    }
    EXPECT_FALSE(fs::exists(p.Dir() / "a" / "frame000001.tga"));
    EXPECT_EQ(p.ReadFile("a.wav"), p.ReadFile("b.wav"));
    EXPECT_GT(fs::file_size(p.Dir() / "a.wav"), 44u);
}

TEST(Player, UsageErrorsExitWith2) {
    Production p("usage");
    EXPECT_EQ(p.Run("--no-such-option"), 2);
    EXPECT_EQ(p.Run("--help"), 0);
    EXPECT_EQ(p.Run("--version"), 0);
}

}  // namespace

namespace {

double StreamDuration(const Production& p, const char* file, const char* stream) {
    const std::string out = (p.Dir() / "probe.txt").string();
    RunCommand("ffprobe -v error -select_streams " + std::string(stream) +
               " -show_entries stream=duration -of csv=p=0 '" + (p.Dir() / file).string() +
               "' > '" + out + "'");
    return std::atof(p.ReadFile("probe.txt").c_str());
}

TEST(Player, RecordsAVideoWithSoundInSync) {
    Production p("record");
    p.Make(kScript);
    ASSERT_EQ(p.Run("--record demo.mp4 --fps 30 --frames 45 --scale 1"), 3);
    EXPECT_NEAR(StreamDuration(p, "demo.mp4", "v:0"), 1.5, 0.001);
    EXPECT_NEAR(StreamDuration(p, "demo.mp4", "a:0"), 1.5, 0.03);  // one AAC frame
    EXPECT_FALSE(std::filesystem::exists(p.Dir() / "demo.mp4.sound.wav"));
    EXPECT_FALSE(std::filesystem::exists(p.Dir() / "demo.mp4.picture.mkv"));
}

}  // namespace
