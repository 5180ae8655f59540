/*
 * Passes the platform counter to ResetAt and ElapsedAt, which hold all the arithmetic.
 */
#include "shell/Timer.h"

#include "platform/Clock.h"
#include "shell/CpuInfo.h"

void wTimer::Reset() {
    ResetAt(platform::CounterNow());
    startClock_ = platform::ProcessClockMs();
}

float wTimer::Elapsed() { return ElapsedAt(platform::CounterNow()); }

void wTimer::ResetAt(std::uint64_t counter) {
    elapsed_ = 0.0f;
    last_ = counter;
}

float wTimer::ElapsedAt(std::uint64_t counter) {
    // Subtracting in 32 bits and then reading the result as signed turns, say, 0x00000005 after
    // 0xFFFFFFFB into a step of 10.
    const auto step = static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) -
                                                static_cast<std::uint32_t>(last_));
    last_ = counter;
    elapsed_ += static_cast<float>(step) / CpuInfo().counterFrequency;
    return elapsed_;
}
