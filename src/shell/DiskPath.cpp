#include "shell/DiskPath.h"

#include <dirent.h>
#include <sys/stat.h>

#include <vector>

#include "shell/NameCompare.h"

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// The entry of dir whose name equals component ignoring ASCII case, or "" when none.
std::string FindInDirectory(const std::string& dir, const std::string& component) {
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return {};
    std::string found;
    while (const dirent* e = ::readdir(d)) {
        if (EqualsIgnoringAsciiCase(e->d_name, component)) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

std::vector<std::string> SplitComponents(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

}  // namespace

std::string ResolveDiskPath(const std::string& name) {
    std::string path = name;
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    if (path.empty() || Exists(path)) return path;

    // Rebuild the path one component at a time; empty components (leading slash, doubled
    // separators) and "." / ".." are kept as they are.
    std::string built;
    const std::vector<std::string> parts = SplitComponents(path);
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        std::string next = part;
        if (!part.empty() && part != "." && part != ".." && !Exists(built + part)) {
            next = FindInDirectory(built, part);
            if (next.empty()) return path;
        }
        built += next;
        if (i + 1 < parts.size()) built += '/';
    }
    return built;
}
