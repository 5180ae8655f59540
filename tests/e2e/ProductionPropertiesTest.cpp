#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "driver/Editor.h"
#include "driver/Options.h"
#include "driver/Player.h"
#include "gfx2d/Surface32.h"
#include "script/DemoScript.h"
#include "script/LoadingScreen.h"
#include "shell/Archive.h"
#include "shell/FileBuf.h"

// Properties of the bundled production that hold whatever its pictures look like, so they
// do not rest on stored hashes: every part shows something (a quarter, half and three
// quarters into it), every frame differs from the one before while the music plays, the
// letterbox bars are exactly their colour, and the loading screen's bar grows.

namespace {

// Part start positions (rows), read from the production's script.
std::vector<float> PartStarts() {
    std::ifstream in(std::string(QM_SOURCE_DIR) + "/production/script.txt");
    const std::regex part(R"(^\s*partie\(posrow\((\d+);(\d+)\)\))", std::regex::icase);
    std::vector<float> starts;
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_search(line, m, part)) starts.push_back(std::stof(m[1]) * 64 + std::stof(m[2]));
    }
    return starts;
}

std::vector<uint32_t> Words(const wSurface32& s) {
    std::vector<uint32_t> w;
    w.reserve(static_cast<size_t>(s.width) * s.height);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) w.push_back(s.At(x, y).Word());
    return w;
}

bool RowIs(const wSurface32& s, int y, wPixel32 colour) {
    for (int x = 0; x < s.width; ++x)
        if (!(s.At(x, y) == colour)) return false;
    return true;
}

// The letterbox bars of the production: (from, to) in music rows, and for a frame at
// posrow p in that span the rows that are surely bar (exactly black: the bars are windows
// on the frame cleared with setcolor) and, where the picture fills the frame beside them,
// the rows that are surely picture. A part's objects are timed from the first frame at or
// after its start, so their time lags the music by up to one frame (kLag rows at 10 fps):
// the sure rows allow for that.
//
// The intro's bars open from 128 rows each to nothing over its first order (y2 = 128 - 2t
// on top, y1 = 128 + 2t below), over strands on black, so only the bars are checked
// there. The outro's close over the turning logo from order 45 on (y2 = t / 2, y1 = 256 -
// t / 2, t from row 2880); until the fade to black at order 46 the rows beside the bars
// show the picture: a bar no larger than it should be.
constexpr float kLag = 1.7f;
struct Bars {
    float from, to;
    int (*topBar)(float p);        // rows above this are bar
    int (*bottomBar)(float p);     // rows from this one down are bar
    int (*topPicture)(float p);    // this row is picture, or -1: not checked
    int (*bottomPicture)(float p); // this row is picture, or -1
};
const Bars kBars[] = {
    {2.0f, 60.0f, [](float p) { return static_cast<int>(128 - 2 * p); }, [](float p) { return static_cast<int>(128 + 2 * p) + 1; },
     [](float) { return -1; }, [](float) { return -1; }},
    {2882.0f, 2940.0f, [](float p) { return static_cast<int>((p - kLag - 2880) / 2); },
     [](float p) { return static_cast<int>(256 - (p - kLag - 2880) / 2) + 1; },
     [](float p) { return static_cast<int>((p - 2880) / 2); },
     [](float p) { return static_cast<int>(256 - (p - 2880) / 2) - 1; }},
};

// Below this many colours a frame counts as blank or flat.
constexpr size_t kFewestColours = 16;

struct Sample {
    float posrow;
    size_t colours;
};

struct Watch {
    std::vector<float> checkpoints;   // a quarter, half and three quarters into each part
    std::vector<Sample> samples;      // one per checkpoint
    std::vector<uint32_t> previous;   // the frame before the current one
    long frames = 0;
    long unchanged = 0;               // frames equal to the one before, while the music plays
    std::vector<float> unchangedAt;
    int barFrames = 0;
    std::vector<std::string> barFaults;
} gWatch;

// The music plays from the first rows to the last chord's fade; a frame there moves.
constexpr float kMovesFrom = 4.0f, kMovesUntil = 3000.0f;

