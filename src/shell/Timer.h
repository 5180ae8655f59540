#pragma once
#include <cstdint>

// Elapsed seconds from the high-resolution counter. Each reading adds the step since the
// previous one, taken as the signed difference of the low 32 bits of the two counter
// values; at the counter's 1 MHz a step stays meaningful up to about 35 minutes.
class wTimer {
public:
    wTimer() { Reset(); }
    void Reset();
    float Elapsed();

    // The same with the counter value given, for tests.
    void ResetAt(std::uint64_t counter);
    float ElapsedAt(std::uint64_t counter);

private:
    float elapsed_ = 0.0f;
    std::uint64_t last_ = 0;
    int startClock_ = 0;  // process clock at the reset in ms; kept, not used for timing
};
