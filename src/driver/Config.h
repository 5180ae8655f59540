#pragma once
// The start-up configuration "quillmarsh.ini" and what start-up takes from it.

#include "shell/IniFile.h"

struct wConfig {
    wIniFile ini;
    bool fullSize = false;  // [Resolution] exactly 640: the 640 x 480 screen, else 512 x 384

    // The text of a key the program cannot run without; a missing key is a fatal error
    // naming the configuration file and the key.
    const char* Required(const char* key) const;
};

wConfig& Config();
