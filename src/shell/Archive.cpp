/*
 * Reads a production's archive directory into a process-wide state and serves entries from it.
 * OpenArchive clears any previous state, reads the trailing entry count and bounds it by the file
 * size. ReadDirectory then parses the names and offsets, and PlaceEntries turns the offsets into
 * absolute positions and sizes. The read functions later reopen the file by its disk path for each
 * entry, so OpenArchive must succeed first; before that the entry list is empty.
 */
#include "shell/Archive.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "shell/DiskPath.h"
#include "shell/Error.h"
#include "shell/Lzari.h"
#include "shell/NameCompare.h"

namespace {

constexpr int kMaxNameLength = 255;  // bytes before the terminating 0
// Bounds the count: a directory of dataEnd bytes can hold at most dataEnd / 5 entries, so 100
// bytes allow 20.
constexpr int64_t kMinEntryBytes = 5;  // an offset and an empty name

struct ArchiveState {
    std::string fileName;  // as given
    std::string diskPath;  // where it was found on the disk
    int64_t dataStart = 0;
    std::vector<wArchiveEntry> entries;
};

// A function-local static, shared by every caller until CloseArchive clears it.
ArchiveState& State() {
    static ArchiveState state;
    return state;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Bytes 01 02 00 00 give 0x0201, that is 513; a top byte of 0x80 or more gives a negative value.
int32_t LittleEndian32(const unsigned char* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 |
                                static_cast<uint32_t>(p[3]) << 24);
}

[[noreturn]] void ArchiveFault(const std::string& fault) {
    Error(State().fileName + ": " + fault);
}

[[noreturn]] void EntryFault(const wArchiveEntry& entry, const std::string& fault) {
    Error(State().fileName + ": entry " + entry.name + ": " + fault);
}

// Reads the directory between the start of the file and dataEnd (the count field).
void ReadDirectory(std::FILE* f, int64_t dataEnd, int32_t count, ArchiveState& state) {
    // pos counts the bytes consumed so that no read passes dataEnd, and it ends as the directory
    // size.
    int64_t pos = 0;
    // The count is only trusted as far as entries are actually read: memory follows the
    // directory's real size, not four bytes at the end of the file.
    state.entries.reserve(static_cast<size_t>(std::min(count, 1024)));
    for (int32_t i = 0; i < count; ++i) {
        const std::string which = "directory entry " + std::to_string(i);
        unsigned char raw[4];
        if (dataEnd - pos < 4 || std::fread(raw, 1, 4, f) != 4)
            ArchiveFault(which + " is cut short by the end of the directory");
        pos += 4;
        std::string name;
        for (;;) {
            // Reaching dataEnd counts as end of file, so a name cannot run into the count field.
            const int c = pos < dataEnd ? std::getc(f) : EOF;
            if (c == EOF) ArchiveFault(which + " has a name without its terminating 0");
            ++pos;
            if (c == 0) break;
            // Checked before appending: 255 bytes are accepted, and a 256th non-zero byte is a
            // fault.
            if (name.size() == static_cast<size_t>(kMaxNameLength))
                ArchiveFault(which + " has a name longer than 255 bytes");
            name += static_cast<char>(c);
        }
        // position and storedSize are filled in by PlaceEntries once the data area is known.
        state.entries.push_back({std::move(name), LittleEndian32(raw), 0, 0});
    }
    state.dataStart = pos;
}

// Checks every offset against the data area and derives the stored sizes.
void PlaceEntries(int64_t dataEnd, ArchiveState& state) {
    const int64_t dataSize = dataEnd - state.dataStart;
    std::vector<int64_t> starts;
    starts.reserve(state.entries.size());
    for (const wArchiveEntry& e : state.entries) {
        // An offset equal to dataSize is accepted and yields an empty entry.
        if (e.offset < 0 || e.offset > dataSize) {
            ArchiveFault("entry " + e.name + ": offset " + std::to_string(e.offset) +
                         " lies outside the data area (0 to " + std::to_string(dataSize) + ")");
        }
        starts.push_back(e.offset);
    }
    std::sort(starts.begin(), starts.end());
    for (wArchiveEntry& e : state.entries) {
        // upper_bound finds the first strictly larger offset, so entries sharing an offset share
        // the same end: with offsets 0, 10, 10, 30 and dataSize 50, the sizes are 10, 20, 20 and
        // 20.
        const auto next = std::upper_bound(starts.begin(), starts.end(), int64_t{e.offset});
        const int64_t end = next == starts.end() ? dataSize : *next;
        e.position = state.dataStart + e.offset;
        e.storedSize = end - e.offset;
    }
}

}  // namespace

