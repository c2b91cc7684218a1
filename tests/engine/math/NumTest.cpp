/*
 * Checks float-to-int conversions and integer division whose results are fixed even where plain
 * C++ leaves them undefined. The conversions answer INT_MIN for NaN and values out of range, while
 * the division helpers throw for a zero divisor or an unrepresentable quotient.
 */
#include "engine/math/Num.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/Exceptions.h"

using namespace eng;

namespace {

// 2147483520 is the largest float below 2^31, so the next float up already falls outside. For
// -2147483648 the answer INT_MIN is the true value and not the out-of-range mark, so a caller
// cannot tell the two apart by the result.
TEST(Num, TruncToIntGivesIntMinOutsideTheRange) {
    struct Case {
        float value;
        int expected;
    } cases[] = {
        {2.9f, 2},         {-2.9f, -2}, {0.f, 0}, {-0.5f, 0}, {2147483520.f, 2147483520},
        {2147483648.f, INT_MIN}, {-2147483648.f, INT_MIN}, {-3e9f, INT_MIN}, {1e30f, INT_MIN},
        {std::numeric_limits<float>::quiet_NaN(), INT_MIN}, {std::numeric_limits<float>::infinity(), INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(num::TruncToInt(c.value), c.expected);
    }
}

TEST(Num, FloatPricesDifferFromDouble) {
    // Each product rounds to float32 and lands on the integer; the same product
    // in double stays just below it.
    struct Case {
        float price, factor;
        int floatResult;
    } cases[] = {{0.29f, 100, 29}, {0.57f, 100, 57}, {1.15f, 100, 115}, {4.35f, 100, 435}, {0.7f, 10, 7}, {8.2f, 10, 82}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        EXPECT_EQ(num::TruncToInt(c.price * c.factor), c.floatResult);
        // 0.29f is stored slightly below 0.29, so the double product is just under 29 and
        // truncates to 28.
        EXPECT_EQ(static_cast<int>(static_cast<double>(c.price) * c.factor), c.floatResult - 1);
    }
}

// RoundToInt sends halves to the even neighbour: 2.5 gives 2, 3.5 gives 4.
TEST(Num, RoundingFamilies) {
    struct Case {
        float value;
        int round, ceil, floor;
    } cases[] = {
        {2.5f, 2, 3, 2},    {3.5f, 4, 4, 3},    {-2.5f, -2, -2, -3}, {-3.5f, -4, -3, -4}, {0.5f, 0, 1, 0},
        {1.49f, 1, 2, 1},   {1.51f, 2, 2, 1},   {-0.4f, 0, 0, -1},   {7.f, 7, 7, 7},
        {std::numeric_limits<float>::quiet_NaN(), INT_MIN, INT_MIN, INT_MIN}, {3e9f, INT_MIN, INT_MIN, INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(num::RoundToInt(c.value), c.round);
        EXPECT_EQ(num::CeilToInt(c.value), c.ceil);
        EXPECT_EQ(num::FloorToInt(c.value), c.floor);
    }
}

TEST(Num, DivAndModTruncateAndCheck) {
    EXPECT_EQ(num::Div(7, 2), 3);
    EXPECT_EQ(num::Div(-7, 2), -3);
    // The remainder takes the sign of the dividend, so it can be negative.
    EXPECT_EQ(num::Mod(-7, 2), -1);
    EXPECT_EQ(num::Mod(7, -2), 1);
    EXPECT_EQ(num::Div(int64_t{-9'000'000'000}, int64_t{4}), -2'250'000'000);
    EXPECT_THROW(num::Div(1, 0), DivideByZero);
    EXPECT_THROW(num::Mod(1, 0), DivideByZero);
    EXPECT_THROW(num::Div(int64_t{1}, int64_t{0}), DivideByZero);
    // The quotient would be 2147483648, one more than an int holds.
    EXPECT_THROW(num::Div(INT_MIN, -1), ArgumentOutOfRange);
    // The remainder is plainly 0, yet the built-in % is undefined for these operands, so Mod has
    // to treat a divisor of -1 separately.
    EXPECT_EQ(num::Mod(INT_MIN, -1), 0);
    EXPECT_EQ(num::Mod(INT64_MIN, int64_t{-1}), 0);
}

}  // namespace
