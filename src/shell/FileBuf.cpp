/*
 * Holds a whole file in a byte vector. Load expands the name with Tofullpath, tries the archive
 * entry first and otherwise falls back to ReadDiskFile. ReadDiskFile resolves the path ignoring
 * case and notes the read for any live log. It raises a fatal error when the file is missing, not
 * a regular file, too large or cut short. ReadLine then moves pos_ through the loaded data. The
 * data path is one process-wide string set by SetDataPath.
 */
#include "shell/FileBuf.h"

#include <sys/stat.h>

#include <cstdio>
#include <limits>
#include <memory>

#include "shell/Archive.h"
#include "shell/DiskFileLog.h"
#include "shell/DiskPath.h"
#include "shell/Error.h"

namespace {

std::string& DataPath() {
    // Empty until SetDataPath runs, so "|x" then expands to "x".
    static std::string path;
    return path;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

[[noreturn]] void FileMissing(const std::string& fullname) { Error(fullname, "Fichier absent"); }

// Reads a whole disk file named in the system's form (already expanded).
void ReadDiskFile(const std::string& fullname, std::vector<unsigned char>& out) {
    const std::string path = ResolveDiskPath(fullname);
    // The live reload watches what was read, and what was looked for and missing.
    if (DiskReadLogActive()) NoteDiskFileRead(path, StampDiskFile(path));
    struct stat st;
    // A directory or other non-regular entry counts as missing.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) FileMissing(fullname);
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f) FileMissing(fullname);
    // Keeps GetSize's cast to int exact.
    if (st.st_size > std::numeric_limits<int>::max())
        Error(fullname + ": file too large (" + std::to_string(st.st_size) + " bytes)");
    out.resize(static_cast<size_t>(st.st_size));
    // A file that shrank after stat gives a short read, which is fatal.
    if (std::fread(out.data(), 1, out.size(), f.get()) != out.size())
        Error(fullname + ": read error");
}

}  // namespace

std::string Tofullpath(const char* name) {
    if (!name) return {};
    if (name[0] != '|') return name;
    // Data path "data\" and "|a.txt" give "data\a.txt"; no separator is added.
    return DataPath() + (name + 1);
}

void SetDataPath(const char* path) { DataPath() = path ? path : ""; }
const std::string& GetDataPath() { return DataPath(); }

wFileBuf::wFileBuf(int size) {
    if (size < 0) Error("wFileBuf: negative size " + std::to_string(size));
    // Negative sizes were rejected above. resize fills the new bytes with 0.
    data_.resize(static_cast<size_t>(size));
    initialised_ = true;
}

wFileBuf::wFileBuf(const char* name) { Load(name); }

unsigned char* wFileBuf::Load(const char* name) {
    const std::string fullname = Tofullpath(name);
    // Frees the previous contents before the lookup, so a fatal error leaves the buffer empty.
    Kill();
    const wArchiveEntry* entry = FindArchiveEntry(fullname.c_str());
    // An archive that cannot be opened any more leaves the file to the disk.
    if (!entry || !ReadPackedArchiveEntry(*entry, data_)) ReadDiskFile(fullname, data_);
    initialised_ = true;
    pos_ = 0;
    return GetData();
}

unsigned char* wFileBuf::Loadrealfile(const char* name) {
    const std::string fullname = Tofullpath(name);
    Kill();
    ReadDiskFile(fullname, data_);
    initialised_ = true;
    pos_ = 0;
    return GetData();
}

void wFileBuf::Kill() {
    data_.clear();
    data_.shrink_to_fit();
    pos_ = 0;
}

bool wFileBuf::ReadLine(char* out, int cap, bool* lineTooLong) {
    if (lineTooLong) *lineTooLong = false;
    const int size = GetSize();
    // A negative position set through SetReadPosition also reads as the end.
    if (pos_ < 0 || pos_ >= size) return false;
    int n = 0;
    while (pos_ < size) {
        const unsigned char c = data_[static_cast<size_t>(pos_++)];
        if (c == '\n') break;
        // Carriage returns are dropped anywhere in the line, not only before the line feed.
        if (c == '\r') continue;
        // cap 4 on "abcdef\n" yields "abc" and sets lineTooLong. The rest of the line is still
        // consumed.
        if (n < cap - 1) {
            out[n++] = static_cast<char>(c);
        } else if (lineTooLong) {
            *lineTooLong = true;
        }
    }
    // When cap is 0 or less, nothing is written to out, not even the terminator. A last line
    // without a line feed is still returned as true.
    if (cap > 0) out[n] = 0;
    return true;
}
