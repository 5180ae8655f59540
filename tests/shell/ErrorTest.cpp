/*
 * Checks the fatal-error path: what each form of Error writes to erreur.txt, the display and music
 * release hooks running before the handler, the conversion of messages to UTF-8 for the console,
 * and the real exit code of 255.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "FatalCatcher.h"
#include "TestFiles.h"
#include "shell/Error.h"

namespace {

// A missing file yields an empty string, so a test that wrote no file fails on its contents rather
// than crashing.
std::string ReadFile(const char* name) {
    std::ifstream f(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

struct FormCase {
    void (*raise)();
    const char* fileContents;
};

// Every fatal error rewrites erreur.txt in the working folder, which parallel test
// processes share: this test reads its own from a folder of its own.
TEST(Error, WritesErrorFileForEachForm) {
    InScratchDir here;
    // Lines end in CRLF. The form without a caption writes "(null)" where the caption goes, and
    // the one-argument form writes the fixed line shown.
    const FormCase cases[] = {
        {[] { Error("x"); }, "Erreur:\r\nx\r\nZoZ UruvI!!\r\n"},
        {[] { Error("data\\a.tga", "Fichier absent"); }, "Erreur:\r\ndata\\a.tga\r\nFichier absent\r\n"},
        {[] { ErrorNoCaption("pas de mode d\xe9" "fini"); }, "Erreur:\r\npas de mode d\xe9" "fini\r\n(null)\r\n"},
    };
    for (const FormCase& c : cases) {
        // Each case rewrites the file, so it is read right after each raise. The returned report
        // is not used here.
        CatchFatal(c.raise);
        EXPECT_EQ(ReadFile("erreur.txt"), c.fileContents);
    }
}

int gDisplayReleases = 0;
int gMusicReleases = 0;

TEST(Error, ReleasesDisplayAndMusicBeforeTheHandler) {
    gDisplayReleases = gMusicReleases = 0;
    SetDisplayReleaseHook([] { ++gDisplayReleases; });
    SetMusicReleaseHook([] { ++gMusicReleases; });
    const wFatalReport r = CatchFatal([] { Error("boom", "cap"); });
    // The hooks are cleared so that fatal errors in later tests do not bump these counters.
    SetDisplayReleaseHook(nullptr);
    SetMusicReleaseHook(nullptr);
    EXPECT_EQ(r.text, "boom");
    EXPECT_EQ(r.caption, "cap");
    EXPECT_EQ(gDisplayReleases, 1);
    EXPECT_EQ(gMusicReleases, 1);
}

TEST(Error, ConsoleTextIsUtf8) {
    EXPECT_EQ(ToUtf8ForConsole("pas de mode d\xe9" "fini"), "pas de mode d\xc3\xa9" "fini");
    EXPECT_EQ(ToUtf8ForConsole("\x80"), "\xe2\x82\xac");
    // Input that is already UTF-8 passes through unchanged.
    EXPECT_EQ(ToUtf8ForConsole("d\xc3\xa9j\xc3\xa0"), "d\xc3\xa9j\xc3\xa0");  // already UTF-8
}

// EXPECT_EXIT runs the call in a child process, so the real exit can happen, and it matches the
// message on standard error.
TEST(ErrorDeathTest, RealExitPathEndsWith255) {
    EXPECT_EXIT(Error("Cannot find datafile"), ::testing::ExitedWithCode(255),
                "Cannot find datafile");
}

}  // namespace
