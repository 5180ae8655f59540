/*
 * Keeps one process-wide handler. Fail calls it first, then prints to standard error and exits
 * with 255.
 */
#include "platform/Failure.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {
FailureHandler gHandler = nullptr;
}

FailureHandler SetFailureHandler(FailureHandler handler) {
    const FailureHandler previous = gHandler;
    gHandler = handler;
    return previous;
}

void Fail(const std::string& text) {
    if (gHandler) gHandler(text);
    std::fprintf(stderr, "quillmarsh: %s\n", text.c_str());
    std::exit(255);
}

}  // namespace platform
