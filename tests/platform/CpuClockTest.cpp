#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/Clock.h"
#include "platform/CpuProbe.h"

using namespace platform;

TEST(CpuProbe, ReportsIdentificationAndMmx) {
    const CpuIdentity id = ProbeCpu();
#if defined(__i386__) || defined(__x86_64__)
    // Every x86-64 processor has the identification instruction and MMX.
    EXPECT_TRUE(id.hasIdentification);
    EXPECT_GE(id.highestFunction, 1u);
    EXPECT_TRUE(id.mmx);
#else
    EXPECT_FALSE(id.hasIdentification);
    EXPECT_FALSE(id.mmx);
#endif
}

TEST(Clock, CounterIsMonotonicAndItsStepsFitASigned32BitDifference) {
    const std::uint64_t a = CounterNow();
    const std::uint64_t b = CounterNow();
    EXPECT_LE(a, b);
    // A step taken as the signed difference of the low 32 bits, as the timer takes it, stays
    // positive for half an hour at this frequency.
    const std::uint64_t halfHour = 30ull * 60ull * kCounterFrequency;
    EXPECT_GT(static_cast<std::int32_t>(static_cast<std::uint32_t>(a + halfHour) - static_cast<std::uint32_t>(a)), 0);
    EXPECT_LE(kCounterFrequency, 10000000);
    const std::uint64_t t1 = TimeStampCounter();
    const std::uint64_t t2 = TimeStampCounter();
    EXPECT_LE(t1, t2);
}

// The counter runs at its stated frequency: across a sleep of 20 ms it advances by at
// least 20 ms worth of counts, and by no more than the monotonic clock saw around it (plus
// one count for the rounding of the two readings). However late the sleep returns, both
// bounds hold.
TEST(Clock, CounterCountsAtItsFrequency) {
    using std::chrono::steady_clock;
    const auto before = steady_clock::now();
    const std::uint64_t c0 = CounterNow();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::uint64_t c1 = CounterNow();
    const auto after = steady_clock::now();
    const double spanSeconds = std::chrono::duration<double>(after - before).count();
    ASSERT_GE(c1, c0);
    EXPECT_GE(c1 - c0, static_cast<std::uint64_t>(kCounterFrequency / 50));  // 20 ms
    EXPECT_LE(static_cast<double>(c1 - c0), spanSeconds * static_cast<double>(kCounterFrequency) + 1.0);
}

// The processor time of the process grows while it computes: spin (up to 10 s of wall
// time, far more than a clock tick of processor time) until it has.
TEST(Clock, ProcessClockGrowsWhileTheProcessComputes) {
    const int start = ProcessClockMs();
    EXPECT_GE(start, 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    volatile std::uint64_t sink = 0;
    int now = start;
    while (now <= start && std::chrono::steady_clock::now() < until) {
        for (int i = 0; i < 100000; ++i) sink = sink + static_cast<std::uint64_t>(i);
        now = ProcessClockMs();
    }
    EXPECT_GT(now, start);
}
