/*
 * Builds a packed production in a fresh folder and runs the player there. Make must come before
 * Run. It generates pictures into data/, writes the script, makes the module, packs data/ into
 * demo.dat and writes the configuration naming them, and any tool that fails throws through Must.
 * Run starts the player from the folder, keeps both outputs in files and returns the exit code.
 */
#include "Production.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {
const std::string kBin = QM_BINARY_DIR;

void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

void Must(const std::string& command) {
    if (RunCommand(command) != 0) throw std::runtime_error("failed: " + command);
}
}  // namespace

// A name reused from an earlier run is wiped first, so no file of that run survives.
Production::Production(const std::string& name) : dir_(fs::path(QM_BINARY_DIR) / "e2e" / name) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
}

void Production::Make(const std::string& script, const ModuleShape& m) {
    const fs::path data = dir_ / "data";
    Must(kBin + "/qmassets '" + data.string() + "' > /dev/null");
    Write(data / "script.txt", script);
    Must(kBin + "/qmmod '" + (dir_ / "music.mod").string() + "' --orders " +
         std::to_string(m.orders) + " --speed " + std::to_string(m.speed) + " --tempo " +
         std::to_string(m.tempo) + " > /dev/null");
    Must(kBin + "/qmpack create '" + (dir_ / "demo.dat").string() + "' --prefix 'data\\' '" +
         data.string() + "' > /dev/null");
    Write(dir_ / "quillmarsh.ini",
          "[Debug]\n0\n[DataPath]\ndata\\\n[Resolution]\n640\n[DataFile]\ndemo.dat\n"
          "[Script]\n|script.txt\n[Zik]\nmusic.mod\n[GrabName]\nshot\n");
}

int Production::Run(const std::string& args, std::string* out, const std::string& launcher) const {
    // launcher is pasted straight before the program path, so a non-empty one must end in a blank.
    const int code = RunCommand("cd '" + dir_.string() + "' && " + launcher + kBin + "/quillmarsh " + args +
                                " > stdout.txt 2> stderr.txt");
    if (out) *out = ReadFile("stdout.txt");
    return code;
}

std::string Production::ReadFile(const std::string& relative) const {
    std::ifstream f(dir_ / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}
