/*
 * Checks how the archive's directory is read, how entries are found by name ignoring ASCII letter
 * case, and how wFileBuf picks the archive or the disk. It also checks that each kind of damaged
 * archive ends with a fatal report whose text is exact. Most tests build an archive with
 * wArchiveWriter, or byte by byte with PutLe32, write it to data.qm in a scratch folder and open
 * it with OpenArchive. They then load through wFileBuf or inspect ArchiveEntries, and CatchFatal
 * turns fatal errors into a wFatalReport. The hand-built bytes show the layout: each directory
 * entry is a 4-byte offset and a 0-terminated name, the data area follows, and the entry count
 * fills the last 4 bytes.
 */
#include <gtest/gtest.h>

#include "FatalCatcher.h"
#include "ShellTestFiles.h"
#include "shell/Archive.h"
#include "shell/ArchiveWriter.h"
#include "shell/FileBuf.h"
#include "shell/Lzari.h"
#include "shell/LzariEncoder.h"

namespace {

// Turns text into bytes without a terminating 0, so Text("") is an empty vector.
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Copies exactly GetSize bytes, so contents holding 0 bytes survive the comparison.
std::string Contents(wFileBuf& buf) {
    return std::string(reinterpret_cast<const char*>(buf.GetData()), static_cast<size_t>(buf.GetSize()));
}

// The archive path is the same for every helper, so each call overwrites the archive of the one
// before it.
class ArchiveTest : public ArchiveStateTest {
protected:
    // Writes an archive made by the writer and opens it.
    void Open(const wArchiveWriter& writer) {
        WriteBytes(archive, writer.Build());
        OpenArchive(archive.c_str());
    }
    // Writes raw archive bytes and returns the fatal report of opening it.
    wFatalReport OpenFails(const Bytes& bytes) {
        WriteBytes(archive, bytes);
        return CatchFatal([&] { OpenArchive(archive.c_str()); });
    }
    // Opens an archive whose one entry "e" holds stored, and returns the report of loading it.
    wFatalReport LoadFails(const Bytes& stored) {
        wArchiveWriter w;
        w.AddStored("e", stored);
        Open(w);
        return CatchFatal([] { wFileBuf buf("e"); });
    }

