/*
 * Collects named entries in memory and lays them out as one archive. Each entry is either packed
 * with LzariPack or kept as given: names ending in "jpg" (any case) through Add are kept as given,
 * and so is anything added through AddStored. Build writes a directory first, with one record per
 * entry in the order added: a little-endian 32-bit offset into the data area, the name, and a 0
 * byte. The stored bytes of all entries follow in that same order, and a little-endian 32-bit
 * entry count comes last. Save builds that vector and writes it with WriteFileAtomically.
 */
#include "shell/ArchiveWriter.h"

#include <limits>

#include "shell/AtomicFile.h"
#include "shell/Error.h"
#include "shell/LzariEncoder.h"
#include "shell/NameCompare.h"

namespace {

constexpr size_t kMaxNameLength = 255;
// Equals 2147483647, so every size, offset and count fits the unsigned 32-bit casts in Build with
// room to spare.
constexpr size_t kMaxSize = std::numeric_limits<int32_t>::max();

// Writes the low byte first; 0x01020304 becomes 04 03 02 01.
void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

bool IsStoredRaw(std::string_view name) {
    // Only the last three bytes are compared, so "x.JPG" and also "xjpg" are raw. Names shorter
    // than 3 bytes are always packed.
    return name.size() >= 3 && EqualsIgnoringAsciiCase(name.substr(name.size() - 3), "jpg");
}

void wArchiveWriter::CheckName(const std::string& name) {
    if (name.size() > kMaxNameLength)
        Error("archive name longer than 255 bytes: " + name);
    // The directory ends each name with a 0 byte, so an inner 0 would cut the name short for a
    // reader.
    if (name.find('\0') != std::string::npos) Error("archive name holds a 0 byte: " + name);
}

void wArchiveWriter::Add(const std::string& name, const std::vector<uint8_t>& contents) {
    CheckName(name);
    // The limit applies to the unpacked input; the packed result is covered by Build's total
    // check.
    if (contents.size() > kMaxSize)
        Error(name + ": file too large for the archive (2 GB or more)");
    if (IsStoredRaw(name)) {
        entries_.push_back({name, contents});
    } else {
        entries_.push_back({name, LzariPack(contents.data(), contents.size())});
    }
}

// Takes no size check here; Build's total check still bounds the archive.
void wArchiveWriter::AddStored(const std::string& name, std::vector<uint8_t> stored) {
    CheckName(name);
    entries_.push_back({name, std::move(stored)});
}

std::vector<uint8_t> wArchiveWriter::Build() const {
    size_t dataSize = 0;
    size_t directorySize = 0;
    for (const Entry& e : entries_) {
        dataSize += e.stored.size();
        // Offset, name and terminator; "a.jpg" takes 4 + 5 + 1 = 10 bytes.
        directorySize += 4 + e.name.size() + 1;
    }
    // The sum is checked in size_t before anything is allocated. The +4 is the trailing count.
    if (dataSize + directorySize + 4 > kMaxSize) Error("archive too large (2 GB or more)");
    std::vector<uint8_t> out;
    out.reserve(directorySize + dataSize + 4);
    // Offsets count from the start of the data area, not of the file. Entries of 10 and 20 bytes
    // get offsets 0 and 10.
    uint32_t offset = 0;
    for (const Entry& e : entries_) {
        PutLe32(out, offset);
        out.insert(out.end(), e.name.begin(), e.name.end());
        out.push_back(0);
        offset += static_cast<uint32_t>(e.stored.size());
    }
    for (const Entry& e : entries_) out.insert(out.end(), e.stored.begin(), e.stored.end());
    // The count sits at the very end, in the file's last four bytes.
    PutLe32(out, static_cast<uint32_t>(entries_.size()));
    return out;
}

void wArchiveWriter::Save(const std::string& path) const {
    // With no entries the archive is 4 bytes holding a count of 0.
    const std::vector<uint8_t> bytes = Build();
    std::string why;
    if (!WriteFileAtomically(path, bytes.data(), bytes.size(), why)) Error(why + ": cannot write the archive file");
}
