// The saturating truncation every float-to-fixed conversion of the engine goes through:
// toward zero inside the int range, the nearest end outside it, 0 for not-a-number. The
// cases sit on and around the ends of the range, where the processor's conversion gives
// its out-of-range answer (INT_MIN) for values it cannot represent and for -2^31 itself.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine3d/FixedPoint.h"

namespace {

struct DoubleCase {
    double in;
    int32_t out;
};

TEST(FixedPoint, SatTruncOfDoubles) {
    const double inf = std::numeric_limits<double>::infinity();
    const DoubleCase cases[] = {
        {0.0, 0},
        {-0.0, 0},
        {1.9, 1},
        {-1.9, -1},
        {65536.5, 65536},
        {2147483646.99, 2147483646},
        {2147483647.0, INT_MAX},
        {2147483647.9, INT_MAX},
        {2147483648.0, INT_MAX},
        {1e300, INT_MAX},
        {inf, INT_MAX},
        {-2147483647.5, -2147483647},
        {-2147483648.0, INT_MIN},
        {-2147483648.9, INT_MIN},
        {-2147483649.0, INT_MIN},
        {-1e300, INT_MIN},
        {-inf, INT_MIN},
        {std::nan(""), 0},
        {-std::nan(""), 0},
    };
    for (const DoubleCase& c : cases) EXPECT_EQ(fixed::SatTrunc(c.in), c.out) << c.in;
}

struct FloatCase {
    float in;
    int32_t out;
};

TEST(FixedPoint, SatTruncOfFloats) {
    const float inf = std::numeric_limits<float>::infinity();
    const FloatCase cases[] = {
        {0.75f, 0},
        {-0.75f, 0},
        {-3.5f, -3},
        {2147483520.0f, 2147483520},  // the largest float below 2^31
        {2147483648.0f, INT_MAX},
        {3e38f, INT_MAX},
        {inf, INT_MAX},
        {-2147483520.0f, -2147483520},
        {-2147483648.0f, INT_MIN},
        {-2147483904.0f, INT_MIN},  // the next float below -2^31
        {-inf, INT_MIN},
        {std::nanf(""), 0},
    };
    for (const FloatCase& c : cases) EXPECT_EQ(fixed::SatTrunc(c.in), c.out) << c.in;
}

TEST(FixedPoint, RowBelowIsTheFirstWholeRowStrictlyBelow) {
    EXPECT_EQ(fixed::RowBelow(0), 1);
    EXPECT_EQ(fixed::RowBelow(0xFFFF), 1);
    EXPECT_EQ(fixed::RowBelow(0x10000), 2);
    EXPECT_EQ(fixed::RowBelow(-1), 0);
    EXPECT_EQ(fixed::RowBelow(-0x10000), 0);
    EXPECT_EQ(fixed::RowBelow(-0x10001), -1);
}

}  // namespace
