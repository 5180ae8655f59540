#pragma once
#include <string>
#include <vector>

// One whole file in memory, fetched by name from the data archive or from the disk.
// Names use the backslash; a name beginning with '|' is relative to the data path.
// A file found nowhere is a fatal error ("Fichier absent" with the expanded name).
class wFileBuf {
public:
    wFileBuf() = default;
    explicit wFileBuf(int size);          // size unset bytes, initialised
    explicit wFileBuf(const char* name);  // Load(name)
    wFileBuf(const wFileBuf&) = delete;
    wFileBuf& operator=(const wFileBuf&) = delete;
    wFileBuf(wFileBuf&&) = default;
    wFileBuf& operator=(wFileBuf&&) = default;
    ~wFileBuf() { Kill(); }

    // From the archive when the expanded name is there, else from the disk.
    unsigned char* Load(const char* name);
    // From the disk only.
    unsigned char* Loadrealfile(const char* name);
    void Kill();

    unsigned char* GetData() { return data_.data(); }
    const unsigned char* GetData() const { return data_.data(); }
    int GetSize() const { return static_cast<int>(data_.size()); }
    bool IsInitialised() const { return initialised_; }

    // Line reader over the buffer from the read position: copies bytes up to the next
    // line feed, leaving out carriage returns, into out (at most cap - 1 bytes, then 0)
    // and moves past the line feed. Returns false at the end of the data.
    // A line longer than cap - 1 bytes is reported through lineTooLong (when given)
    // and truncated.
    bool ReadLine(char* out, int cap, bool* lineTooLong = nullptr);
    void SetReadPosition(int pos) { pos_ = pos; }

private:
    std::vector<unsigned char> data_;
    bool initialised_ = false;
    int pos_ = 0;
};

// Expands a name: "|rest" becomes the data path followed by rest, no separator added;
// any other name is returned unchanged.
std::string Tofullpath(const char* name);

// The data path ([DataPath]) used by Tofullpath.
void SetDataPath(const char* path);
const std::string& GetDataPath();
