/*
 * Gives the single configuration record and turns a missing required key into a fatal error.
 */
#include "driver/Config.h"

#include <string>

#include "shell/Error.h"

wConfig& Config() {
    static wConfig config;
    return config;
}

const char* wConfig::Required(const char* key) const {
    const char* value = ini.GetString(key);
    if (!value) Error(ini.GetFileName() + ": the key " + key + " is missing");
    return value;
}
