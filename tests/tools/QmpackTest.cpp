/*
 * Runs the qmpack binary through the shell inside scratch folders and checks its behaviour from
 * outside. The tests cover a create, list and extract round trip, byte-identical output across two
 * runs, the tab-separated listing, raw entries followed by trailing bytes, refusal of entry names
 * that leave the target folder, and failure on damaged or missing input. A final test checks that
 * usage errors exit with code 2. Archives come either from files written to disk and packed by
 * `create`, or straight from `wArchiveWriter`.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "../shell/ShellTestFiles.h"
#include "RunCommand.h"
#include "shell/ArchiveWriter.h"

namespace {

namespace fs = std::filesystem;

// Runs qmpack with args inside folder dir; returns its exit code and standard output.
RunResult Qmpack(const ScratchDir& dir, const std::string& args) {
    // The args are pasted in unquoted, so callers quote for the shell themselves, as in `'data\'`
    // where single quotes keep the backslash. Discarding standard error leaves only standard
    // output in the result.
    return RunShell("cd " + Quote(dir.path().string()) + " && " + Quote(QM_BINARY_DIR "/qmpack") +
                    " " + args + " 2>/dev/null");
}

// Holds the characters without a terminating zero, so `Text("part 0\n")` is 7 bytes.
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(Qmpack, CreateListExtractRoundTrip) {
    ScratchDir dir;
    // The listing below expects this file's unpacked size to be 35149.
    const Bytes licence = LzariVector("gpl3.txt");
    WriteBytes(dir.path() / "prod/script.txt", Text("part 0\n"));
    WriteBytes(dir.path() / "prod/gfx/Fonds/mire.JPG", Bytes(300, 0xd8));
    WriteBytes(dir.path() / "prod/gfx/licence.txt", licence);
    WriteBytes(dir.path() / "prod/empty", {});
    WriteBytes(dir.path() / "more/editor/editor.ini", Text("[A]\n1\n"));

    // The folder names `prod` and `more` do not appear in the stored names. Each file is stored as
    // the prefix plus its path inside its folder, such as `data\script.txt` and
    // `data\editor\editor.ini`.
    ASSERT_EQ(Qmpack(dir, "create a.qm --prefix 'data\\' prod more").exitCode, 0);
    ASSERT_EQ(Qmpack(dir, "create b.qm --prefix 'data\\' prod more").exitCode, 0);
    EXPECT_EQ(ReadBytes(dir.path() / "a.qm"), ReadBytes(dir.path() / "b.qm"));  // deterministic

    const RunResult list = Qmpack(dir, "list a.qm");
    ASSERT_EQ(list.exitCode, 0);
    const Bytes packedLicence = LzariVector("gpl3.txt.lzari");  // same encoder, same stream
    // Sorted names, jpg raw, the rest packed with their unpacked sizes.
    std::vector<std::string> lines;
    // Splits the output at each '\n' and keeps only lines that do not start with '#'. The loop
    // relies on every line ending in a newline.
    for (size_t start = 0; start < list.output.size();) {
        const size_t end = list.output.find('\n', start);
        if (list.output[start] != '#') lines.push_back(list.output.substr(start, end - start));
        start = end + 1;
    }
    EXPECT_NE(list.output.find("# name\tstored\tfile\thow\n"), std::string::npos) << "the columns are named";
    // One line per file: five files, sorted by stored name. `editor` from `more` therefore sorts
    // before `empty` from `prod`, because 'd' comes before 'm'.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].rfind("data\\editor\\editor.ini\t", 0), 0u);
    // An empty file is still packed, taking 4 stored bytes for 0 unpacked bytes.
    EXPECT_EQ(lines[1], "data\\empty\t4\t0\tpacked");
    EXPECT_EQ(lines[2], "data\\gfx\\Fonds\\mire.JPG\t300\t300\traw");
    // The stored size must equal the reference encoder's output for the same file.
    EXPECT_EQ(lines[3], "data\\gfx\\licence.txt\t" + std::to_string(packedLicence.size()) + "\t35149\tpacked");
    // The packed size of the script is not checked, only its unpacked size of 7 bytes.
    EXPECT_EQ(lines[4].rfind("data\\script.txt\t", 0), 0u);
    EXPECT_NE(lines[4].find("\t7\tpacked"), std::string::npos);

    // Backslashes in stored names become nested folders under `out`.
    ASSERT_EQ(Qmpack(dir, "extract a.qm out").exitCode, 0);
    EXPECT_EQ(ReadBytes(dir.path() / "out/data/gfx/licence.txt"), licence);
    EXPECT_EQ(ReadBytes(dir.path() / "out/data/gfx/Fonds/mire.JPG"), Bytes(300, 0xd8));
    EXPECT_EQ(ReadBytes(dir.path() / "out/data/editor/editor.ini"), Text("[A]\n1\n"));
    EXPECT_TRUE(fs::exists(dir.path() / "out/data/empty"));
    EXPECT_EQ(fs::file_size(dir.path() / "out/data/empty"), 0u);
}

// A raw entry runs up to the next entry's offset: an archive with bytes between a JPEG and
// the next entry still gives the picture exactly, and a raw entry that is no JPEG stays as
// it is stored.
TEST(Qmpack, RawPicturesEndAtTheirEndMarker) {
    ScratchDir dir;
    const Bytes baseline = ReadBytes(fs::path(QM_TEST_DATA) / "images/jpeg_color64_420_q90.jpg");
    const Bytes progressive = ReadBytes(fs::path(QM_TEST_DATA) / "images/progressive16x8.jpg");
    const Bytes gap = {0xFF, 0xD9, 0x00, 0x12, 0xFF, 0xD8};  // looks like markers, is not the picture
    // `AddStored` writes entries as they are, without packing, so the trailing bytes stay inside
    // each entry.
    wArchiveWriter w;
    const auto withGap = [&](Bytes b) {
        b.insert(b.end(), gap.begin(), gap.end());
        return b;
    };
    w.AddStored("a.jpg", withGap(baseline));
    w.AddStored("b.jpg", withGap(progressive));
    w.AddStored("c.jpg", withGap(Bytes(40, 0xd8)));
    WriteBytes(dir.path() / "g.qm", w.Build());

    const RunResult list = Qmpack(dir, "list g.qm");
    // The stored size includes the gap, while the file size is the picture alone.
    EXPECT_NE(list.output.find("a.jpg\t" + std::to_string(baseline.size() + gap.size()) + "\t" +
                               std::to_string(baseline.size()) + "\traw"),
              std::string::npos)
        << list.output;
    ASSERT_EQ(Qmpack(dir, "extract g.qm out").exitCode, 0);
    EXPECT_EQ(ReadBytes(dir.path() / "out/a.jpg"), baseline);
    EXPECT_EQ(ReadBytes(dir.path() / "out/b.jpg"), progressive);
    // This entry is not a JPEG, so it comes out whole, gap included.
    EXPECT_EQ(ReadBytes(dir.path() / "out/c.jpg"), withGap(Bytes(40, 0xd8)));
}

TEST(Qmpack, ExtractRefusesNamesOutsideTheFolder) {
    // The names climb out through `..`, start at a root, carry a drive letter, end in a separator,
    // or collapse back onto the folder itself.
    const char* hostile[] = {"..\\evil.txt", "\\abs.txt", "/abs.txt", "a\\..\\..\\evil.txt",
                             "a\\..", "C:\\evil.txt", "dir\\"};
    for (const char* name : hostile) {
        // A fresh folder per name, so one case's leftovers cannot hide another's.
        ScratchDir dir;
        wArchiveWriter w;
        w.Add("good.txt", Text("fine"));
        w.Add(name, Text("bad"));
        WriteBytes(dir.path() / "h.qm", w.Build());
        // Extracting two levels deep means an escape of one or two levels would land at
        // `a/b/evil.txt` or `a/evil.txt`, which are checked below.
        fs::create_directories(dir.path() / "a/b/out");
        EXPECT_NE(Qmpack(dir, "extract h.qm a/b/out").exitCode, 0) << name;
        // Even `good.txt`, added before the bad name, must not appear, so every name has to be
        // checked before anything is written.
        EXPECT_TRUE(fs::is_empty(dir.path() / "a/b/out")) << name;  // nothing written at all
        EXPECT_FALSE(fs::exists(dir.path() / "a/b/evil.txt")) << name;
        EXPECT_FALSE(fs::exists(dir.path() / "a/evil.txt")) << name;
        EXPECT_FALSE(fs::exists("/abs.txt")) << name;
    }
}

TEST(Qmpack, DamagedArchiveFails) {
    ScratchDir dir;
    // Two bytes are too short to be an archive.
    WriteBytes(dir.path() / "bad.qm", {1, 2});
    EXPECT_NE(Qmpack(dir, "list bad.qm").exitCode, 0);
    EXPECT_NE(Qmpack(dir, "extract bad.qm out").exitCode, 0);
    EXPECT_NE(Qmpack(dir, "list missing.qm").exitCode, 0);
    EXPECT_NE(Qmpack(dir, "create x.qm missing_dir").exitCode, 0);
    // A failed `create` must leave no output file behind.
    EXPECT_FALSE(fs::exists(dir.path() / "x.qm"));
}

TEST(Qmpack, UsageErrorsExitWith2) {
    ScratchDir dir;
    fs::create_directories(dir.path() / "d");
    // The cases are a missing command, an unknown command, missing or extra operands, `--prefix`
    // without a value, and a `--level 9` option.
    const char* cases[] = {"",          "frobnicate",  "list",          "list a b",
                           "extract a", "create",      "create a.qm",   "create a.qm --prefix",
                           "create a.qm --level 9 d"};
    for (const char* args : cases) EXPECT_EQ(Qmpack(dir, args).exitCode, 2) << args;
    // Folder `d` exists, so only the argument checks can have stopped `create a.qm --level 9 d`.
    EXPECT_FALSE(fs::exists(dir.path() / "a.qm"));
}

}  // namespace
