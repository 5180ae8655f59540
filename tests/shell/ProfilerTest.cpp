/*
 * Checks that wProfiler keeps only the first kMaxMarks marks, in order, that its total equals the
 * sum of their ticks, and that Reset clears both and allows marking again.
 */
#include <gtest/gtest.h>

#include "shell/Profiler.h"

namespace {

TEST(Profiler, MarksSumToTotalAndTableStopsAt200) {
    wProfiler p;
    EXPECT_EQ(p.GetMarkCount(), 0);
    for (uint32_t i = 0; i < 250; ++i) p.Mark(i);
    ASSERT_EQ(p.GetMarkCount(), wProfiler::kMaxMarks);
    uint64_t sum = 0;
    for (int i = 0; i < p.GetMarkCount(); ++i) {
        EXPECT_EQ(p.GetMark(i).label, static_cast<uint32_t>(i));
        sum += p.GetMark(i).ticks;
    }
    EXPECT_EQ(p.GetTotal(), sum);
    p.Reset();
    EXPECT_EQ(p.GetMarkCount(), 0);
    EXPECT_EQ(p.GetTotal(), 0u);
    p.Mark(7);
    EXPECT_EQ(p.GetMarkCount(), 1);
}

}  // namespace
