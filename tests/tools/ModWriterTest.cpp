/*
 * Checks the ProTracker module writer in five ways: the exact bytes of a hand-built module,
 * identical output for identical descriptions, one fatal message for each thing the format cannot
 * hold, libxmp's timeline of a written song, and a save that replaces the file whole. Songs come
 * from MakeTestModule, whose first argument is the order count, and libxmp plays them through
 * testmod::Timeline.
 */
#include <gtest/gtest.h>
#include <xmp.h>

#include <filesystem>
#include <set>

#include "FatalCatcher.h"
#include "TestFiles.h"
#include "TestModules.h"
#include "modwriter/ModWriter.h"

using namespace modwriter;

namespace {

// Reads a big-endian 16-bit value, the byte order the header uses for sample lengths and loop
// points.
int Be16(const std::vector<std::uint8_t>& b, size_t at) { return (b[at] << 8) | b[at + 1]; }

}  // namespace

TEST(ModWriter, WritesTheProTrackerLayout) {
    Module m;
    m.title = "layout";
    Sample s;
    s.name = "one";
    s.data.assign(101, 5);  // odd: padded to 102 bytes, 51 words
    s.volume = 40;
    s.finetune = -1;
    s.loopStart = 10;
    s.loopLength = 20;
    m.samples.push_back(s);
    m.patterns.resize(2);
    m.patterns[1].At(3, 2) = {NotePeriod(2, 0), 1, kFxSpeed, 0x7D};
    // Only patterns 0 and 1 are named, so two patterns are written.
    m.orders = {1, 0, 1};
    const std::vector<std::uint8_t> b = WriteModule(m);

    // 1084 header bytes end with the tag at 1080, each pattern is 64 rows x 4 channels x 4 bytes =
    // 1024, and the odd sample is padded to 102.
    ASSERT_EQ(b.size(), 1084u + 2 * 1024 + 102);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 6), "layout");
    // The title fills bytes 0..19, and 30-byte sample headers start at 20, name first.
    EXPECT_EQ(b[20], 'o');
    EXPECT_EQ(Be16(b, 42), 51);     // length in words
    EXPECT_EQ(b[44], 0x0F);         // finetune -1 as a nibble
    EXPECT_EQ(b[45], 40);
    EXPECT_EQ(Be16(b, 46), 5);      // loop start in words
    EXPECT_EQ(Be16(b, 48), 10);     // loop length in words
    // The second sample's header starts at 50, and its loop length sits 28 bytes in.
    EXPECT_EQ(Be16(b, 20 + 30 + 28), 1);  // an empty sample's loop length is one word
    EXPECT_EQ(b[950], 3);           // song length
    // The byte after the song length is 127, and the order table starts at 952.
    EXPECT_EQ(b[951], 127);
    EXPECT_EQ(b[952], 1);
    EXPECT_EQ(b[953], 0);
    EXPECT_EQ(b[954], 1);
    EXPECT_EQ(std::string(b.begin() + 1080, b.begin() + 1084), "M.K.");
    // Pattern 1, row 3, channel 2: sample 1, period 428 (0x1AC), effect F, parameter 0x7D.
    const size_t cell = 1084 + 1024 + (3 * 4 + 2) * 4;
    // The first byte is the sample number's high nibble (0) above the period's top nibble (1); the
    // third byte is the sample's low nibble (1) above effect F.
    EXPECT_EQ(b[cell], 0x01);
    EXPECT_EQ(b[cell + 1], 0xAC);
    EXPECT_EQ(b[cell + 2], 0x1F);
    EXPECT_EQ(b[cell + 3], 0x7D);
    // Sample data follows both patterns, at 1084 + 2048 = 3132.
    EXPECT_EQ(b[1084 + 2048], 5);
    EXPECT_EQ(b.back(), 0);         // padding byte
}

TEST(ModWriter, SameDescriptionSameBytes) {
    EXPECT_EQ(WriteModule(MakeTestModule(5, 6, 125)), WriteModule(MakeTestModule(5, 6, 125)));
    // Only the second argument differs, and it must change the bytes.
    EXPECT_NE(WriteModule(MakeTestModule(5, 6, 125)), WriteModule(MakeTestModule(5, 3, 125)));
}

