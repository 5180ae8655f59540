#pragma once
// The high-resolution counter and a time-stamp counter, from the operating system's
// monotonic clock.
//
// The counter runs at 1 MHz: the timer takes the difference of the low 32 bits of two
// readings as a signed number, which stays meaningful for steps up to 2^31 counts, about
// 35 minutes (a nanosecond counter would turn negative after 2 seconds).

#include <cstdint>

namespace platform {

inline constexpr std::int64_t kCounterFrequency = 1000000;

// Counts of kCounterFrequency since an arbitrary start; never decreases.
std::uint64_t CounterNow();
// Processor time of the process in milliseconds (the C library clock).
int ProcessClockMs();
// A fast, monotonic count for the profiler: the processor's time-stamp counter where there
// is one, nanoseconds of the monotonic clock otherwise. Its rate is not fixed.
std::uint64_t TimeStampCounter();

}  // namespace platform
