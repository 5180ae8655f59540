/*
 * Keeps the current script name and line in file-scope state; SetScriptLocation and
 * ClearScriptLocation change it, and both ScriptError forms prefix their text with it.
 */
#include "script/ScriptLocation.h"

namespace {
std::string g_name;
int g_line = 0;
}  // namespace

std::string ScriptLocationPrefix() {
    // A line of zero or less means no location, so the prefix is empty.
    if (g_line <= 0) return std::string();
    return g_name + "(" + std::to_string(g_line) + "): ";
}

void SetScriptLocation(const char* scriptName, int line) {
    g_name = scriptName ? scriptName : "";
    g_line = line;
}

void ClearScriptLocation() {
    g_name.clear();
    g_line = 0;
}

void ScriptError(const std::string& text) { Error(ScriptLocationPrefix() + text); }

void ScriptError(const std::string& text, const char* caption) {
    Error(ScriptLocationPrefix() + text, std::string(caption));
}
