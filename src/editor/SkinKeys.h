#pragma once
// Reading the editor's skin files (the skin configuration, the button list, the button
// files), which are configuration files of key lines and value lines.

#include "shell/IniFile.h"

// The text of a key the skin cannot do without; a missing key is a fatal error naming the
// file and the key.
const char* SkinText(const wIniFile& ini, const char* key);

// The number of a key truncated to a whole number (a missing key reads 0). Values beyond
// +-1000000, infinities and NaN are held to that range first, so a damaged file cannot
// make a conversion overflow.
int SkinInt(const wIniFile& ini, const char* key);
