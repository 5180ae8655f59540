#include "OutputFiles.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "JpegWriter.h"
#include "shell/Error.h"

namespace fs = std::filesystem;

namespace {

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

void MakeParentFolders(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) return;
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) Error(parent.string() + ": " + ec.message(), std::string("qmassets: cannot make folder"));
}

// The surface's own writer already writes beside the target and renames it into place.
void WriteTga(const wSurface32& picture, const std::string& path) {
    MakeParentFolders(path);
    picture.SaveTga(path.c_str());
}

}  // namespace

std::string OutputFiles::PathOf(std::string_view name) const {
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
    std::error_code ec;
    const uintmax_t bytes = fs::file_size(path, ec);
    if (ec) Error(path, std::string("qmassets: file not written"));
    written_.push_back({std::string(name), bytes});
}

void OutputFiles::WriteBytes(std::string_view name, const std::vector<uint8_t>& bytes) {
    const std::string path = PathOf(name);
    WriteThroughTemporary(path, [&](const std::string& temporary) {
        std::ofstream f(temporary, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        f.flush();
        if (!f) Error(temporary, std::string("qmassets: cannot write file"));
    });
    written_.push_back({std::string(name), bytes.size()});
}

void WriteThroughTemporary(const std::string& path, const std::function<void(const std::string&)>& write) {
    MakeParentFolders(path);
    const fs::path target(path);
    std::error_code ec;
    const std::string temporary = path + ".part";
    write(temporary);
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        Error(path, std::string("qmassets: cannot rename into place"));
    }
}
