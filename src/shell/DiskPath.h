#pragma once
// Turning a system file name (backslash separators) into a path on the host disk.

#include <string>

// Backslashes become slashes. When that path does not exist, each component is looked up
// in its directory without regard to the case of ASCII letters (productions are authored
// on systems whose file names ignore case); the first directory entry that matches wins.
// When some component cannot be found, the slash form is returned unchanged.
std::string ResolveDiskPath(const std::string& name);
