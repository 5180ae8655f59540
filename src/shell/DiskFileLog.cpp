/*
 * Live logs form a stack linked through outer_, with gInnermost at its top. NoteDiskFileRead walks
 * from the innermost log outward, so every live log records each read. StampDiskFile returns a
 * default stamp, with exists false, when stat fails; that is how missing names are noted.
 */
#include "shell/DiskFileLog.h"

#include <sys/stat.h>

namespace {

wDiskReadLog* gInnermost = nullptr;

std::int64_t Nanoseconds(const timespec& t) {
    // 2 s and 5 ns give 2000000005.
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

}  // namespace

wDiskFileStamp StampDiskFile(const std::string& path) {
    wDiskFileStamp s;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return s;
    s.exists = true;
    s.size = static_cast<std::int64_t>(st.st_size);
    s.modifiedNs = Nanoseconds(st.st_mtim);
    s.changedNs = Nanoseconds(st.st_ctim);
    s.inode = static_cast<std::uint64_t>(st.st_ino);
    return s;
}

wDiskReadLog::wDiskReadLog() : outer_(gInnermost) { gInnermost = this; }

// Logs end in the reverse order of their making (they live in scopes).
wDiskReadLog::~wDiskReadLog() { gInnermost = outer_; }

void wDiskReadLog::Note(const std::string& path, const wDiskFileStamp& stamp) {
    for (const wDiskFileRead& f : files_) {
        // A repeated path keeps the stamp of its first read.
        if (f.path == path) return;
    }
    files_.push_back({path, stamp});
}

void NoteDiskFileRead(const std::string& path, const wDiskFileStamp& stamp) {
    for (wDiskReadLog* log = gInnermost; log; log = log->outer_) log->Note(path, stamp);
}

bool DiskReadLogActive() { return gInnermost != nullptr; }
