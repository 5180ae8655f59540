#pragma once
// A small production made by a test: pictures from qmassets, a script, a module from qmmod,
// packed with qmpack, and the configuration file, in a fresh folder.

#include <filesystem>
#include <string>

#include "RunCommand.h"

struct ModuleShape {
    int orders = 4;
    int speed = 6;
    int tempo = 125;
};

class Production {
public:
    explicit Production(const std::string& name);
    // Writes everything; the script text is stored as "|script.txt".
    void Make(const std::string& script, const ModuleShape& module = {});
    // Runs the player in the production's folder; returns its exit code. The standard output
    // goes to *out when given; both outputs are kept in stdout.txt and stderr.txt. launcher
    // comes before the program on the command line (variables, a wrapper, ending in a blank).
    int Run(const std::string& args, std::string* out = nullptr, const std::string& launcher = "") const;

    const std::filesystem::path& Dir() const { return dir_; }
    std::string ReadFile(const std::string& relative) const;

private:
    std::filesystem::path dir_;
};
