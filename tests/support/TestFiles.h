#pragma once
// Files made by the tests: byte readers and writers, and a scratch folder removed at the end
// of the test.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

inline Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

// Makes the folders on the way.
inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    WriteBytes(path, Bytes(text.begin(), text.end()));
}

// A fresh folder under the system's temporary directory, removed with everything in it.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix = "qm_test") {
        static int serial = 0;
        path_ = std::filesystem::temp_directory_path() /
                (prefix + "_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& rel) const { return (path_ / rel).string(); }

private:
    std::filesystem::path path_;
};

// Works in another folder until the end of the scope, then goes back to the one it left
// (the working folder is the whole process's: a test that moves must not leave it moved).
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~InFolder() {
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path old_;
};

// A scratch folder as the working folder for the scope. Tests run in parallel processes
// that share the folder they start in: what a test writes under a fixed name (erreur.txt,
// screenshots) it writes here.
class InScratchDir {
public:
    explicit InScratchDir(const std::string& prefix = "qm_test") : dir_(prefix), in_(dir_.path()) {}
    const ScratchDir& Dir() const { return dir_; }

private:
    ScratchDir dir_;  // made first, removed last
    InFolder in_;
};
