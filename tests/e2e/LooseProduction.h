#pragma once
// A production as an author works on it: loose files under data/ (the script, the pictures
// and the font of the asset generator, whatever a test writes), an archive with nothing in
// it, a module from qmmod and the configuration file, in a fresh folder of the build tree.
// The player reads it with --production, in-process (RunPlayer, with a frame observer) or
// as a program.

#include <chrono>
#include <filesystem>
#include <string>

#include "Production.h"
#include "driver/Options.h"

class LooseProduction {
public:
    explicit LooseProduction(const std::string& name);
    // Writes everything; the script is data/script.txt ("|script.txt").
    void Make(const std::string& script, const ModuleShape& module = {});
    // Writes a file of the production (relative to its folder) with a modification time of
    // its own, seconds apart from every earlier write: a change the watch cannot miss
    // whatever the file system's clock.
    void Edit(const std::string& relative, const std::string& text);

    const std::filesystem::path& Dir() const { return dir_; }
    std::string ReadFile(const std::string& relative) const;
    // Headless options that play this production.
    wPlayerOptions Options() const;

private:
    std::filesystem::path dir_;
    std::filesystem::file_time_type base_;
    int edits_ = 0;
};
