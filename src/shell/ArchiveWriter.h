#pragma once
// Building data archives (the layout is described in Archive.h): entries are kept in the
// order they are added; names ending in "jpg" (any case) are stored raw, for the JPEG
// loader reads them straight from the archive, everything else LZARI-packed behind its
// 4-byte size.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// True for names whose data is stored as it stands.
bool IsStoredRaw(std::string_view name);

class wArchiveWriter {
public:
    // Adds a file's contents under name (packed or raw as the name says). A name longer
    // than 255 bytes, holding a 0 byte, or a file of 2 GB or more is a fatal error.
    void Add(const std::string& name, const std::vector<uint8_t>& contents);
    // Adds bytes to store as they stand, whatever the name.
    void AddStored(const std::string& name, std::vector<uint8_t> stored);

    int Count() const { return static_cast<int>(entries_.size()); }
    // The whole archive file.
    std::vector<uint8_t> Build() const;
    // Writes the archive through wAtomicFile, so a failure never leaves a half-written
    // archive under the final name. Failures are fatal.
    void Save(const std::string& path) const;

private:
    struct Entry {
        std::string name;
        std::vector<uint8_t> stored;
    };
    static void CheckName(const std::string& name);
    std::vector<Entry> entries_;
};