TEST(ModWriter, RejectsWhatTheFormatCannotHold) {
    const Module good = MakeTestModule(2, 6, 125);
    struct Case {
        const char* what;
        void (*spoil)(Module&);
        const char* text;
    } cases[] = {
        {"no orders", [](Module& m) { m.orders.clear(); }, "module writer: order count outside 1..128"},
        {"too many orders", [](Module& m) { m.orders.assign(129, 0); }, "module writer: order count outside 1..128"},
        {"missing pattern", [](Module& m) { m.orders[0] = 7; }, "module writer: order names a missing pattern"},
        {"too many samples", [](Module& m) { m.samples.resize(32); }, "module writer: more than 31 samples"},
        {"missing sample", [](Module& m) { m.patterns[0].At(1, 1).sample = 2; }, "module writer: cell names a missing sample"},
        {"effect", [](Module& m) { m.patterns[0].At(1, 1).effect = 16; }, "module writer: effect outside 0..15"},
        {"volume", [](Module& m) { m.samples[0].volume = 65; }, "module writer: sample 1 volume outside 0..64"},
        {"loop", [](Module& m) { m.samples[0].loopStart = 4090; m.samples[0].loopLength = 100; },
         "module writer: sample 1 loop outside the sample"},
        {"long sample", [](Module& m) { m.samples[0].data.resize(131072); },
         "module writer: sample 1 longer than 131070 bytes"},
    };
    for (const Case& c : cases) {
        Module m = good;
        c.spoil(m);
        // Each case spoils a fresh copy of a valid module in one place, so the message must name
        // that fault alone.
        EXPECT_EQ(CatchFatal([&] { WriteModule(m); }).text, c.text) << c.what;
    }
    // Octave 4 lies past B-3.
    EXPECT_FATAL(NotePeriod(4, 0), "module writer: note outside C-1..B-3");
    EXPECT_FATAL(MakeTestModule(0, 6, 125), "module writer: test song order count outside 1..128");
}

TEST(ModWriter, LibxmpPlaysTheOrdersAndRowsWritten) {
    // Three orders over two patterns; pattern 1 breaks after row 9 (D00 on row 9).
    Module m = MakeTestModule(2, 3, 150);
    m.orders = {0, 1, 0};
    // The break plays row 9 and then moves to row 0 of the next order.
    m.patterns[1].At(9, 3) = {0, 0, kFxPatternBreak, 0};
    const std::string path = testmod::Save(m, "modwriter_orders.mod");

    xmp_test_info info;
    ASSERT_EQ(xmp_test_module(path.c_str(), &info), 0);
    EXPECT_STREQ(info.name, "qmmod test");

    const std::vector<testmod::RefTick> ticks = testmod::Timeline(path);
    ASSERT_FALSE(ticks.empty());
    // Rows seen in each order, in playing order.
    std::vector<std::set<int>> rows(3);
    int lastOrder = 0;
    for (const auto& t : ticks) {
        // Orders may only move forward, because Timeline stops at the wrap.
        ASSERT_GE(t.order, lastOrder);
        ASSERT_LT(t.order, 3);
        lastOrder = t.order;
        rows[t.order].insert(t.row);
        EXPECT_EQ(t.speed, 3);
        // A tick lasts 2.5 x rate / tempo samples: 44100 x 5 / 2 / 150 = 735.
        EXPECT_EQ(t.length, 44100 * 5 / 2 / 150);  // 735 samples a tick at 150 BPM
    }
    EXPECT_EQ(rows[0].size(), 64u);
    EXPECT_EQ(rows[1].size(), 10u);
    EXPECT_EQ(*rows[1].rbegin(), 9);
    EXPECT_EQ(rows[2].size(), 64u);
    // 138 rows at 3 ticks each give 414 ticks.
    EXPECT_EQ(ticks.size(), (64u + 10u + 64u) * 3u);
}

// A longer file at the name and a stale temporary beside it: the saved file holds the
// module's bytes and nothing else, and no temporary is left.
TEST(ModWriter, SaveReplacesTheFileWhole) {
    const ScratchDir dir("qm_modwriter");
    const std::string path = dir / "save.mod";
    // Both files hold 100 KiB of 0xA5, more than the module, so writing over the old file in place
    // would leave a tail of junk.
    const Bytes junk(100 * 1024, 0xA5);
    WriteBytes(path, junk);
    WriteBytes(path + ".part", junk);
    testmod::Save(MakeTestModule(1, 6, 125), path);
    const std::vector<std::uint8_t> module = WriteModule(MakeTestModule(1, 6, 125));
    // If the module were not shorter than the junk, a leftover tail could not show.
    ASSERT_LT(module.size(), junk.size());
    EXPECT_EQ(ReadBytes(path), Bytes(module.begin(), module.end()));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}
