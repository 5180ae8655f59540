#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "FatalCatcher.h"
#include "TestFiles.h"
#include "shell/Error.h"

namespace {

int gReleases = 0;

// Inside a trap a fatal error throws its report and takes no fatal step but the message:
// no error file, no release, and the installed handler is not called either.
TEST(FatalTrap, ThrowsTheReportWithoutTheFatalSteps) {
    InScratchDir here;
    gReleases = 0;
    SetDisplayReleaseHook([] { ++gReleases; });
    SetMusicReleaseHook([] { ++gReleases; });
    ScopedFatalCatcher outer;  // would throw wFatalError: the trap comes first
    wFatalReport caught;
    try {
        wFatalTrap trap;
        Error("data\\a.tga", "Fichier absent");
    } catch (const wTrappedFatal& e) {
        caught = e.report;
    }
    SetDisplayReleaseHook(nullptr);
    SetMusicReleaseHook(nullptr);
    EXPECT_EQ(caught.text, "data\\a.tga");
    EXPECT_EQ(caught.caption, "Fichier absent");
    EXPECT_EQ(gReleases, 0);
    EXPECT_FALSE(std::filesystem::exists("erreur.txt"));
    // Once the trap is gone, the fatal path is whole again.
    EXPECT_EQ(CatchFatal([] { Error("boom"); }).text, "boom");
    EXPECT_TRUE(std::filesystem::exists("erreur.txt"));
}

TEST(FatalTrap, DescribesTheErrorAsStandardErrorShowsIt) {
    EXPECT_EQ(DescribeFatal({"data\\a.tga", "Fichier absent", true}), "Fichier absent: data\\a.tga");
    EXPECT_EQ(DescribeFatal({"pas de mode d\xe9" "fini", "", false}), "pas de mode d\xc3\xa9" "fini");
    EXPECT_EQ(DescribeFatal({"x", kDefaultErrorCaption, true}), std::string(kDefaultErrorCaption) + ": x");
}

TEST(FatalTrap, NestsAndLeavesWithTheScope) {
    int inner = 0, outer = 0;
    try {
        wFatalTrap a;
        try {
            wFatalTrap b;
            Error("inner");
        } catch (const wTrappedFatal&) {
            ++inner;
        }
        Error("outer");  // a is still there
    } catch (const wTrappedFatal& e) {
        ++outer;
        EXPECT_EQ(e.report.text, "outer");
    }
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(outer, 1);
}

TEST(ErrorFile, GoesWhereItIsToldAndBack) {
    InScratchDir here;
    const std::string elsewhere = here.Dir() / "reports/erreur.txt";
    std::filesystem::create_directories(here.Dir() / "reports");
    SetErrorFilePath(elsewhere);
    EXPECT_EQ(ErrorFilePath(), elsewhere);
    CatchFatal([] { Error("x"); });
    SetErrorFilePath("");
    EXPECT_EQ(ErrorFilePath(), "erreur.txt");
    EXPECT_FALSE(std::filesystem::exists("erreur.txt"));
    const Bytes written = ReadBytes(elsewhere);
    EXPECT_EQ(std::string(written.begin(), written.end()), "Erreur:\r\nx\r\nZoZ UruvI!!\r\n");
}

}  // namespace
