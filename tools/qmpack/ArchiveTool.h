#pragma once
// The work of the archive tool (qmpack): packing folders, listing and extracting an
// archive. Every failure is a fatal error naming the file and the fault.

#include <ostream>
#include <string>
#include <vector>

// Packs every regular file below each folder of dirs under prefix + its path relative to
// that folder, with backslashes. Entries are sorted by name; two files whose names differ
// at most in letter case are refused, for the archive's lookup could not tell them apart.
// Returns the number of entries.
int ArchiveCreate(const std::string& archive, const std::string& prefix,
                  const std::vector<std::string>& dirs);

// One line per entry: name, stored size, unpacked size, "packed" or "raw".
void ArchiveList(const std::string& archive, std::ostream& out);

// Writes every entry, unpacked, below outdir under its name with slashes. The names are
// all checked first: one that is absolute or climbs out of outdir is refused and nothing
// is written. A later entry with the name of an earlier one is skipped (the loaders only
// ever see the first). Returns the number of files written.
int ArchiveExtract(const std::string& archive, const std::string& outdir);

// True when an entry name turned into a path stays below the folder it is extracted to:
// not empty, not absolute (no leading separator, no drive letter), no ".." component, and
// naming a file rather than a folder.
bool IsSafeExtractName(const std::string& name);
