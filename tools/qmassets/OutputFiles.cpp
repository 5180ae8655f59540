/*
 * Turns production names into disk paths under the output folder and writes pictures or raw bytes
 * there after making the parent folders. It records each file's name and size in written_ for
 * List(). The failures it detects are reported through Error.
 */
#include "OutputFiles.h"

#include <filesystem>
#include <system_error>

#include "JpegWriter.h"
#include "shell/AtomicFile.h"
#include "shell/Error.h"

namespace fs = std::filesystem;

// A bare file name has no parent and needs no folder. Folders that already exist are not an error
// for create_directories.
void MakeParentFolders(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) return;
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) Error(parent.string() + ": " + ec.message(), std::string("qmassets: cannot make folder"));
}

namespace {

// Compares bytes exactly, so "TGA" in capitals does not match "tga".
bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The surface's own writer goes through wAtomicFile.
void WriteTga(const wSurface32& picture, const std::string& path) {
    MakeParentFolders(path);
    picture.SaveTga(path.c_str());
}

}  // namespace

std::string OutputFiles::PathOf(std::string_view name) const {
    // Only one leading '|' is removed. Example: folder "out" and name "|gfx\fonds\mire.jpg" give
    // "out/gfx/fonds/mire.jpg". An empty folder leaves the path relative.
    if (!name.empty() && name.front() == '|') name.remove_prefix(1);
    std::string path = folder_;
    if (!path.empty() && path.back() != '/') path += '/';
    for (char c : name) path += c == '\\' ? '/' : c;
    return path;
}

void OutputFiles::Write(std::string_view name, const wSurface32& picture) {
    const std::string path = PathOf(name);
    if (EndsWith(name, "tga")) {
        WriteTga(picture, path);
    } else if (EndsWith(name, "jpg")) {
        WriteJpeg(picture, path);
    } else {
        Error(std::string(name), std::string("qmassets: unknown picture type"));
    }
    // The size read back from disk proves the file exists and is also the number listed.
    std::error_code ec;
    const uintmax_t bytes = fs::file_size(path, ec);
    if (ec) Error(path, std::string("qmassets: file not written"));
    written_.push_back({std::string(name), bytes});
}

void OutputFiles::WriteBytes(std::string_view name, const std::vector<uint8_t>& bytes) {
    const std::string path = PathOf(name);
    MakeParentFolders(path);
    std::string why;
    if (!WriteFileAtomically(path, bytes.data(), bytes.size(), why)) Error(why, std::string("qmassets: file not written"));
    // Here the listed size is the buffer's, not a size read back from disk.
    written_.push_back({std::string(name), bytes.size()});
}
