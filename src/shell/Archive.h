#pragma once
// The data archive: one file holding every file of a production, opened once at start-up.
//
// Layout (all integers 32-bit little-endian, signed):
//   directory   count entries, each: offset (4 bytes, counted from the end of the
//               directory), then the name up to and including its 0 byte (at most 255
//               bytes before the 0); no padding
//   data area   the entries' data at their offsets
//   count       the last 4 bytes of the file
// A packed entry is its 4-byte unpacked size followed by an LZARI stream; JPEG pictures
// are stored raw. The directory carries no lengths: an entry's stored bytes run from its
// offset to the next larger offset of the directory, or to the end of the data area.
//
// The directory read here is process-wide state; before OpenArchive it is empty and every
// load falls back to the disk.

#include <cstdint>
#include <string>
#include <vector>

struct wArchiveEntry {
    std::string name;    // full name as the loaders expand it, backslash separators
    int32_t offset;      // from the start of the data area
    int64_t position;    // absolute position of the entry's data in the archive file
    int64_t storedSize;  // bytes up to the next entry's data or the end of the data area
};

// Reads the directory of the named archive (name used as given; on the disk it goes
// through ResolveDiskPath). A missing archive clears the state and raises "Cannot find
// datafile"; a damaged directory is a fatal error naming the archive and the fault.
void OpenArchive(const char* name);

// Forgets the directory: every load reads from the disk again.
void CloseArchive();

// Name of the open archive as given to OpenArchive ("" when none).
const std::string& ArchiveFileName();
int ArchiveCount();
// Position of the data area in the archive file.
int64_t ArchiveDataStart();
const std::vector<wArchiveEntry>& ArchiveEntries();

// First entry whose name equals fullname ignoring the case of ASCII letters, or null.
const wArchiveEntry* FindArchiveEntry(const char* fullname);

// Reads the stored bytes of an entry as they stand in the archive. Returns false when the
// archive file cannot be opened any more (the caller then reads from the disk); an archive
// shorter than its directory says is a fatal error.
bool ReadArchiveEntryBytes(const wArchiveEntry& entry, std::vector<unsigned char>& out);

// Reads a packed entry: its 4-byte size, then the LZARI stream unpacked into out.
// Returns false when the archive file cannot be opened any more. A damaged entry (too
// short for its size, a size its stored bytes could not produce, a stream that ends
// early) is a fatal error naming the entry and the fault.
bool ReadPackedArchiveEntry(const wArchiveEntry& entry, std::vector<unsigned char>& out);
