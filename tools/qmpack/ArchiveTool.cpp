/*
 * Packs folders into a data archive, lists one, and extracts one. ArchiveCreate gathers every file
 * from the folders and sorts the names. It refuses names that clash once lowered, and only then
 * reads and writes them. ArchiveList and ArchiveExtract open the archive, walk ArchiveEntries and
 * close it at the end. Raw entries are trimmed to a JPEG's end marker when the bytes parse as one.
 * Extraction checks every name before writing any file.
 */
#include "qmpack/ArchiveTool.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "shell/Archive.h"
#include "shell/ArchiveWriter.h"
#include "shell/AtomicFile.h"
#include "shell/Error.h"
#include "shell/NameCompare.h"

namespace fs = std::filesystem;

namespace {

// An entry's name inside the archive and the file on disk that supplies its bytes.
struct SourceFile {
    std::string name;
    fs::path path;
};

std::string LowerAscii(std::string s) {
    for (char& c : s) c = AsciiToLower(c);
    return s;
}

std::vector<uint8_t> ReadWholeFile(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) Error(path.string() + ": cannot open the file");
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    if (f.bad()) Error(path.string() + ": read error");
    return bytes;
}

// Every regular file below dir, named prefix + relative path with backslashes; the archive
// being rebuilt is left out when it lies inside dir.
void CollectFiles(const std::string& dir, const std::string& prefix, const std::string& archive,
                  std::vector<SourceFile>& out) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) Error(dir + ": not a folder");
    // The error_code forms turn filesystem failures into Error messages that name the folder,
    // instead of exceptions.
    fs::recursive_directory_iterator it(dir, ec), end;
    if (ec) Error(dir + ": cannot read the folder (" + ec.message() + ")");
    for (; it != end; it.increment(ec)) {
        if (ec) Error(dir + ": cannot read the folder (" + ec.message() + ")");
        if (!it->is_regular_file(ec)) continue;
        // Skips the archive itself so a rebuild inside a packed folder does not pack its old copy;
        // exists is tested first because the archive may not exist yet.
        if (fs::exists(archive, ec) && fs::equivalent(it->path(), archive, ec)) continue;
        std::string rel = fs::relative(it->path(), dir, ec).generic_string();
        if (ec) Error(it->path().string() + ": cannot name the file inside " + dir);
        // Example: "gfx/a.jpg" under prefix "data\" becomes "data\gfx\a.jpg".
        std::replace(rel.begin(), rel.end(), '/', '\\');
        out.push_back({prefix + rel, it->path()});
    }
    // An increment that fails can end the loop with ec set, so it is checked once more after the
    // loop.
    if (ec) Error(dir + ": cannot read the folder (" + ec.message() + ")");
}

// A raw entry runs up to the next entry's offset, which may leave bytes after the picture;
// the file is the picture up to its end marker when it can be read as a JPEG.
size_t RawFileSize(const std::vector<unsigned char>& stored) {
    const size_t jpeg = JpegLength(stored);
    // Bytes that do not parse as a complete JPEG are kept whole.
    return jpeg ? jpeg : stored.size();
}

std::string EntryPath(const std::string& name) {
    std::string path = name;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The tool names the archive it cannot open, where the player says "Cannot find datafile".
void OpenArchiveForTool(const std::string& archive) {
    std::error_code ec;
    // Checked here so the message names the archive path rather than the player's generic text.
    if (!fs::is_regular_file(archive, ec)) Error(archive + ": cannot open the archive");
    OpenArchive(archive.c_str());
}

}  // namespace

size_t JpegLength(const std::vector<unsigned char>& b) {
    const size_t n = b.size();
    // A JPEG must open with the start-of-image marker FF D8.
    if (n < 4 || b[0] != 0xFF || b[1] != 0xD8) return 0;
    size_t i = 2;
    while (i + 1 < n) {
        // Outside entropy data every segment must begin with FF, or the bytes are not taken as a
        // JPEG.
        if (b[i] != 0xFF) return 0;
        const unsigned char marker = b[i + 1];
        if (marker == 0xFF) {  // fill byte before a marker
            ++i;
            continue;
        }
        i += 2;
        if (marker == 0xD9) return i;                                    // end of image
        // TEM and the restart markers RST0 to RST7 stand alone with no length field.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (i + 1 >= n) return 0;
        // The big-endian length counts its own two bytes, so anything under 2 is malformed.
        const size_t length = size_t(b[i]) << 8 | b[i + 1];
        if (length < 2 || i + length > n) return 0;
        i += length;
        // After a start of scan the header is skipped and the scan walks the coded bytes: FF 00
        // and FF D0 to FF D7 are passed over, and FF D9 stops it, so the next round returns just
        // past the D9.
        if (marker != 0xDA) continue;
        // Entropy-coded data after a start of scan: up to the next marker that is neither a
        // stuffed zero nor a restart.
        while (i + 1 < n && !(b[i] == 0xFF && b[i + 1] != 0x00 && !(b[i + 1] >= 0xD0 && b[i + 1] <= 0xD7))) ++i;
    }
    // Ran out of bytes before an end-of-image marker.
    return 0;
}

