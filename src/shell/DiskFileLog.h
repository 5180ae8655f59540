#pragma once
// The disk files a piece of work read, for the live reload: while a wDiskReadLog lives,
// every file that the file buffers read from the disk (scripts, spline files, pictures,
// fonts, meshes: whatever goes through wFileBuf) is noted with its stamp, and so is every
// name looked for on the disk and not found there. Archive entries are not disk files and
// are never noted. Nothing is noted, and nothing allocated, while no log lives.

#include <cstdint>
#include <string>
#include <vector>

// A disk file as it stood when looked at. Writing the file, replacing it (a new file
// renamed over it), creating or removing it changes its stamp.
struct wDiskFileStamp {
    bool exists = false;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;  // last change of the contents
    std::int64_t changedNs = 0;   // last change of the contents or of the entry
    std::uint64_t inode = 0;

    bool operator==(const wDiskFileStamp&) const = default;
};

// The stamp of the file at path (a host path, slashes) now.
wDiskFileStamp StampDiskFile(const std::string& path);

struct wDiskFileRead {
    std::string path;  // host path as it was opened (slashes)
    wDiskFileStamp stamp;  // as it stood when it was read
};

class wDiskReadLog {
public:
    // Notes every disk read from now on, with any log made before it that still lives.
    wDiskReadLog();
    ~wDiskReadLog();
    wDiskReadLog(const wDiskReadLog&) = delete;
    wDiskReadLog& operator=(const wDiskReadLog&) = delete;

    // Each path once, in the order of its first read, with the stamp of that read.
    const std::vector<wDiskFileRead>& Files() const { return files_; }

private:
    friend void NoteDiskFileRead(const std::string& path, const wDiskFileStamp& stamp);
    void Note(const std::string& path, const wDiskFileStamp& stamp);

    std::vector<wDiskFileRead> files_;
    wDiskReadLog* outer_;
};

// Called by the file buffers for every disk file they read or look for in vain.
void NoteDiskFileRead(const std::string& path, const wDiskFileStamp& stamp);
// Whether any log lives (the reader then takes the stamp).
bool DiskReadLogActive();
