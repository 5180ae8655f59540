// --watch end to end: a headless run of a production of loose files (an empty archive)
// whose script is edited while it plays, from the frame observer, at frames known in
// advance. The headless run looks at its files once a second of music time (every fps
// frames), so each edit shows from a known frame on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LooseProduction.h"
#include "TestFiles.h"
#include "driver/Backends.h"
#include "driver/Player.h"
#include "gfx2d/Surface32.h"
#include "platform/HeadlessVideo.h"

namespace {

const wPixel32 kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 255, 0), kBlack(0, 0, 0);

std::string Paint(const char* rgb) {
    return "partie(posrow(0;0))\n"
           "[posrow(0;0) | posrow(9;0)] Color c { val = rgb(" + std::string(rgb) + ") }\n"
           "[posrow(0;0) | posrow(9;0)] setcolor s { color = c }\n";
}

struct Seen {
    wPixel32 frame;   // a pixel of the frame, below any message
    wPixel32 corner;  // the top-left pixel of the frame as the screen shows it
    float posrow;
};

LooseProduction* gProduction = nullptr;
std::vector<Seen> gSeen;

// The edits: blue after frame 5, a broken script after 15, green after 25. With 10 frames
// a second the files are looked at before frames 10, 20, 30.
void Observe(long frameIndex, const wSurface32& frame, float posrow) {
    const auto* video = dynamic_cast<const platform::HeadlessVideo*>(Backends().video.get());
    const wPixel32 corner = video ? wPixel32::FromWord(video->Pixels()[112 * 640 + 64]) : wPixel32();
    gSeen.push_back({frame.At(300, 200), corner, posrow});
    if (frameIndex == 5) gProduction->Edit("data/script.txt", Paint("0;0;255"));
    if (frameIndex == 15) gProduction->Edit("data/script.txt", "partie(posrow(0;0))\n[posrow(0;0) | posrow(9;0)] setcolor s { color = rgb(0;255;0)\n");
    if (frameIndex == 25) gProduction->Edit("data/script.txt", Paint("0;255;0"));
}

TEST(Watch, HeadlessRunFollowsTheGoodEditsAndOutlivesTheBrokenOne) {
    LooseProduction p("watch");
    p.Make(Paint("255;0;0"));
    gProduction = &p;
    gSeen.clear();
    wPlayerOptions o = p.Options();
    o.watch = true;
    o.fps = 10;
    o.frames = 40;
    o.frameObserver = &Observe;
    // Started in a folder of its own: with --production, erreur.txt would be written into
    // the folder the player starts in.
    const InScratchDir start("qm_watch");
    testing::internal::CaptureStderr();
    const int code = RunPlayer(o);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 3) << err;
    ASSERT_EQ(gSeen.size(), 40u) << err;
    for (size_t i = 0; i < gSeen.size(); ++i) {
        const wPixel32 want = i < 10 ? kRed : i < 30 ? kBlue : kGreen;
        EXPECT_EQ(gSeen[i].frame, want) << "frame " << i;
        // From the failed reload to the good one the screen shows the message's band over
        // the frame; otherwise the frame as it is.
        EXPECT_EQ(gSeen[i].corner, i >= 20 && i < 30 ? kBlack : want) << "frame " << i;
    }
    // The music was never restarted: the positions only grow.
    for (size_t i = 1; i < gSeen.size(); ++i) EXPECT_GT(gSeen[i].posrow, gSeen[i - 1].posrow) << i;
    EXPECT_NE(err.find("accolade ou virgule attendue"), std::string::npos) << err;
    EXPECT_NE(err.find("plays on as it was"), std::string::npos) << err;
    // A failed reload is no fatal error: no error file, neither where the player started
    // nor in the production's folder.
    EXPECT_FALSE(std::filesystem::exists(start.Dir().path() / "erreur.txt"));
    EXPECT_FALSE(std::filesystem::exists(p.Dir() / "erreur.txt"));
}

// Startup errors stay fatal, --watch or not.
TEST(Watch, AScriptBrokenAtStartIsFatal) {
    LooseProduction p("watch_fatal");
    p.Make("partie(posrow(0;0))\n[posrow(0;0) | posrow(9;0)] Nothing n { }\n");
    std::string out;
    const int code = RunCommand("cd " + Quote(p.Dir().string()) + " && " + QM_BINARY_DIR +
                                "/quillmarsh --headless --watch --frames 5 > out.txt 2> err.txt");
    EXPECT_EQ(code, 255);
    EXPECT_NE(p.ReadFile("erreur.txt").find("Type d'objet demo non pr"), std::string::npos) << p.ReadFile("erreur.txt");
}

}  // namespace
