/*
 * Checks RandomNext against the rule seed = seed * 214013 + 2531011, wrapping at 32 bits, with
 * bits 16 to 30 as the result. The check starts from seed 1 and confirms that RandomSeed reports
 * the advanced seed.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "shell/Random.h"

namespace {

// The sequence written out from the generator's rule, seed 1 first: 41, 18467, 6334, ...
TEST(Random, FollowsTheLinearCongruentialRule) {
    RandomSetSeed(1);
    EXPECT_EQ(RandomNext(), 41);
    EXPECT_EQ(RandomNext(), 18467);
    EXPECT_EQ(RandomNext(), 6334);
    uint32_t seed = RandomSeed();
    for (int i = 0; i < 10000; ++i) {
        // Unsigned 32-bit arithmetic wraps modulo 2^32, which matches the generator's state.
        seed = seed * 214013u + 2531011u;
        const int r = RandomNext();
        ASSERT_EQ(r, static_cast<int>((seed >> 16) & 32767u));
        ASSERT_GE(r, 0);
        ASSERT_LE(r, kRandomMax);
    }
    EXPECT_EQ(RandomSeed(), seed);
}

}  // namespace
