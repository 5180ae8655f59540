#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "FatalCatcher.h"
#include "ShellTestFiles.h"
#include "shell/ArchiveWriter.h"
#include "shell/DiskFileLog.h"
#include "shell/FileBuf.h"

namespace {

namespace fs = std::filesystem;

class DiskFileLogTest : public ArchiveStateTest {
protected:
    ScratchDir dir;
};

TEST_F(DiskFileLogTest, StampsFollowWritesReplacementsAndRemovals) {
    const std::string path = dir / "a.txt";
    EXPECT_FALSE(StampDiskFile(path).exists);
    WriteText(path, "one");
    const wDiskFileStamp first = StampDiskFile(path);
    EXPECT_TRUE(first.exists);
    EXPECT_EQ(first.size, 3);
    EXPECT_EQ(StampDiskFile(path), first);

    // The modification time is the file's, to the nanosecond: 10^9 s and 123456789 ns
    // after the epoch, set by hand.
    const auto when = std::chrono::file_clock::from_sys(std::chrono::sys_time<std::chrono::nanoseconds>(
        std::chrono::seconds(1000000000) + std::chrono::nanoseconds(123456789)));
    fs::last_write_time(path, when);
    const wDiskFileStamp dated = StampDiskFile(path);
    EXPECT_EQ(dated.modifiedNs, 1000000000123456789);
    EXPECT_NE(dated, first);

    // The same size and the same modification time: the change time still tells. A file
    // system whose change times are coarse may give the same one: the modification time
    // set apart below is what the tests of the reload rely on.
    WriteText(path, "two");
    fs::last_write_time(path, when);
    EXPECT_EQ(StampDiskFile(path).modifiedNs, dated.modifiedNs);
    fs::last_write_time(path, when + std::chrono::seconds(5));
    EXPECT_NE(StampDiskFile(path), dated);

    // Another file of the same size and the same modification time renamed over it: the
    // stamp changes with the file (another inode), whatever the change times.
    fs::last_write_time(path, when);
    const wDiskFileStamp before = StampDiskFile(path);
    WriteText(dir / "b.txt", "new");
    fs::last_write_time(dir / "b.txt", when);
    fs::rename(dir / "b.txt", path);
    const wDiskFileStamp replaced = StampDiskFile(path);
    EXPECT_EQ(replaced.size, before.size);
    EXPECT_EQ(replaced.modifiedNs, before.modifiedNs);
    EXPECT_NE(replaced.inode, before.inode);
    EXPECT_NE(replaced, before);
    wDiskFileStamp sameChange = replaced;  // even were the change times alike
    sameChange.changedNs = before.changedNs;
    EXPECT_NE(sameChange, before);
    fs::remove(path);
    EXPECT_FALSE(StampDiskFile(path).exists);
}

// Disk reads are noted while a log lives, each path once, missing ones too; archive
// entries never are; logs nest and each sees the reads of its own life.
TEST_F(DiskFileLogTest, NotesDiskReadsWhileALogLives) {
    // Archive names are the names relative to the working folder.
    InFolder here(dir.path());
    WriteText("data/a.txt", "a");
    WriteText("data/b.txt", "bb");
    wArchiveWriter w;
    w.Add("data\\packed.txt", {'p'});
    w.Save("demo.dat");
    OpenArchive("demo.dat");
    SetDataPath("data\\");

    { wFileBuf before("|a.txt"); }  // no log yet: not noted anywhere
    EXPECT_FALSE(DiskReadLogActive());
    wDiskReadLog outer;
    EXPECT_TRUE(DiskReadLogActive());
    { wFileBuf a("|a.txt"); }
    {
        wDiskReadLog inner;
        wFileBuf b("|B.TXT");  // found ignoring case: noted under its real name
        wFileBuf again("|a.txt");
        EXPECT_EQ(CatchFatal([] { wFileBuf missing("|none.txt"); }).caption, "Fichier absent");
        ASSERT_EQ(inner.Files().size(), 3u);
        EXPECT_EQ(inner.Files()[0].path, std::string("data/b.txt"));
        EXPECT_EQ(inner.Files()[0].stamp.size, 2);
        EXPECT_EQ(inner.Files()[1].path, std::string("data/a.txt"));
        EXPECT_EQ(inner.Files()[2].path, std::string("data/none.txt"));
        EXPECT_FALSE(inner.Files()[2].stamp.exists);
    }
    { wFileBuf packed("|packed.txt"); }  // from the archive
    ASSERT_EQ(outer.Files().size(), 3u);
    EXPECT_EQ(outer.Files()[0].path, std::string("data/a.txt"));
    EXPECT_EQ(outer.Files()[0].stamp, StampDiskFile("data/a.txt"));
    EXPECT_EQ(outer.Files()[1].path, std::string("data/b.txt"));
    EXPECT_EQ(outer.Files()[2].path, std::string("data/none.txt"));
}

}  // namespace
