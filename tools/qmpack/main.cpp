// qmpack: builds, lists and extracts the data archives of a production.
//
//   qmpack create ARCHIVE [--prefix PREFIX] DIR...
//   qmpack list ARCHIVE
//   qmpack extract ARCHIVE OUTDIR
//
// Exit code 0 on success, 2 on a usage error; a failure while working is a fatal error
// (message on standard error, non-zero exit code).

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "qmpack/ArchiveTool.h"

namespace {

constexpr int kUsageError = 2;

int Usage(const char* problem) {
    std::fprintf(stderr,
                 "qmpack: %s\n"
                 "usage: qmpack create ARCHIVE [--prefix PREFIX] DIR...\n"
                 "       qmpack list ARCHIVE\n"
                 "       qmpack extract ARCHIVE OUTDIR\n",
                 problem);
    return kUsageError;
}

int Create(const std::vector<std::string>& args) {
    if (args.empty()) return Usage("create: missing ARCHIVE");
    std::string prefix;
    std::vector<std::string> dirs;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--prefix") {
            if (i + 1 >= args.size()) return Usage("create: --prefix needs a value");
            prefix = args[++i];
        } else if (args[i].rfind("--", 0) == 0) {
            return Usage(("create: unknown option " + args[i]).c_str());
        } else {
            dirs.push_back(args[i]);
        }
    }
    if (dirs.empty()) return Usage("create: no DIR to pack");
    const int n = ArchiveCreate(args[0], prefix, dirs);
    std::printf("%s: %d entries\n", args[0].c_str(), n);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage("missing command");
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "create") return Create(args);
    if (command == "list") {
        if (args.size() != 1) return Usage("list needs exactly ARCHIVE");
        ArchiveList(args[0], std::cout);
        return 0;
    }
    if (command == "extract") {
        if (args.size() != 2) return Usage("extract needs ARCHIVE and OUTDIR");
        ArchiveExtract(args[0], args[1]);
        return 0;
    }
    return Usage(("unknown command " + command).c_str());
}