void OpenArchive(const char* name) {
    // Clearing first means a failed open leaves no earlier directory behind.
    CloseArchive();
    ArchiveState& state = State();
    const std::string given = name ? name : "";
    const std::string diskPath = ResolveDiskPath(given);
    FilePtr f(std::fopen(diskPath.c_str(), "rb"));
    if (!f) Error("Cannot find datafile");
    // Set before any ArchiveFault call so that the faults name the archive.
    state.fileName = given;
    state.diskPath = diskPath;

    if (std::fseek(f.get(), 0, SEEK_END) != 0) ArchiveFault("cannot be read");
    const int64_t fileSize = std::ftell(f.get());
    if (fileSize < 0) ArchiveFault("cannot be read");
    if (fileSize < 4) {
        ArchiveFault("file of " + std::to_string(fileSize) +
                     " bytes is too short to hold its entry count");
    }
    unsigned char raw[4];
    if (std::fseek(f.get(), static_cast<long>(fileSize - 4), SEEK_SET) != 0 ||
        std::fread(raw, 1, 4, f.get()) != 4) {
        ArchiveFault("cannot read its entry count");
    }
    const int32_t count = LittleEndian32(raw);
    const int64_t dataEnd = fileSize - 4;
    // Rejects a negative count, and one too large for the directory area, before any memory is
    // reserved.
    if (count < 0 || count > dataEnd / kMinEntryBytes) {
        ArchiveFault("entry count " + std::to_string(count) + " is impossible for a file of " +
                     std::to_string(fileSize) + " bytes");
    }
    // The directory starts at byte 0, and the count was read from the end of the file.
    std::rewind(f.get());
    ReadDirectory(f.get(), dataEnd, count, state);
    PlaceEntries(dataEnd, state);
}

void CloseArchive() {
    ArchiveState& state = State();
    state.fileName.clear();
    state.diskPath.clear();
    state.dataStart = 0;
    state.entries.clear();
    state.entries.shrink_to_fit();
}

const std::string& ArchiveFileName() { return State().fileName; }
int ArchiveCount() { return static_cast<int>(State().entries.size()); }
int64_t ArchiveDataStart() { return State().dataStart; }
const std::vector<wArchiveEntry>& ArchiveEntries() { return State().entries; }

const wArchiveEntry* FindArchiveEntry(const char* fullname) {
    if (!fullname) return nullptr;
    for (const wArchiveEntry& e : State().entries) {
        if (EqualsIgnoringAsciiCase(e.name, fullname)) return &e;
    }
    return nullptr;
}

bool ReadArchiveEntryBytes(const wArchiveEntry& entry, std::vector<unsigned char>& out) {
    out.clear();
    // The file is reopened for each read; returning false lets the caller fall back to the disk.
    FilePtr f(std::fopen(State().diskPath.c_str(), "rb"));
    if (!f) return false;
    out.resize(static_cast<size_t>(entry.storedSize));
    if (std::fseek(f.get(), static_cast<long>(entry.position), SEEK_SET) != 0 ||
        std::fread(out.data(), 1, out.size(), f.get()) != out.size()) {
        EntryFault(entry, "the archive is shorter than its directory says");
    }
    return true;
}

bool ReadPackedArchiveEntry(const wArchiveEntry& entry, std::vector<unsigned char>& out) {
    std::vector<unsigned char> stored;
    if (!ReadArchiveEntryBytes(entry, stored)) return false;
    if (stored.size() < 4) {
        EntryFault(entry, std::to_string(stored.size()) +
                              " stored bytes cannot hold the 4-byte unpacked size");
    }
    const int32_t size = LittleEndian32(stored.data());
    const size_t streamBytes = stored.size() - 4;
    if (size < 0) EntryFault(entry, "unpacked size " + std::to_string(size) + " is negative");
    // Checked before allocating, so the stated size cannot demand more memory than its stream
    // could produce.
    if (static_cast<size_t>(size) > LzariMaxUnpackedSize(streamBytes)) {
        EntryFault(entry, "unpacked size " + std::to_string(size) + " is more than its " +
                              std::to_string(streamBytes) + " packed bytes can hold");
    }
    out.assign(static_cast<size_t>(size), 0);
    const size_t got = LzariDecode(stored.data() + 4, streamBytes, out.data(), out.size());
    // A stream that ends early is fatal rather than returning a partly zero-filled buffer.
    if (got != out.size()) {
        EntryFault(entry, "packed data ends after " + std::to_string(got) + " of " +
                              std::to_string(size) + " bytes");
    }
    return true;
}
