#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "TestFiles.h"
#include "shell/AtomicFile.h"

namespace {

namespace fs = std::filesystem;

const Bytes kOld = {'o', 'l', 'd'};

// While it lives, a write past `bytes` in any file fails with EFBIG, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }

private:
    rlimit previous_{};
    void (*previousSignal_)(int) = nullptr;
};

TEST(AtomicFile, TheTargetIsTheOldFileUntilTheNewOneIsWholeOnTheDisk) {
    ScratchDir dir;
    const std::string target = dir / "target.bin";
    const Bytes big(1 << 20, 0x5A);

    // A write failing in the middle (the disk full after 64 KB): the old file stays and
    // the temporary file is gone.
    WriteBytes(target, kOld);
    {
        FileSizeLimit limit(64 * 1024);
        wAtomicFile f;
        ASSERT_TRUE(f.Open(target));
        EXPECT_TRUE(f.Write(big.data(), 1000));
        EXPECT_FALSE(f.Write(big.data(), big.size()) && f.Commit());
        EXPECT_NE(f.Why().find("target.bin.part: "), std::string::npos) << f.Why();
    }
    EXPECT_EQ(ReadBytes(target), kOld);
    EXPECT_FALSE(fs::exists(target + ".part"));

    // Given up before Commit (an error path leaving the scope): the same.
    {
        wAtomicFile f;
        ASSERT_TRUE(f.Open(target));
        ASSERT_TRUE(f.Write(big.data(), big.size()));
        EXPECT_TRUE(fs::exists(target + ".part"));
    }
    EXPECT_EQ(ReadBytes(target), kOld);
    EXPECT_FALSE(fs::exists(target + ".part"));

    // Committed: the new bytes, nothing beside.
    std::string why;
    ASSERT_TRUE(WriteFileAtomically(target, big.data(), big.size(), why)) << why;
    EXPECT_EQ(ReadBytes(target), big);
    EXPECT_FALSE(fs::exists(target + ".part"));
}

TEST(AtomicFile, FailuresToOpenOrToRenameSayWhereAndLeaveNothing) {
    ScratchDir dir;
    std::string why;
    EXPECT_FALSE(WriteFileAtomically(dir / "no_such_folder/x.bin", kOld.data(), kOld.size(), why));
    EXPECT_EQ(why, dir / "no_such_folder/x.bin.part" + ": No such file or directory");

    // The name is a folder that is not empty: the rename fails and the folder stays.
    const std::string folder = dir / "folder";
    WriteBytes(folder + "/inside", kOld);
    EXPECT_FALSE(WriteFileAtomically(folder, kOld.data(), kOld.size(), why));
    EXPECT_EQ(why.rfind(folder + ": ", 0), 0u) << why;
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_FALSE(fs::exists(folder + ".part"));
}

}  // namespace
