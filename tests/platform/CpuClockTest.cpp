#include <gtest/gtest.h>

#include <cstdint>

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
    EXPECT_GE(ProcessClockMs(), 0);
}
