#pragma once
// Writing a file so that its name holds either the old contents or the whole new ones,
// whatever happens in between. The bytes go to a temporary file beside the target
// ("<name>.part", on the same file system, so the rename is atomic); Commit flushes it,
// syncs it to the disk and only then renames it over the target. A file that is not
// committed (a failed write, an error path, the destructor) is removed, and the target is
// left as it was.
//
// Failures are answered with false and a reason (Why), so each caller reports them with
// its own message.

#include <cstddef>
#include <cstdio>
#include <string>

class wAtomicFile {
public:
    wAtomicFile() = default;
    ~wAtomicFile() { Abandon(); }
    wAtomicFile(const wAtomicFile&) = delete;
    wAtomicFile& operator=(const wAtomicFile&) = delete;

    // Starts a new file for path (abandoning one in progress). text: the stream is opened
    // in text mode (the same bytes on this system).
    bool Open(const std::string& path, bool text = false);
    // The stream of the temporary file, for writers that format or seek; nullptr when none
    // is open.
    std::FILE* Stream() const { return file_; }
    bool Write(const void* data, std::size_t size);
    // Flush, sync, close and rename into place. False (and the temporary file removed) when
    // any step or any earlier write failed.
    bool Commit();
    // Closes and removes the temporary file; the target is untouched.
    void Abandon();

    bool IsOpen() const { return file_ != nullptr; }
    const std::string& TemporaryPath() const { return temp_; }
    // What the last failure was, as "<file>: <reason>".
    const std::string& Why() const { return why_; }

private:
    bool Fail(const std::string& file);

    std::FILE* file_ = nullptr;
    std::string path_;
    std::string temp_;
    std::string why_;
};

// The whole of a file written in one go through wAtomicFile.
bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size, std::string& why);