bool IsSafeExtractName(const std::string& name) {
    const std::string path = EntryPath(name);
    // Backslashes are already slashes here, so "\a" counts as absolute and "dir\" as a folder.
    if (path.empty() || path[0] == '/' || path.back() == '/') return false;
    if (path.size() >= 2 && path[1] == ':') return false;  // drive letter
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        // Each slash-separated piece is checked, and only an exact ".." is refused: "a/../b"
        // fails, "a/..b" passes.
        if (path.compare(start, slash - start, "..") == 0 && slash - start == 2) return false;
        start = slash + 1;
    }
    return true;
}

int ArchiveCreate(const std::string& archive, const std::string& prefix,
                  const std::vector<std::string>& dirs) {
    std::vector<SourceFile> files;
    for (const std::string& dir : dirs) CollectFiles(dir, prefix, archive, files);
    // Sorted on the exact names for the entry order; the case clash is found in a separately
    // sorted lowered copy, where "A.txt" and "a.txt" end up next to each other.
    std::sort(files.begin(), files.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.name < b.name; });
    std::vector<std::string> lowered;
    for (const SourceFile& f : files) lowered.push_back(LowerAscii(f.name));
    std::sort(lowered.begin(), lowered.end());
    const auto dup = std::adjacent_find(lowered.begin(), lowered.end());
    if (dup != lowered.end()) Error(archive + ": two files would have the entry name " + *dup);

    wArchiveWriter writer;
    // Files are read only after the name check, so a clash aborts before any archive is written.
    for (const SourceFile& f : files) writer.Add(f.name, ReadWholeFile(f.path));
    writer.Save(archive);
    return writer.Count();
}

void ArchiveList(const std::string& archive, std::ostream& out) {
    OpenArchiveForTool(archive);
    out << "# stored: bytes the entry takes in the archive, up to the next entry\n"
           "# file: bytes of the file it holds: the unpacked size of a packed entry, a raw\n"
           "#   picture up to its end marker\n"
           "# name\tstored\tfile\thow\n";
    std::vector<unsigned char> bytes;
    for (const wArchiveEntry& e : ArchiveEntries()) {
        const bool raw = IsStoredRaw(e.name);
        // A raw entry's bytes are the file itself; a packed entry begins with its unpacked size as
        // a 4-byte little-endian integer.
        long long unpacked = e.storedSize;
        if (raw) {
            if (!ReadArchiveEntryBytes(e, bytes)) Error("Cannot find datafile");
            unpacked = static_cast<long long>(RawFileSize(bytes));
        } else {
            if (!ReadArchiveEntryBytes(e, bytes)) Error("Cannot find datafile");
            if (bytes.size() < 4) Error(archive + ": entry " + e.name + ": no room for its size");
            // Example: bytes 00 10 00 00 give 4096.
            unpacked = static_cast<int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                            static_cast<uint32_t>(bytes[3]) << 24);
        }
        out << e.name << '\t' << e.storedSize << '\t' << unpacked << '\t'
            << (raw ? "raw" : "packed") << '\n';
    }
    CloseArchive();
}

int ArchiveExtract(const std::string& archive, const std::string& outdir) {
    OpenArchiveForTool(archive);
    for (const wArchiveEntry& e : ArchiveEntries()) {
        // A first pass over all names, so a bad name aborts before any file exists under outdir.
        if (!IsSafeExtractName(e.name))
            Error(archive + ": entry name " + e.name + " would be written outside " + outdir);
    }
    std::vector<std::string> seen;
    int written = 0;
    std::vector<unsigned char> bytes;
    for (const wArchiveEntry& e : ArchiveEntries()) {
        const std::string key = LowerAscii(e.name);
        // The lowered key skips "A.TXT" when "a.txt" came earlier.
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
            std::fprintf(stderr, "qmpack: %s: skipped, a previous entry has that name\n",
                         e.name.c_str());
            continue;
        }
        seen.push_back(key);
        const bool raw = IsStoredRaw(e.name);
        const bool ok = raw ? ReadArchiveEntryBytes(e, bytes) : ReadPackedArchiveEntry(e, bytes);
        if (!ok) Error("Cannot find datafile");
        // Raw entries run to the next entry's offset, so they are cut back to the JPEG's end.
        if (raw) bytes.resize(RawFileSize(bytes));
        const fs::path target = fs::path(outdir) / EntryPath(e.name);
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        if (ec) Error(target.parent_path().string() + ": cannot create the folder");
        std::string why;
        // why carries the reason WriteFileAtomically gives when the write fails.
        if (!WriteFileAtomically(target.string(), bytes.data(), bytes.size(), why)) Error(why + ": cannot write the file");
        ++written;
    }
    CloseArchive();
    return written;
}
