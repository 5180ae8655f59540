/*
 * Runs the qmassets tool into a shared folder under the build directory, and runs it again only
 * when the tool's stamp (modification time and size) changes. MakeAssets holds an exclusive file
 * lock while it compares the stored stamp with the tool's. On a mismatch it generates into a
 * folder named after the process, writes the stamp there, and renames that folder over the old
 * one. GeneratedAssetsDir keeps the result in a function-local static, so each process does this
 * at most once, and a failure yields an empty path.
 */
#include "GeneratedAssets.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "RunCommand.h"

namespace fs = std::filesystem;

namespace {

// What identifies one build of the generator.
std::string GeneratorStamp(const fs::path& tool) {
    std::error_code ec;
    const auto time = fs::last_write_time(tool, ec).time_since_epoch().count();
    const auto size = fs::file_size(tool, ec);
    return std::to_string(time) + " " + std::to_string(size);
}

std::string ReadText(const fs::path& p) {
    std::ifstream f(p);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Held while the folder is checked and made, so parallel test processes make it once.
class FolderLock {
public:
    explicit FolderLock(const fs::path& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT, 0644)) {
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~FolderLock() {
        // Closing the descriptor also releases the flock taken in the constructor.
        if (fd_ >= 0) ::close(fd_);
    }

private:
    int fd_;
};

fs::path MakeAssets() {
    const fs::path base = fs::path(QM_BINARY_DIR) / "tests";
    const fs::path dir = base / "generated_assets";
    const fs::path tool = fs::path(QM_BINARY_DIR) / "qmassets";
    fs::create_directories(base);
    FolderLock lock(base / "generated_assets.lock");
    const std::string stamp = GeneratorStamp(tool);
    if (ReadText(dir / "qmassets.stamp") == stamp) return dir;
    // A per-process name keeps parallel generators from writing into the same folder.
    const fs::path fresh = base / ("generated_assets.tmp." + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(fresh, ec);
    if (RunCommand(Quote(tool.string()) + " " + Quote(fresh.string()) + " > /dev/null") != 0) return {};
    // The stamp is written inside the new folder, so it only appears together with a complete set
    // of assets.
    std::ofstream(fresh / "qmassets.stamp") << stamp;
    fs::remove_all(dir, ec);
    fs::rename(fresh, dir, ec);
    // An empty path tells the caller that the rename failed.
    return ec ? fs::path() : dir;
}

}  // namespace

const fs::path& GeneratedAssetsDir() {
    static const fs::path dir = MakeAssets();
    return dir;
}
