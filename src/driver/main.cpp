/*
 * Parses the command line and runs the player. The result is 0 when the options ask only to exit,
 * 2 with the message on standard error for a usage error, and otherwise RunPlayer's exit code.
 */
#include <cstdio>
#include <string>

#include "driver/Options.h"
#include "driver/Player.h"

int main(int argc, char** argv) {
    wPlayerOptions options;
    std::string message;
    switch (ParsePlayerOptions(argc, argv, options, message)) {
        case wOptionsResult::Exit:
            return 0;
        case wOptionsResult::Usage:
            std::fputs(message.c_str(), stderr);
            return 2;
        case wOptionsResult::Run:
            break;
    }
    return RunPlayer(options);
}
