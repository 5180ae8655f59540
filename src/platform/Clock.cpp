/*
 * Reads the monotonic clock in microseconds for the counter and the C library clock for processor
 * milliseconds. The time-stamp count comes from the x86 instruction, or otherwise from monotonic
 * nanoseconds.
 */
#include "platform/Clock.h"

#include <chrono>
#include <ctime>

#if defined(__i386__) || defined(__x86_64__)
#include <x86intrin.h>
#endif

namespace platform {

std::uint64_t CounterNow() {
    const auto t = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(t).count());
}

int ProcessClockMs() {
    // The clock value is widened to long long before multiplying by 1000, so the product does not
    // overflow.
    return static_cast<int>(static_cast<long long>(std::clock()) * 1000 / CLOCKS_PER_SEC);
}

std::uint64_t TimeStampCounter() {
#if defined(__i386__) || defined(__x86_64__)
    return __rdtsc();
#else
    const auto t = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(t).count());
#endif
}

}  // namespace platform
