#include "shell/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The folder's entry for the new name reaches the disk too; a folder that cannot be
// opened or synced (some file systems refuse) leaves only that last step undone.
void SyncParentFolder(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // "name" gives ".", "/name" gives "/", "a/b/name" gives "a/b".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace

bool wAtomicFile::Open(const std::string& path, bool text) {
    // Reopening discards any uncommitted temporary file first.
    Abandon();
    path_ = path;
    temp_ = path + ".part";
    why_.clear();
    file_ = std::fopen(temp_.c_str(), text ? "w" : "wb");
    if (!file_) return Fail(temp_);
    return true;
}

bool wAtomicFile::Write(const void* data, std::size_t size) {
    if (!file_) return false;
    // A zero size skips fwrite, so empty data succeeds.
    if (size == 0 || std::fwrite(data, 1, size, file_) == size) return true;
    return Fail(temp_);
}

bool wAtomicFile::Commit() {
    if (!file_) return false;
    // ferror catches earlier buffered write failures. The fsync comes before the rename, so the
    // target name never points at contents that are not yet on the disk.
    const bool written = std::ferror(file_) == 0 && std::fflush(file_) == 0 && ::fsync(fileno(file_)) == 0;
    if (!written) return Fail(temp_);
    const int closed = std::fclose(file_);
    // fclose releases the stream even when it fails, so the pointer is cleared first and Fail does
    // not close it twice.
    file_ = nullptr;
    if (closed != 0) return Fail(temp_);
    // Reported against the target path; Fail still removes the temporary file.
    if (std::rename(temp_.c_str(), path_.c_str()) != 0) return Fail(path_);
    SyncParentFolder(path_);
    return true;
}

void wAtomicFile::Abandon() {
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
    std::remove(temp_.c_str());
}

bool wAtomicFile::Fail(const std::string& file) {
    // errno is read before fclose or remove can change it.
    why_ = file + ": " + std::strerror(errno);
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    std::remove(temp_.c_str());
    return false;
}

bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size, std::string& why) {
    wAtomicFile f;
    const bool ok = f.Open(path) && f.Write(data, size) && f.Commit();
    // why is assigned only on failure.
    if (!ok) why = f.Why();
    return ok;
}