    ScratchDir dir;
    std::string archive = dir / "data.qm";
};

TEST_F(ArchiveTest, LoadsPackedEntriesIgnoringLetterCase) {
    wArchiveWriter w;
    w.Add("data\\gfx\\a.tga", Text("first"));
    // Both entries are counted in ArchiveCount, but a lookup only ever returns the first.
    w.Add("DATA\\GFX\\A.TGA", Text("second"));  // same name: the first one wins
    w.Add("data\\script.txt", LzariVector("gpl3.txt"));
    w.Add("data\\empty.txt", {});
    Open(w);
    EXPECT_EQ(ArchiveCount(), 4);
    EXPECT_EQ(ArchiveFileName(), archive);

    SetDataPath("data\\");
    // With the data path "data\\" the bar name expands to "data\\Gfx\\A.tga", which matches
    // "data\\gfx\\a.tga" once letter case is ignored.
    wFileBuf buf("|Gfx\\A.tga");
    EXPECT_TRUE(buf.IsInitialised());
    EXPECT_EQ(Contents(buf), "first");
    buf.Load("|script.txt");
    EXPECT_EQ(Bytes(buf.GetData(), buf.GetData() + buf.GetSize()), LzariVector("gpl3.txt"));
    // A name without a bar is looked up as written, and an empty entry still leaves the buffer
    // initialised.
    buf.Load("data\\empty.txt");
    EXPECT_TRUE(buf.IsInitialised());
    EXPECT_EQ(buf.GetSize(), 0);
}

TEST_F(ArchiveTest, OnlyAsciiLettersIgnoreCase) {
    wArchiveWriter w;
    w.Add("caf\xe9.txt", Text("x"));  // Windows-1252 e acute
    w.Add("a[1].txt", Text("y"));
    Open(w);
    EXPECT_NE(FindArchiveEntry("CAF\xe9.TXT"), nullptr);
    EXPECT_EQ(FindArchiveEntry("caf\xc9.txt"), nullptr);  // E acute is another byte
    EXPECT_EQ(FindArchiveEntry("a{1].txt"), nullptr);     // '[' + 32 is '{', not a letter
    EXPECT_EQ(FindArchiveEntry("caf\xe9.tx"), nullptr);
    EXPECT_EQ(CatchFatal([] { wFileBuf buf("caf\xc9.txt"); }).caption, "Fichier absent");
}

TEST_F(ArchiveTest, EmptyDataPathAndNamesOutsideTheArchiveGoToTheDisk) {
    wArchiveWriter w;
    w.Add("gfx\\a.jpg.txt", Text("from archive"));
    Open(w);
    // With no data path set, the bar is simply dropped, giving "gfx\\a.jpg.txt".
    wFileBuf buf("|gfx\\a.jpg.txt");
    EXPECT_EQ(Contents(buf), "from archive");

    WriteText(dir / "loose.txt", "from disk");
    // An absolute scratch path is not in the directory, so the loader falls through to the disk.
    buf.Load((dir / "loose.txt").c_str());
    EXPECT_EQ(Contents(buf), "from disk");
    // Loadrealfile never looks in the archive.
    EXPECT_EQ(CatchFatal([&] { buf.Loadrealfile("gfx\\a.jpg.txt"); }).caption, "Fichier absent");
}

TEST_F(ArchiveTest, CountZeroMakesEveryLoadADiskLoad) {
    Open(wArchiveWriter());
    EXPECT_EQ(ArchiveCount(), 0);
    WriteText(dir / "f.txt", "disk");
    wFileBuf buf((dir / "f.txt").c_str());
    EXPECT_EQ(Contents(buf), "disk");
}

// The entry's name is the disk path itself, so once the archive file is deleted the same name can
// only be served from the disk.
TEST_F(ArchiveTest, ArchiveGoneAfterStartUpFallsBackToTheDisk) {
    const std::string name = dir / "f.txt";
    wArchiveWriter w;
    w.Add(name, Text("archive"));
    Open(w);
    WriteText(name, "disk");
    std::filesystem::remove(archive);
    wFileBuf buf(name.c_str());
    EXPECT_EQ(Contents(buf), "disk");
}

TEST_F(ArchiveTest, MissingArchiveIsFatalAndLeavesTheDirectoryEmpty) {
    wArchiveWriter w;
    w.Add("a", Text("x"));
    Open(w);
    // A failed open after a good one must not keep the old directory: the count drops to 0 and the
    // old name is no longer found.
    EXPECT_FATAL(OpenArchive((dir / "none.qm").c_str()), "Cannot find datafile");
    EXPECT_EQ(ArchiveCount(), 0);
    EXPECT_EQ(FindArchiveEntry("a"), nullptr);
}

TEST_F(ArchiveTest, StoredSizesRunToTheNextOffset) {
    wArchiveWriter w;
    w.AddStored("a.jpg", Bytes(10, 1));
    w.AddStored("b", Bytes(0));  // shares its offset with c: nothing tells them apart
    w.AddStored("c.jpg", Bytes(7, 2));
    Open(w);
    const auto& e = ArchiveEntries();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].storedSize, 10);
    // Entry b reports 7, like c: with equal offsets its span reaches to the end of c's bytes, so
    // reading b yields c's data.
    EXPECT_EQ(e[1].storedSize, 7);
    EXPECT_EQ(e[2].storedSize, 7);
    // Offsets are relative to the data area, so c's offset of 10 sits 10 bytes past
    // ArchiveDataStart.
    EXPECT_EQ(e[2].position, ArchiveDataStart() + 10);
    Bytes raw;
    ASSERT_TRUE(ReadArchiveEntryBytes(e[2], raw));
    EXPECT_EQ(raw, Bytes(7, 2));
}

