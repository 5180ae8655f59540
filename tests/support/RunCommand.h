#pragma once
// Running the built programs from tests through the shell.

#include <string>

struct RunResult {
    int exitCode;        // -1 when the command did not end normally
    std::string output;  // what it wrote on standard output
};

// Single quotes for the shell, with embedded quotes escaped.
std::string Quote(const std::string& s);

// Runs command with sh -c and collects its standard output.
RunResult RunShell(const std::string& command);

// Runs command; returns its exit code (-1 when it did not end normally).
int RunCommand(const std::string& command);
