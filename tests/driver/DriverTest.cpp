#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "DriverTestSupport.h"
#include "shell/Input.h"
#include "driver/DD.h"
#include "driver/Editor.h"
#include "driver/Music.h"

namespace {

std::uint32_t Word(int order, int high) { return static_cast<std::uint32_t>(high) << 16 | order; }

TEST(MusicPosition, DecodesThePositionWord) {
    struct Case {
        std::uint32_t word;
        int order, row, twentieths;
        float position;
    } cases[] = {
        {Word(3, 250), 3, 12, 10, 204.5f},
        {Word(46, 1260), 46, 63, 0, 3007.0f},
        {Word(0, 0), 0, 0, 0, 0.0f},
        {Word(0, 19), 0, 0, 19, 0.95f},
    };
    for (const Case& c : cases) {
        const wMusicPosition p = DecodePositionWord(c.word);
        EXPECT_EQ(p.order, c.order);
        EXPECT_EQ(p.row, c.row);
        EXPECT_EQ(p.twentieths, c.twentieths);
        EXPECT_FLOAT_EQ(p.position, c.position);
    }
}

TEST(MusicPosition, ReadsMinusOneWhenNotPlaying) {
    wMusic m;
    EXPECT_EQ(m.Read(), -1.0f);
}

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input() = wInputState();
        Display().Init(512, 384, 32);
    }
    void TearDown() override {
        Display().Kill();
        Input() = wInputState();
    }
    void Frame(wEditor& e) {
        e.Run(Input().Messages);
        Input().ClearMessages();
    }
    DriverBackends backends;
};

TEST_F(EditorTest, PositionJumpsGoToRowZeroOfTheNeighbouringOrder) {
    wEditor e;
    backends.music->word = Word(3, 250);
    Input().Messages[NEXT_POS] = true;
    Frame(e);
    ASSERT_EQ(backends.music->jumps.size(), 1u);
    EXPECT_EQ(backends.music->jumps[0], 4);
    EXPECT_FLOAT_EQ(e.posrow, 256.0f);

    // posrow / 64 - 1 is truncated toward zero: within order 0 that is order 0, and only
    // at position 0 itself the masked order -1.
    backends.music->word = Word(0, 100);
    Input().Messages[PREV_POS] = true;
    Frame(e);
    EXPECT_EQ(backends.music->jumps.back(), 0);
    backends.music->word = Word(0, 0);
    Input().Messages[PREV_POS] = true;
    Frame(e);
    EXPECT_EQ(backends.music->jumps.back(), 65535);

    Frame(e);  // flags are seen by exactly one frame
    EXPECT_EQ(backends.music->jumps.size(), 3u);
}

TEST_F(EditorTest, TheFrameAfterPosition3007EndsTheProduction) {
    wEditor e;
    backends.music->word = Word(46, 1259);
    Frame(e);
    EXPECT_FALSE(Input().quit);
    backends.music->word = Word(46, 1260);
    Frame(e);
    EXPECT_FALSE(Input().quit);
    EXPECT_FLOAT_EQ(e.posrow, 3007.0f);
    Frame(e);
    EXPECT_TRUE(Input().quit);
}

TEST_F(EditorTest, F1SavesNumberedScreenshots) {
    std::remove("shot0.tga");
    std::remove("shot1.tga");
    wEditor e;
    e.frame.Clear(wPixel32(10, 20, 30));
    Input().grab = true;
    Frame(e);
    EXPECT_FALSE(Input().grab);
    Input().grab = true;
    Frame(e);
    EXPECT_TRUE(std::ifstream("shot0.tga").good());
    EXPECT_TRUE(std::ifstream("shot1.tga").good());
    EXPECT_EQ(e.ScreenshotCount(), 2);
}

TEST_F(EditorTest, DestructionStopsTheMusicAndClosesTheDisplay) {
    { wEditor e; }
    EXPECT_TRUE(backends.music->freed);
    EXPECT_FALSE(Music().playing);
    EXPECT_FALSE(Display().IsOpen());
}

}  // namespace
