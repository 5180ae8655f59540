/*
 * Reads skin keys: a missing required text key is a fatal error, and a number key is held within
 * ±1000000 before it is truncated to an int.
 */
#include "editor/SkinKeys.h"

#include <string>

#include "shell/Error.h"

namespace {
constexpr float kLimit = 1000000.0f;
}  // namespace

const char* SkinText(const wIniFile& ini, const char* key) {
    const char* value = ini.GetString(key);
    if (!value) Error(ini.GetFileName() + ": the key " + key + " is missing");
    return value;
}

int SkinInt(const wIniFile& ini, const char* key) {
    const float v = ini.GetNumber(key);
    // NaN fails both comparisons and reads -1000000; 2.5e9 reads 1000000, while -3.7 passes both
    // and truncates to -3.
    if (!(v > -kLimit)) return -static_cast<int>(kLimit);  // NaN included
    if (!(v < kLimit)) return static_cast<int>(kLimit);
    return static_cast<int>(v);
}
