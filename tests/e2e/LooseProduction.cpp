/*
 * Builds a production of loose files in a fresh build-tree folder and hands out player options for
 * it. Make copies the generated assets into data/, writes the script through Edit, makes the
 * module with qmmod and packs the empty folder into empty.dat, then writes the configuration
 * naming them. Every file Edit writes gets its own modification time counted up from base_, and
 * Options points a headless run at the folder.
 */
#include "LooseProduction.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "GeneratedAssets.h"
#include "RunCommand.h"

namespace fs = std::filesystem;

namespace {
const std::string kBin = QM_BINARY_DIR;

void Must(const std::string& command) {
    if (RunCommand(command) != 0) throw std::runtime_error("failed: " + command);
}
}  // namespace

LooseProduction::LooseProduction(const std::string& name)
    : dir_(fs::path(QM_BINARY_DIR) / "e2e" / name), base_(fs::file_time_type::clock::now() - std::chrono::hours(2)) {
    fs::remove_all(dir_);
    // The empty folder is what Make packs into empty.dat, so the archive holds nothing and every
    // asset comes from data/.
    fs::create_directories(dir_ / "empty");
}

void LooseProduction::Make(const std::string& script, const ModuleShape& m) {
    // An empty path means asset generation failed, and the copy below would have nothing to read.
    if (GeneratedAssetsDir().empty()) throw std::runtime_error("qmassets failed");
    fs::copy(GeneratedAssetsDir(), dir_ / "data", fs::copy_options::recursive);
    Edit("data/script.txt", script);
    Must(kBin + "/qmmod " + Quote((dir_ / "music.mod").string()) + " --orders " + std::to_string(m.orders) +
         " --speed " + std::to_string(m.speed) + " --tempo " + std::to_string(m.tempo) + " > /dev/null");
    Must(kBin + "/qmpack create " + Quote((dir_ / "empty.dat").string()) + " " + Quote((dir_ / "empty").string()) +
         " > /dev/null");
    Edit("quillmarsh.ini",
         "[Debug]\n0\n[DataPath]\ndata\\\n[Resolution]\n640\n[DataFile]\nempty.dat\n"
         "[Script]\n|script.txt\n[Zik]\nmusic.mod\n[GrabName]\nshot\n");
}

void LooseProduction::Edit(const std::string& relative, const std::string& text) {
    const fs::path p = dir_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    // Pre-increment gives the first edit base_ + 2 s and the second base_ + 4 s, always 2 s after
    // the one before.
    fs::last_write_time(p, base_ + std::chrono::seconds(2 * ++edits_));
}

std::string LooseProduction::ReadFile(const std::string& relative) const {
    std::ifstream f(dir_ / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

wPlayerOptions LooseProduction::Options() const {
    wPlayerOptions o;
    o.headless = true;
    o.productionDir = dir_.string();
    return o;
}
