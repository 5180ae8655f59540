// qmmod: writes a short test module for the player's end-to-end runs.
//   qmmod OUT.mod [--orders N] [--speed S] [--tempo T]
// Defaults: 4 orders, speed 6, tempo 125 (50 ticks per second, 8.4 rows per second).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "modwriter/ModWriter.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: qmmod OUT.mod [--orders N] [--speed S] [--tempo T]\n");
    return 2;
}

bool ParseInt(const char* text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < -100000 || v > 100000) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    int orders = 4, speed = 6, tempo = 125;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        int* target = nullptr;
        if (std::strcmp(a, "--orders") == 0) target = &orders;
        else if (std::strcmp(a, "--speed") == 0) target = &speed;
        else if (std::strcmp(a, "--tempo") == 0) target = &tempo;
        if (target) {
            if (i + 1 >= argc || !ParseInt(argv[++i], *target)) return Usage();
        } else if (a[0] == '-' || !out.empty()) {
            return Usage();
        } else {
            out = a;
        }
    }
    if (out.empty()) return Usage();
    modwriter::SaveModule(modwriter::MakeTestModule(orders, speed, tempo), out);
    return 0;
}
