// The installation: `cmake --install` of this build into a prefix of the test's own, the
// installed player playing the installed production from another folder, and the Debian
// package of the build.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "RunCommand.h"

namespace {

namespace fs = std::filesystem;

// Gives the whole file as bytes. A file that cannot be opened gives an empty string, so a failure
// message just prints nothing when a log was never written.
std::string Read(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Returns every file and folder below dir as a path relative to dir. Comparing two listings of the
// same folder therefore shows any entry added or removed between them.
std::set<std::string> Listing(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir)) names.insert(fs::relative(e.path(), dir).string());
    return names;
}

// Each test gets a folder under the build tree, named by the process id so that test processes
// running side by side never share one.
class Install : public ::testing::Test {
protected:
    // Removes what an earlier process with the same id may have left, then makes "elsewhere", the
    // folder the installed player is started from.
    void SetUp() override {
        fs::remove_all(root_);
        fs::create_directories(root_ / "elsewhere");
    }
    // The folder is kept after a failure so its logs and outputs can be read. The error_code
    // overload stops a failed removal from throwing.
    void TearDown() override {
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(root_, ec);
    }
    fs::path root_ = fs::path(QM_BINARY_DIR) / "e2e" / ("install_" + std::to_string(::getpid()));
};

TEST_F(Install, TheInstalledPlayerPlaysTheInstalledProductionToItsEnd) {
    const fs::path prefix = root_ / "prefix";
    // The install's output goes to install.log, which is printed only if the exit code is not 0.
    ASSERT_EQ(RunCommand(Quote(QM_CMAKE_COMMAND) + " --install " + Quote(QM_BINARY_DIR) + " --prefix " +
                         Quote(prefix.string()) + " > " + Quote((root_ / "install.log").string())),
              0)
        << Read(root_ / "install.log");
    for (const char* program : {"quillmarsh", "qmpack", "qmassets", "qmcompose", "qmmod"}) {
        EXPECT_EQ(::access((prefix / "bin" / program).c_str(), X_OK), 0) << program;
    }
    const fs::path share = prefix / "share" / "quillmarsh";
    for (const char* file : {"quillmarsh.ini", "quillmarsh.dat", "quillmarsh.xm"}) {
        EXPECT_TRUE(fs::is_regular_file(share / file)) << file;
    }
    // Taken before any run, so the check at 546 can compare against it.
    const std::set<std::string> installed = Listing(share);

    // From a folder of its own, with a screenshot asked for (F1) on the way: the run plays
    // to the production's end, and what it writes lands where it was started.
    std::ofstream(root_ / "elsewhere" / "keys.txt") << "5 key down F1\n6 key up F1\n";
    const std::string run = "cd " + Quote((root_ / "elsewhere").string()) + " && " +
                            Quote((prefix / "bin" / "quillmarsh").string()) + " --production " +
                            Quote(share.string()) + " --headless --input keys.txt > out.txt 2> err.txt";
    ASSERT_EQ(RunCommand(run), 3) << Read(root_ / "elsewhere" / "err.txt");
    const std::string out = Read(root_ / "elsewhere" / "out.txt");
    const size_t at = out.find("music position ");
    ASSERT_NE(at, std::string::npos) << out;
    // The number starts 15 characters after the match, the length of "music position ". It must
    // reach 3007, the row at which the production ends, so the run played to the end.
    EXPECT_GE(std::atof(out.c_str() + at + 15), 3007.0) << out;
    EXPECT_TRUE(fs::is_regular_file(root_ / "elsewhere" / "shot0.tga"));
    EXPECT_EQ(Listing(share), installed) << "nothing is written into the production's folder";

    // Without --production, from a folder with no quillmarsh.ini of its own, the installed
    // player finds the production installed beside it.
    const std::string plain = "cd " + Quote((root_ / "elsewhere").string()) + " && " +
                              Quote((prefix / "bin" / "quillmarsh").string()) +
                              " --headless --frames 3 > out3.txt 2> err3.txt";
    // Without this guard the player could pass by finding an ini in its working folder, not the
    // installed one.
    ASSERT_FALSE(fs::exists(root_ / "elsewhere" / "quillmarsh.ini"));
    EXPECT_EQ(RunCommand(plain), 3) << Read(root_ / "elsewhere" / "err3.txt");
    // rfind at position 0 returning 0 means the output starts with this text.
    EXPECT_EQ(Read(root_ / "elsewhere" / "out3.txt").rfind("quillmarsh: 3 frames, music position ", 0), 0u)
        << Read(root_ / "elsewhere" / "out3.txt");

    // A folder without quillmarsh.ini is refused by name; erreur.txt is written where the
    // player was started.
    const std::string wrong = "cd " + Quote((root_ / "elsewhere").string()) + " && " +
                              Quote((prefix / "bin" / "quillmarsh").string()) + " --production " +
                              Quote((prefix / "bin").string()) + " --headless > out2.txt 2> err2.txt";
    // 255 is the exit code these tests expect from a refused start.
    EXPECT_EQ(RunCommand(wrong), 255);
    EXPECT_NE(Read(root_ / "elsewhere" / "erreur.txt").find("no quillmarsh.ini in this folder"), std::string::npos)
        << Read(root_ / "elsewhere" / "err2.txt");
}

TEST_F(Install, CPackMakesADebianPackage) {
    if (RunCommand("command -v dpkg-deb > /dev/null") != 0) GTEST_SKIP() << "dpkg-deb is not installed";
    const fs::path out = root_ / "package";
    ASSERT_EQ(RunCommand("cd " + Quote(QM_BINARY_DIR) + " && " + Quote(QM_CPACK_COMMAND) +
                         " -G DEB --config CPackConfig.cmake -B " + Quote(out.string()) + " > " +
                         Quote((root_ / "cpack.log").string()) + " 2>&1"),
              0)
        << Read(root_ / "cpack.log");
    fs::path deb;
    // If there are several .deb files, the last one the iteration meets is kept. The iteration
    // order is unspecified.
    for (const auto& e : fs::directory_iterator(out)) {
        if (e.path().extension() == ".deb") deb = e.path();
    }
    ASSERT_FALSE(deb.empty()) << Read(root_ / "cpack.log");
    // Prints only the named control fields, each as "Name: value" on its own line.
    const RunResult fields = RunShell("dpkg-deb -f " + Quote(deb.string()) + " Package Depends Section");
    ASSERT_EQ(fields.exitCode, 0);
    EXPECT_NE(fields.output.find("Package: quillmarsh\n"), std::string::npos) << fields.output;
    for (const char* dependency : {"libsdl2-2.0-0", "libxmp4", "libjpeg62-turbo"}) {
        EXPECT_NE(fields.output.find(dependency), std::string::npos) << dependency << "\n" << fields.output;
    }
    const RunResult contents = RunShell("dpkg-deb -c " + Quote(deb.string()));
    for (const char* path : {"./usr/bin/quillmarsh", "./usr/bin/qmpack", "./usr/share/quillmarsh/quillmarsh.ini",
                             "./usr/share/quillmarsh/quillmarsh.dat", "./usr/share/quillmarsh/quillmarsh.xm"}) {
        // The trailing newline makes a path match only where a listing line ends with it, not a
        // longer path that starts the same way.
        EXPECT_NE(contents.output.find(std::string(path) + "\n"), std::string::npos) << path;
    }
}

}  // namespace
