#include <gtest/gtest.h>

#include <filesystem>

#include "FatalCatcher.h"
#include "ShellTestFiles.h"
#include "shell/ArchiveWriter.h"
#include "shell/DiskFileLog.h"
#include "shell/FileBuf.h"

namespace {

namespace fs = std::filesystem;

class InFolder {
public:
    explicit InFolder(const fs::path& p) : old_(fs::current_path()) { fs::current_path(p); }
    ~InFolder() { fs::current_path(old_); }

private:
    fs::path old_;
};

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

    // The same size and an old modification time: the change time still tells.
    const auto when = fs::last_write_time(path);
    WriteText(path, "two");
    fs::last_write_time(path, when);
    const wDiskFileStamp rewritten = StampDiskFile(path);
    EXPECT_EQ(rewritten.modifiedNs, first.modifiedNs);
    // A file system whose change times are coarse may give the same one: the
    // modification time set apart below is what the tests of the reload rely on.
    fs::last_write_time(path, when + std::chrono::seconds(5));
    EXPECT_NE(StampDiskFile(path), first);

    // Another file renamed over it.
    WriteText(dir / "b.txt", "three");
    fs::rename(dir / "b.txt", path);
    EXPECT_EQ(StampDiskFile(path).size, 5);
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
