#pragma once
// Where the script loader stands, so that fatal errors raised while a script line is being
// read name the script and the line: "demo.txt(12): egale". Outside loading there is no
// location and the prefix is empty.

#include <string>

#include "shell/Error.h"

// "name(line): " while a script line is being read, else "".
std::string ScriptLocationPrefix();

// Sets / clears the location; the loader calls these around every line.
void SetScriptLocation(const char* scriptName, int line);
void ClearScriptLocation();

// A fatal error whose text is prefixed with the current script location.
[[noreturn]] void ScriptError(const std::string& text);
[[noreturn]] void ScriptError(const std::string& text, const char* caption);
