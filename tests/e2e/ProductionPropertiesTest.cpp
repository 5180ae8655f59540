#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "driver/Editor.h"
#include "driver/Options.h"
#include "driver/Player.h"
#include "gfx2d/Surface32.h"
#include "script/DemoScript.h"
#include "script/LoadingScreen.h"
#include "shell/Archive.h"
#include "shell/FileBuf.h"

// Properties of the bundled production that hold whatever its pictures look like, so they
// do not rest on stored hashes: the frames move and show something in every part, the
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

// The letterbox bars of the production: (from, to) in music rows, and the rows each frame
// in that span must have exactly black (the bars are windows on the frame cleared with
// setcolor). The intro's bars close from 128 rows each to nothing over its first order
// (y2 = 128 - 2t on top, y1 = 128 + 2t below); the flight part keeps a 12-row sky band.
struct Bars {
    float from, to;
    int (*topRows)(float posrow);
    int (*bottomFrom)(float posrow);
};
const Bars kBars[] = {
    {2.0f, 60.0f, [](float p) { return static_cast<int>(128 - 2 * p); }, [](float p) { return static_cast<int>(128 + 2 * p) + 1; }},
    {12 * 64.0f, 16 * 64.0f, [](float) { return 12; }, [](float) { return 256; }},
};

struct Sample {
    float posrow;
    std::vector<uint32_t> frame, previous;
};

struct Watch {
    std::vector<float> mids;          // the middle of each part, in rows
    std::vector<Sample> samples;      // one per part
    std::vector<uint32_t> previous;   // the frame before the current one
    int barFrames = 0;
    std::vector<std::string> barFaults;
} gWatch;

void Observe(long, const wSurface32& frame, float posrow) {
    std::vector<uint32_t> now = Words(frame);
    const size_t next = gWatch.samples.size();
    if (next < gWatch.mids.size() && posrow >= gWatch.mids[next] && !gWatch.previous.empty()) {
        gWatch.samples.push_back({posrow, now, gWatch.previous});
    }
    for (const Bars& b : kBars) {
        if (posrow < b.from || posrow >= b.to) continue;
        ++gWatch.barFrames;
        const int top = b.topRows(posrow), bottom = b.bottomFrom(posrow);
        for (int y = 0; y < frame.height; ++y) {
            const bool inBar = y < top || y >= bottom;
            if (inBar && !RowIs(frame, y, wPixel32(0, 0, 0, 0)))
                gWatch.barFaults.push_back("row " + std::to_string(y) + " at " + std::to_string(posrow));
        }
        // Next to the bar, the picture shows.
        if (top < frame.height && RowIs(frame, top, wPixel32(0, 0, 0, 0)) && top + 1 < bottom)
            gWatch.barFaults.push_back("row " + std::to_string(top) + " under the bar is black at " + std::to_string(posrow));
    }
    gWatch.previous = std::move(now);
}

TEST(BundledProductionProperties, EveryPartMovesAndShowsSomethingAndTheBarsAreExact) {
    const std::vector<float> starts = PartStarts();
    ASSERT_GE(starts.size(), 8u);
    for (size_t i = 0; i < starts.size(); ++i) {
        const float end = i + 1 < starts.size() ? starts[i + 1] : wEditor::kEndPosrow;
        gWatch.mids.push_back((starts[i] + end) / 2);
    }
    ASSERT_EQ(chdir(QM_BINARY_DIR), 0);
    wPlayerOptions o;
    o.headless = true;
    o.fps = 10;
    o.frameObserver = &Observe;
    ASSERT_EQ(RunPlayer(o), 3);

    ASSERT_EQ(gWatch.samples.size(), gWatch.mids.size());
    for (const Sample& s : gWatch.samples) {
        const std::set<uint32_t> colours(s.frame.begin(), s.frame.end());
        EXPECT_GE(colours.size(), 16u) << "a nearly uniform frame at " << s.posrow;
        EXPECT_NE(s.frame, s.previous) << "the frame at " << s.posrow << " equals the one before it";
    }
    EXPECT_GT(gWatch.barFrames, 100);
    EXPECT_TRUE(gWatch.barFaults.empty()) << gWatch.barFaults.size() << " faults, the first: " << gWatch.barFaults[0];
}

// The loading screen of the bundled production: its picture shows, and the bar grows one
// step after another from nothing to the full width.
TEST(BundledProductionProperties, TheLoadingBarGrowsToItsFullWidth) {
    ASSERT_EQ(chdir(QM_BINARY_DIR), 0);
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
