#pragma once
// While one lives, what anything writes to the process's standard error (descriptor 2)
// goes nowhere. Libraries that print their own diagnostics while probing devices are kept
// off the terminal this way: alsa-lib writes eight lines when there is no sound card, and
// standard error is for the program's own messages.

namespace platform {

class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;  // the descriptor standard error had, restored at the end
};

}  // namespace platform