void CheckBars(const wSurface32& frame, float posrow) {
    const wPixel32 black(0, 0, 0, 0);
    for (const Bars& b : kBars) {
        if (posrow < b.from || posrow >= b.to) continue;
        ++gWatch.barFrames;
        const int top = b.topBar(posrow), bottom = b.bottomBar(posrow);
        for (int y = 0; y < frame.height; ++y) {
            if ((y < top || y >= bottom) && !RowIs(frame, y, black))
                gWatch.barFaults.push_back("row " + std::to_string(y) + " at " + std::to_string(posrow));
        }
        for (const int y : {b.topPicture(posrow), b.bottomPicture(posrow)}) {
            if (y >= 0 && y < frame.height && RowIs(frame, y, black))
                gWatch.barFaults.push_back("row " + std::to_string(y) + " beside a bar is black at " + std::to_string(posrow));
        }
    }
}

void Observe(long, const wSurface32& frame, float posrow) {
    std::vector<uint32_t> now = Words(frame);
    ++gWatch.frames;
    const size_t next = gWatch.samples.size();
    if (next < gWatch.checkpoints.size() && posrow >= gWatch.checkpoints[next]) {
        gWatch.samples.push_back({posrow, std::set<uint32_t>(now.begin(), now.end()).size()});
    }
    if (posrow >= kMovesFrom && posrow < kMovesUntil && now == gWatch.previous) {
        ++gWatch.unchanged;
        gWatch.unchangedAt.push_back(posrow);
    }
    CheckBars(frame, posrow);
    gWatch.previous = std::move(now);
}

TEST(BundledProductionProperties, EveryPartShowsSomethingEveryFrameMovesAndTheBarsAreExact) {
    const std::vector<float> starts = PartStarts();
    ASSERT_GE(starts.size(), 12u);
    for (size_t i = 0; i < starts.size(); ++i) {
        const float end = i + 1 < starts.size() ? starts[i + 1] : wEditor::kEndPosrow;
        for (int q = 1; q <= 3; ++q) gWatch.checkpoints.push_back(starts[i] + (end - starts[i]) * q / 4);
    }
    const InFolder build(QM_BINARY_DIR);
    wPlayerOptions o;
    o.headless = true;
    o.fps = 10;
    o.frameObserver = &Observe;
    ASSERT_EQ(RunPlayer(o), 3);

    ASSERT_EQ(gWatch.samples.size(), gWatch.checkpoints.size());
    for (const Sample& s : gWatch.samples) {
        EXPECT_GE(s.colours, kFewestColours) << "a blank or nearly uniform frame at " << s.posrow;
    }
    EXPECT_GT(gWatch.frames, 1700);
    EXPECT_EQ(gWatch.unchanged, 0) << "the frame at " << (gWatch.unchangedAt.empty() ? 0.0f : gWatch.unchangedAt[0])
                                   << " equals the one before it";
    EXPECT_GT(gWatch.barFrames, 60);
    EXPECT_TRUE(gWatch.barFaults.empty()) << gWatch.barFaults.size() << " faults, the first: " << gWatch.barFaults[0];
}

// The loading screen of the bundled production: its picture shows, and the bar grows one
// step after another from nothing to the full width.
TEST(BundledProductionProperties, TheLoadingBarGrowsToItsFullWidth) {
    const InFolder build(QM_BINARY_DIR);
    SetDataPath("data\\");
    OpenArchive("quillmarsh.dat");
    std::vector<int> widths;
    const wLoadingPresenter previous = SetLoadingScreenPresenter([&](const wSurface32& s) {
        // Bar columns at the bar's middle row.
        int w = 0;
        const int y = (wLoadingScreen::kBarY1 + wLoadingScreen::kBarY2) / 2;
        while (wLoadingScreen::kBarX + w < s.width && s.At(wLoadingScreen::kBarX + w, y) == wLoadingScreen::kBarColour) ++w;
        widths.push_back(w);
    });
    {
        wDemoScript script;
        script.Load("|script.txt");
    }
    SetLoadingScreenPresenter(previous);
    CloseArchive();

    ASSERT_GE(widths.size(), 10u);
    EXPECT_EQ(widths.front(), 0) << "the picture shows before the first step";
    EXPECT_TRUE(std::is_sorted(widths.begin(), widths.end()));
    EXPECT_EQ(std::adjacent_find(widths.begin() + 1, widths.end()), widths.end()) << "a picture shown without growth";
    EXPECT_EQ(widths.back(), wLoadingScreen::kBarWidth + 1);
}

}  // namespace
