/*
 * Runs shell commands for the tests. Quote wraps text in single quotes, RunShell collects a
 * command's standard output through popen until end of file, and RunCommand uses system. Both turn
 * the wait status into an exit code, or -1 when the child did not exit normally.
 */
#include "RunCommand.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

namespace {
// -1 covers a failed wait as well as a child ended by a signal.
int ExitCode(int status) { return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
}  // namespace

std::string Quote(const std::string& s) {
    std::string q = "'";
    // Each embedded quote closes the quoting, adds an escaped quote and reopens it, so it's
    // becomes 'it'\''s'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

RunResult RunShell(const std::string& command) {
    std::FILE* p = ::popen(command.c_str(), "r");
    if (!p) return {-1, ""};
    std::string out;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, p)) > 0) out.append(chunk, n);
    return {ExitCode(::pclose(p)), out};
}

int RunCommand(const std::string& command) { return ExitCode(std::system(command.c_str())); }