// Damaged directories: each ends with a fatal error naming the archive and the fault.
TEST_F(ArchiveTest, DamagedDirectoryIsFatal) {
    const std::string a = archive + ": ";
    EXPECT_EQ(OpenFails({}).text, a + "file of 0 bytes is too short to hold its entry count");
    // Fewer than 4 bytes cannot hold the trailing count, whatever the bytes are.
    EXPECT_EQ(OpenFails({1, 0, 0}).text, a + "file of 3 bytes is too short to hold its entry count");
    // The count is read as signed, so 0xffffffff is reported as -1.
    EXPECT_EQ(OpenFails({0xff, 0xff, 0xff, 0xff}).text,
              a + "entry count -1 is impossible for a file of 4 bytes");
    Bytes tooMany = {0, 0, 0, 0, 'a', 0};
    PutLe32(tooMany, 2);  // 6 bytes of directory cannot hold 2 entries
    // PutLe32 appends, so the file is the 6 directory bytes plus the 4-byte count, 10 in all.
    EXPECT_EQ(OpenFails(tooMany).text, a + "entry count 2 is impossible for a file of 10 bytes");
    Bytes huge = {};
    PutLe32(huge, 0x7fffffff);
    EXPECT_EQ(OpenFails(huge).text, a + "entry count 2147483647 is impossible for a file of 4 bytes");

    Bytes unterminated = {0, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 'f'};
    PutLe32(unterminated, 1);
    EXPECT_EQ(OpenFails(unterminated).text, a + "directory entry 0 has a name without its terminating 0");

    // Entry 0 is offset 0 with the name "a", and entry 1's offset takes "bcde". Dropping the last
    // byte leaves "fgh" with no terminator before the count.
    Bytes cut = {0, 0, 0, 0, 'a', 0, 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i'};
    cut.resize(cut.size() - 1);
    PutLe32(cut, 2);  // the second entry's offset runs into its name bytes, no 0 follows
    EXPECT_EQ(OpenFails(cut).text, a + "directory entry 1 has a name without its terminating 0");

    Bytes longName = {0, 0, 0, 0};
    longName.insert(longName.end(), 256, 'n');
    longName.push_back(0);
    PutLe32(longName, 1);
    // The limit is 255 bytes of name, so 256 is the first length refused.
    EXPECT_EQ(OpenFails(longName).text, a + "directory entry 0 has a name longer than 255 bytes");
}

TEST_F(ArchiveTest, OffsetOutsideTheDataAreaIsFatal) {
    const struct {
        uint32_t offset;
        const char* fault;
    } cases[] = {
        {0xfffffffc, "entry a: offset -4 lies outside the data area (0 to 3)"},  // into the directory
        {4, "entry a: offset 4 lies outside the data area (0 to 3)"},            // past the end
        {0x7fffffff, "entry a: offset 2147483647 lies outside the data area (0 to 3)"},
    };
    // Each case builds a 4-byte offset, the name "a" with its 0, three data bytes and a count of
    // 1. The data area therefore spans 0 to 3, with 3 meaning its end.
    for (const auto& c : cases) {
        Bytes b;
        PutLe32(b, c.offset);
        b.insert(b.end(), {'a', 0, 1, 2, 3});
        PutLe32(b, 1);
        EXPECT_EQ(OpenFails(b).text, archive + ": " + c.fault);
    }
    // An offset at the very end is an entry with no stored bytes.
    Bytes b;
    // An offset equal to the data length is accepted and gives a stored size of 0.
    PutLe32(b, 3);
    b.insert(b.end(), {'a', 0, 1, 2, 3});
    PutLe32(b, 1);
    WriteBytes(archive, b);
    OpenArchive(archive.c_str());
    EXPECT_EQ(ArchiveEntries()[0].storedSize, 0);
}

TEST_F(ArchiveTest, DamagedPackedEntryIsFatal) {
    // The entry "e" does not end in "jpg", so its stored bytes are read as a 4-byte unpacked size
    // followed by a packed stream.
    const std::string e = archive + ": entry e: ";
    EXPECT_EQ(LoadFails({}).text, e + "0 stored bytes cannot hold the 4-byte unpacked size");
    EXPECT_EQ(LoadFails({5, 0, 0}).text, e + "3 stored bytes cannot hold the 4-byte unpacked size");
    EXPECT_EQ(LoadFails({0xff, 0xff, 0xff, 0xff}).text, e + "unpacked size -1 is negative");
    // Four bytes asking for 2 GB behind a 2-byte stream are refused before any allocation.
    EXPECT_EQ(LoadFails({0xff, 0xff, 0xff, 0x7f, 0xca, 0x80}).text,
              e + "unpacked size 2147483647 is more than its 2 packed bytes can hold");
    Bytes limit;
    // One past the largest size that two packed bytes can yield is the smallest refused size.
    PutLe32(limit, static_cast<uint32_t>(LzariMaxUnpackedSize(2) + 1));
    limit.insert(limit.end(), {0xca, 0x80});
    EXPECT_EQ(LoadFails(limit).text, e + "unpacked size " + std::to_string(LzariMaxUnpackedSize(2) + 1) +
                                         " is more than its 2 packed bytes can hold");
    // A stream cut short: half of the packed licence text.
    const Bytes text = LzariVector("gpl3.txt");
    Bytes cut = LzariPack(text.data(), text.size());
    cut.resize(cut.size() / 2);
    const std::string fault = LoadFails(cut).text;
    // The point where the stream runs out is not fixed, so only the fixed start of the report and
    // the phrase naming the total are checked.
    EXPECT_EQ(fault.rfind(e + "packed data ends after ", 0), 0u) << fault;
    EXPECT_NE(fault.find(" of 35149 bytes"), std::string::npos) << fault;
}

TEST_F(ArchiveTest, ArchiveShorterThanItsDirectoryIsFatal) {
    wArchiveWriter w;
    w.Add("e", LzariVector("gpl3.txt"));
    Open(w);
    Bytes bytes = ReadBytes(archive);
    // The directory was read when the archive was opened, so truncating the file afterwards only
    // shows up when the entry's bytes are read.
    bytes.resize(bytes.size() / 2);
    WriteBytes(archive, bytes);
    EXPECT_EQ(CatchFatal([] { wFileBuf buf("e"); }).text,
              archive + ": entry e: the archive is shorter than its directory says");
}

TEST(ArchiveWriter, StoresJpgRawAndRefusesBadNames) {
    // Any name ending in "jpg", in any case and with or without a dot, is stored raw.
    EXPECT_TRUE(IsStoredRaw("data\\a.JPG"));
    EXPECT_TRUE(IsStoredRaw("xjpg"));
    EXPECT_FALSE(IsStoredRaw("a.jpeg"));
    EXPECT_FALSE(IsStoredRaw("jp"));
    wArchiveWriter w;
    EXPECT_FATAL(w.Add(std::string(256, 'n'), {}), "archive name longer than 255 bytes: " + std::string(256, 'n'));
    // A refused name is not added.
    EXPECT_EQ(w.Count(), 0);
    w.Add(std::string(255, 'n'), {});
    EXPECT_EQ(w.Count(), 1);
}

}  // namespace
