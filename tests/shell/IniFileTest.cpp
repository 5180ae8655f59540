/*
 * Checks wIniFile: a key line followed by its value line, comment lines beginning with ';', exact
 * case-sensitive lookups, and the first of two duplicate keys winning. It also checks the fatal
 * line-length limit and the fatal missing file, and the number conversion done by IniTextToNumber.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FatalCatcher.h"
#include "ShellTestFiles.h"
#include "shell/Archive.h"
#include "shell/FileBuf.h"
#include "shell/IniFile.h"

namespace {

class IniFileTest : public ::testing::Test {
protected:
    // Closing any archive left open makes each load come from the disk.
    void SetUp() override { CloseArchive(); }

    // Writes the text, loads it, expects a return of 0 and returns the parsed file.
    wIniFile Load(const std::string& text) {
        WriteText(file, text);
        wIniFile ini;
        EXPECT_EQ(ini.LoadFromFile(file.c_str()), 0);
        return ini;
    }

    ScratchDir dir;
    std::string file = dir / "test.ini";
};

TEST_F(IniFileTest, ReadsPairsAndSkipsComments) {
    // There are four keys and two comments. The empty line after [Zik] is its value, and the last
    // line, which has no newline, keeps its blanks.
    const wIniFile ini = Load(
        "; start-up\r\n[Resolution]\r\n640\r\n; comment\r\n[DataPath]\r\ndata\\\r\n"
        "[Zik]\r\n\r\n[Script]\n  |script.txt  ");
    EXPECT_EQ(ini.GetKeyCount(), 4);
    EXPECT_EQ(ini.GetCommentCount(), 2);
    EXPECT_STREQ(ini.GetString("[Resolution]"), "640");
    EXPECT_STREQ(ini.GetString("[DataPath]"), "data\\");
    EXPECT_STREQ(ini.GetString("[Zik]"), "");                  // empty value line
    EXPECT_STREQ(ini.GetString("[Script]"), "  |script.txt  ");  // last line, nothing trimmed
    EXPECT_EQ(ini.GetString("[resolution]"), nullptr);          // case-sensitive
    EXPECT_EQ(ini.GetString("Resolution"), nullptr);
    EXPECT_FLOAT_EQ(ini.GetNumber("[Resolution]"), 640.0f);
    EXPECT_FLOAT_EQ(ini.GetNumber("[Missing]"), 0.0f);
}

TEST_F(IniFileTest, KeyWithTrailingBlankDoesNotMatch) {
    // Keys are compared byte for byte, so a trailing blank becomes part of the key.
    const wIniFile ini = Load("[Resolution] \n640\n");
    EXPECT_EQ(ini.GetString("[Resolution]"), nullptr);
    EXPECT_STREQ(ini.GetString("[Resolution] "), "640");
}

TEST_F(IniFileTest, BracketValueMakesEmptySlotsThatNeverMatch) {
    // The value "[x]" is counted as a key too: three slots for two pairs.
    const wIniFile ini = Load("[A]\n[x]\n[B]\n2\n");
    EXPECT_EQ(ini.GetKeyCount(), 3);
    EXPECT_STREQ(ini.GetString("[A]"), "[x]");
    EXPECT_STREQ(ini.GetString("[B]"), "2");
    EXPECT_EQ(ini.GetString(""), nullptr);  // the empty slot holds no key to match
    EXPECT_EQ(ini.GetString("[x]"), nullptr);
}

TEST_F(IniFileTest, StrayLineTakesASlotAndLastPairIsLeftOut) {
    // The line "stray" takes a key slot, so "[B]" becomes its value and the final "2" is left with
    // no key.
    const wIniFile ini = Load("[A]\n1\nstray\n[B]\n2\n");
    EXPECT_EQ(ini.GetKeyCount(), 2);
    EXPECT_STREQ(ini.GetString("stray"), "[B]");
    EXPECT_EQ(ini.GetString("[B]"), nullptr);
}

TEST_F(IniFileTest, DuplicateKeysFirstWins) {
    // The first "[A]" is the one returned.
    const wIniFile ini = Load("[A]\n1\n[A]\n2\n");
    EXPECT_STREQ(ini.GetString("[A]"), "1");
}

TEST_F(IniFileTest, KeyWithoutValueLineNeverMatches) {
    // [B] has no value line after it, so looking it up fails.
    const wIniFile ini = Load("[A]\n1\n[B]\n");
    EXPECT_STREQ(ini.GetString("[A]"), "1");
    EXPECT_EQ(ini.GetString("[B]"), nullptr);
}

TEST_F(IniFileTest, LongestLineIsAcceptedOneMoreIsFatal) {
    const std::string ok(wIniFile::kMaxLine, 'v');
    EXPECT_STREQ(Load("[A]\r\n" + ok + "\r\n").GetString("[A]"), ok.c_str());
    WriteText(file, "[A]\n1\n[B]\n" + ok + "v\n");
    const wFatalReport r = CatchFatal([&] { wIniFile().LoadFromFile(file.c_str()); });
    EXPECT_EQ(r.text, file + ": line 4 is longer than 1023 bytes");
}

TEST_F(IniFileTest, MissingFileIsFatal) {
    // A missing file gives the missing-file caption, with the path as the text.
    const wFatalReport r = CatchFatal([&] { wIniFile().LoadFromFile((dir / "none.ini").c_str()); });
    EXPECT_EQ(r.caption, "Fichier absent");
    EXPECT_EQ(r.text, dir / "none.ini");
}

TEST(IniNumber, ConvertsLikeTheDecimalReader) {
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"640", 640.0f},    {"640x480", 640.0f}, {"  \t-1.5", -1.5f}, {"+2.", 2.0f},
        {".25", 0.25f},     {"1e3", 1000.0f},    {"1e", 1.0f},        {"2E-1x", 0.2f},
        {"abc", 0.0f},      {"", 0.0f},          {"-", 0.0f},         {".", 0.0f},
        {"0x10", 0.0f},     {"inf", 0.0f},       {"nan", 0.0f},       {"1.5.5", 1.5f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(IniTextToNumber(c.text), c.value) << c.text;
    // An exponent too large gives infinity rather than 0, and a null pointer gives 0.
    EXPECT_TRUE(std::isinf(IniTextToNumber("1e999")));
    EXPECT_EQ(IniTextToNumber(nullptr), 0.0f);
}

}  // namespace
