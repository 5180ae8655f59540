#include "shell/Profiler.h"

#include <chrono>

// Ticks of 100 ns: fine enough for sections of a frame, and the 32-bit difference between
// two marks stays meaningful for over seven minutes.
constexpr uint64_t kTicksPerSecond = 10000000;

uint32_t wProfiler::ReadCounter() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    return static_cast<uint32_t>(static_cast<uint64_t>(ns) / (1000000000 / kTicksPerSecond));
}

uint64_t wProfiler::Frequency() { return kTicksPerSecond; }

void wProfiler::Reset() {
    count_ = 0;
    last_ = ReadCounter();
}

void wProfiler::Mark(uint32_t label) {
    const uint32_t now = ReadCounter();
    // Unsigned subtraction: a wrap of the 32-bit counter between two marks still gives
    // the elapsed ticks.
    const uint32_t elapsed = now - last_;
    last_ = now;
    if (count_ >= kMaxMarks) return;
    marks_[count_++] = {label, elapsed};
}

uint64_t wProfiler::GetTotal() const {
    uint64_t total = 0;
    for (int i = 0; i < count_; ++i) total += marks_[i].ticks;
    return total;
}
