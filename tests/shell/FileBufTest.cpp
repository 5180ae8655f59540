/*
 * Checks the file-loading layer: the expansion of names beginning with a bar by Tofullpath, disk
 * loads that resolve backslash names whatever their letter case, fatal reports for missing files,
 * empty files, sized buffers, and line reading with ReadLine.
 */
#include <gtest/gtest.h>

#include "FatalCatcher.h"
#include "ShellTestFiles.h"
#include "shell/Archive.h"
#include "shell/DiskPath.h"
#include "shell/FileBuf.h"

namespace {

class FileBufTest : public ArchiveStateTest {
protected:
    ScratchDir dir;
};

TEST_F(FileBufTest, TofullpathExpandsOnlyBarNames) {
    // With no data path set, the bar is just removed.
    EXPECT_EQ(Tofullpath("|gfx\\a.jpg"), "gfx\\a.jpg");
    SetDataPath("data\\");
    EXPECT_EQ(Tofullpath("|gfx\\a.jpg"), "data\\gfx\\a.jpg");
    EXPECT_EQ(Tofullpath("|editor\\editor.ini"), "data\\editor\\editor.ini");
    EXPECT_EQ(Tofullpath("gfx\\a.jpg"), "gfx\\a.jpg");
    // A bare bar gives the data path itself, and a null name gives an empty string.
    EXPECT_EQ(Tofullpath("|"), "data\\");
    EXPECT_EQ(Tofullpath(nullptr), "");
}

TEST_F(FileBufTest, LoadsDiskFileByBackslashNameIgnoringCase) {
    WriteText(dir / "Data/Gfx/Picture.TGA", "pixels\r\n");
    const std::string base = dir.path().string();
    // The data path uses backslashes and lower case, while the files on disk use slashes and mixed
    // case.
    SetDataPath((base + "\\data\\").c_str());
    wFileBuf buf;
    ASSERT_NE(buf.Load("|gfx\\picture.tga"), nullptr);
    EXPECT_TRUE(buf.IsInitialised());
    EXPECT_EQ(buf.GetSize(), 8);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf.GetData()), 8), "pixels\r\n");
    // ResolveDiskPath turns backslashes into slashes and takes the real spelling of each part that
    // exists.
    EXPECT_EQ(ResolveDiskPath(base + "\\DATA\\gfx\\picture.tga"), base + "/Data/Gfx/Picture.TGA");
    // Nothing matches: the slash form is returned as it is.
    EXPECT_EQ(ResolveDiskPath(base + "\\data\\gfx\\none.tga"), base + "/data/gfx/none.tga");
    EXPECT_EQ(ResolveDiskPath("a\\b"), "a/b");
    EXPECT_EQ(ResolveDiskPath(""), "");
}

TEST_F(FileBufTest, MissingFileIsFatalWithExpandedName) {
    SetDataPath("nowhere\\");
    const wFatalReport r = CatchFatal([] { wFileBuf buf("|gfx\\none.tga"); });
    // The report carries the expanded name, not the form with the bar.
    EXPECT_EQ(r.text, "nowhere\\gfx\\none.tga");
    EXPECT_EQ(r.caption, "Fichier absent");
    // A directory is not a file.
    EXPECT_EQ(CatchFatal([&] { wFileBuf().Loadrealfile(dir.path().string().c_str()); }).caption,
              "Fichier absent");
}

TEST_F(FileBufTest, EmptyDiskFileIsInitialisedAndEmpty) {
    WriteText(dir / "empty.txt", "");
    wFileBuf buf;
    buf.Loadrealfile((dir / "empty.txt").c_str());
    EXPECT_TRUE(buf.IsInitialised());
    EXPECT_EQ(buf.GetSize(), 0);
}

TEST_F(FileBufTest, SizedBufferAndKill) {
    // The sized constructor yields an initialised buffer of that many bytes, while the default one
    // stays uninitialised.
    wFileBuf buf(16);
    EXPECT_TRUE(buf.IsInitialised());
    EXPECT_EQ(buf.GetSize(), 16);
    buf.Kill();
    EXPECT_EQ(buf.GetSize(), 0);
    EXPECT_FALSE(wFileBuf().IsInitialised());
}

TEST_F(FileBufTest, ReadLineDropsCarriageReturnsAndKeepsLastLine) {
    WriteText(dir / "lines.txt", "ab\r\n\nc\rd\nlast");
    wFileBuf buf;
    buf.Loadrealfile((dir / "lines.txt").c_str());
    // Eight bytes hold at most seven characters plus the terminator.
    char line[8];
    std::vector<std::string> lines;
    while (buf.ReadLine(line, sizeof line)) lines.push_back(line);
    // A lone carriage return is dropped rather than ending a line, so "c\rd" reads as "cd". A last
    // line without a newline is still returned.
    EXPECT_EQ(lines, (std::vector<std::string>{"ab", "", "cd", "last"}));

    WriteText(dir / "long.txt", "0123456789\nx\n");
    buf.Loadrealfile((dir / "long.txt").c_str());
    bool tooLong = false;
    ASSERT_TRUE(buf.ReadLine(line, sizeof line, &tooLong));
    EXPECT_TRUE(tooLong);
    // A line that is too long is cut to seven characters and flagged. The rest of it is skipped,
    // since the next read returns "x".
    EXPECT_STREQ(line, "0123456");
    ASSERT_TRUE(buf.ReadLine(line, sizeof line, &tooLong));
    EXPECT_FALSE(tooLong);
    EXPECT_STREQ(line, "x");
}

}  // namespace
