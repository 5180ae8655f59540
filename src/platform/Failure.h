#pragma once
// Faults the platform layer meets in the middle of a run, where no caller is waiting for an
// answer (a sound file that cannot be written while the music renders). The shell installs
// its fatal-error reporter here; without one the message goes to standard error and the
// process ends with exit code 255.

#include <string>

namespace platform {

using FailureHandler = void (*)(const std::string& text);

// Returns the previous handler. The handler must not return.
FailureHandler SetFailureHandler(FailureHandler handler);

[[noreturn]] void Fail(const std::string& text);

}  // namespace platform
