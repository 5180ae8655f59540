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
    fs::recursive_directory_iterator it(dir, ec), end;
    if (ec) Error(dir + ": cannot read the folder (" + ec.message() + ")");
    for (; it != end; it.increment(ec)) {
        if (ec) Error(dir + ": cannot read the folder (" + ec.message() + ")");
        if (!it->is_regular_file(ec)) continue;
        if (fs::exists(archive, ec) && fs::equivalent(it->path(), archive, ec)) continue;
        std::string rel = fs::relative(it->path(), dir, ec).generic_string();
        if (ec) Error(it->path().string() + ": cannot name the file inside " + dir);
        std::replace(rel.begin(), rel.end(), '/', '\\');
        out.push_back({prefix + rel, it->path()});
    }
    if (ec) Error(dir + ": cannot read the folder (" + ec.message() + ")");
}

std::string EntryPath(const std::string& name) {
    std::string path = name;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The tool names the archive it cannot open, where the player says "Cannot find datafile".
void OpenArchiveForTool(const std::string& archive) {
    std::error_code ec;
    if (!fs::is_regular_file(archive, ec)) Error(archive + ": cannot open the archive");
    OpenArchive(archive.c_str());
}

}  // namespace

bool IsSafeExtractName(const std::string& name) {
    const std::string path = EntryPath(name);
    if (path.empty() || path[0] == '/' || path.back() == '/') return false;
    if (path.size() >= 2 && path[1] == ':') return false;  // drive letter
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (path.compare(start, slash - start, "..") == 0 && slash - start == 2) return false;
        start = slash + 1;
    }
    return true;
}

int ArchiveCreate(const std::string& archive, const std::string& prefix,
                  const std::vector<std::string>& dirs) {
    std::vector<SourceFile> files;
    for (const std::string& dir : dirs) CollectFiles(dir, prefix, archive, files);
    std::sort(files.begin(), files.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.name < b.name; });
    std::vector<std::string> lowered;
    for (const SourceFile& f : files) lowered.push_back(LowerAscii(f.name));
    std::sort(lowered.begin(), lowered.end());
    const auto dup = std::adjacent_find(lowered.begin(), lowered.end());
    if (dup != lowered.end()) Error(archive + ": two files would have the entry name " + *dup);

    wArchiveWriter writer;
    for (const SourceFile& f : files) writer.Add(f.name, ReadWholeFile(f.path));
    writer.Save(archive);
    return writer.Count();
}

void ArchiveList(const std::string& archive, std::ostream& out) {
    OpenArchiveForTool(archive);
    std::vector<unsigned char> bytes;
    for (const wArchiveEntry& e : ArchiveEntries()) {
        const bool raw = IsStoredRaw(e.name);
        long long unpacked = e.storedSize;
        if (!raw) {
            if (!ReadArchiveEntryBytes(e, bytes)) Error("Cannot find datafile");
            if (bytes.size() < 4) Error(archive + ": entry " + e.name + ": no room for its size");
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
        if (!IsSafeExtractName(e.name))
            Error(archive + ": entry name " + e.name + " would be written outside " + outdir);
    }
    std::vector<std::string> seen;
    int written = 0;
    std::vector<unsigned char> bytes;
    for (const wArchiveEntry& e : ArchiveEntries()) {
        const std::string key = LowerAscii(e.name);
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
            std::fprintf(stderr, "qmpack: %s: skipped, a previous entry has that name\n",
                         e.name.c_str());
            continue;
        }
        seen.push_back(key);
        const bool ok = IsStoredRaw(e.name) ? ReadArchiveEntryBytes(e, bytes)
                                             : ReadPackedArchiveEntry(e, bytes);
        if (!ok) Error("Cannot find datafile");
        const fs::path target = fs::path(outdir) / EntryPath(e.name);
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        if (ec) Error(target.parent_path().string() + ": cannot create the folder");
        std::string why;
        if (!WriteFileAtomically(target.string(), bytes.data(), bytes.size(), why)) Error(why + ": cannot write the file");
        ++written;
    }
    CloseArchive();
    return written;
}
