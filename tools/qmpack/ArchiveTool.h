#pragma once
// The work of the archive tool (qmpack): packing folders, listing and extracting an
// archive. Every failure is a fatal error naming the file and the fault.

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

// Packs every regular file below each folder of dirs under prefix + its path relative to
// that folder, with backslashes. Entries are sorted by name; two files whose names differ
// at most in letter case are refused, for the archive's lookup could not tell them apart.
// Returns the number of entries.
int ArchiveCreate(const std::string& archive, const std::string& prefix,
                  const std::vector<std::string>& dirs);

// Lines beginning with '#' saying what the columns are, then one line per entry: name,
// stored size (up to the next entry), file size (a packed entry's unpacked size; a raw
// JPEG's length up to its end marker), "packed" or "raw".
void ArchiveList(const std::string& archive, std::ostream& out);

// Writes every entry, unpacked (a raw JPEG up to its end marker), below outdir under its name with slashes. The names are
// all checked first: one that is absolute or climbs out of outdir is refused and nothing
// is written. A later entry with the name of an earlier one is skipped (the loaders only
// ever see the first). Returns the number of files written.
int ArchiveExtract(const std::string& archive, const std::string& outdir);

// True when an entry name turned into a path stays below the folder it is extracted to:
// not empty, not absolute (no leading separator, no drive letter), no ".." component, and
// naming a file rather than a folder.
bool IsSafeExtractName(const std::string& name);

// The length of the JPEG at the start of bytes, through its end-of-image marker, read from
// its segment structure; 0 when the bytes are not a complete JPEG.
size_t JpegLength(const std::vector<unsigned char>& bytes);
