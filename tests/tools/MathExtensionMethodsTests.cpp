/*
 * Pins down the arithmetic helpers where a plausible rewrite would differ: a difference equal to
 * the tolerance, crossed bounds, the sign of zero and floats that do not fit an int. The expected
 * values are exact, so a change in the order of comparisons shows up here.
 */
#include "tools/MathExtensionMethods.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace fl {
namespace {

TEST(MathExtensionMethodsTest, EqualToUsesStrictTolerance) {
    EXPECT_TRUE(EqualTo(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(EqualTo(1.0f, 1.00001f));
    EXPECT_TRUE(EqualTo(1.0f, 1.4f, 0.5f));
    // The difference is exactly 0.5, the same as the tolerance, and that no longer counts as
    // equal.
    EXPECT_FALSE(EqualTo(1.0f, 1.5f, 0.5f));
}

TEST(MathExtensionMethodsTest, Abs) {
    EXPECT_EQ(Abs(-2.5f), 2.5f);
    EXPECT_EQ(Abs(-3), 3);
    EXPECT_EQ(Abs(3), 3);
    // The positive counterpart of INT_MIN does not fit an int, so the result is held at INT_MAX.
    EXPECT_EQ(Abs(INT_MIN), INT_MAX);
}

TEST(MathExtensionMethodsTest, ClampChecksUpperBoundFirst) {
    // The bounds are crossed, minimum 10 and maximum 0. Testing the maximum first gives 0; testing
    // the minimum first would give 10.
    EXPECT_EQ(Clamp(5.0f, 10.0f, 0.0f), 0.0f);
    EXPECT_EQ(Clamp(5.0, 10.0, 0.0), 0.0);
    EXPECT_EQ(Clamp(-1.0f, 0.0f, 2.0f), 0.0f);
    EXPECT_EQ(Clamp(3.0f, 0.0f, 2.0f), 2.0f);
    EXPECT_EQ(Clamp(1.5, 0.0, 2.0), 1.5);
}

TEST(MathExtensionMethodsTest, ClampRangeAndIncInRange) {
    EXPECT_EQ(ClampRange(-3.0f, 2.0f), -2.0f);
    EXPECT_EQ(ClampRange(3.0f, 2.0f), 2.0f);
    EXPECT_EQ(ClampRange(-1.0f, 2.0f), -1.0f);
    EXPECT_EQ(IncInRange(1.5f, 1.0f, 2.0f), 2.0f);
    // The increment carries its own sign: -1.5 plus -1 is -2.5, which is then clamped to -2, the
    // negative end of the range.
    EXPECT_EQ(IncInRange(-1.5f, -1.0f, 2.0f), -2.0f);
    EXPECT_EQ(IncInRange(0.5f, -1.0f, 2.0f), -0.5f);
}

TEST(MathExtensionMethodsTest, ZeroCountsAsPositive) {
    EXPECT_EQ(Positiveness(0.0f), 1.0f);
    EXPECT_EQ(Positiveness(-0.1f), -1.0f);
    EXPECT_FALSE(SamePositiveness(0, -1));
    EXPECT_TRUE(SamePositiveness(0, 7));
    EXPECT_TRUE(SamePositiveness(-2, -9));
    EXPECT_FALSE(SamePositiveness(0.0f, -0.5f));
    // Negative zero compares equal to zero, so it counts as positive too.
    EXPECT_TRUE(SamePositiveness(-0.0f, 3.0f));
}

TEST(MathExtensionMethodsTest, RoundingToInt) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value;
        int floor;
        int ceil;
    };
    // Infinities, NaN and values outside the int range give INT_MIN from both functions.
    // 2147483648 is the first float too large; floats just below it are 128 apart, so 2147483520
    // is the largest that still converts.
    const Case cases[] = {
        {1.5f, 1, 2},
        {-1.5f, -2, -1},
        {3.0f, 3, 3},
        {inf, INT_MIN, INT_MIN},
        {-inf, INT_MIN, INT_MIN},
        {std::numeric_limits<float>::quiet_NaN(), INT_MIN, INT_MIN},
        {3e9f, INT_MIN, INT_MIN},
        {2147483648.0f, INT_MIN, INT_MIN},
        {-2147483520.0f, -2147483520, -2147483520},
        {2147483520.0f, 2147483520, 2147483520},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FloorToInt(c.value), c.floor);
        EXPECT_EQ(CeilToInt(c.value), c.ceil);
    }
}

}  // namespace
}  // namespace fl
