/*
 * Fixes the calendar and arithmetic rules of DateTime, which holds a count of 100 ns ticks
 * starting from 01/01/0001. Tests build values from fields, move them by spans, months or years,
 * and compare them with values built directly. Results outside MinValue to MaxValue must throw
 * instead of wrapping or clamping; only the day of the month is clamped, when months or years are
 * added. Text that is not a valid time of day gives FormatError, while bad numeric fields give
 * ArgumentOutOfRange.
 */
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Exceptions.h"

using namespace eng;

namespace {

TEST(DateTime, FieldsRoundTripThroughTicks) {
    // The rows hold both ends of the range, a leap day, and dates in 1900 and 2000, century years
    // of which only 2000 is a leap year.
    const DateTime cases[] = {
        DateTime(1, 1, 1), DateTime(2024, 2, 29, 23, 59, 59), DateTime(2000, 12, 31, 1, 2, 3),
        DateTime(1900, 3, 1), DateTime(9999, 12, 31, 23, 59, 59),
    };
    for (const DateTime& t : cases) {
        SCOPED_TRACE(t.ToString());
        const DateTime back = DateTime::FromTicks(t.Ticks());
        EXPECT_EQ(back, t);
        EXPECT_EQ(DateTime(back.Year(), back.Month(), back.Day(), back.Hour(), back.Minute(), back.Second()), t);
    }
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    // 719,162 days of 864,000,000,000 ticks each lie between year 1 and 1970.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
}

TEST(DateTime, ToStringIsMonthDayYear) {
    EXPECT_EQ(DateTime(2025, 1, 6, 12, 0, 0).ToString(), "01/06/2025 12:00:00");
    // The year is padded to four digits, so 987 prints as 0987.
    EXPECT_EQ(DateTime(987, 11, 30, 7, 8, 9).ToString(), "11/30/0987 07:08:09");
    EXPECT_EQ(DateTime::MinValue.ToString(), "01/01/0001 00:00:00");
}

TEST(DateTime, DayOfYearAndDayOfWeek) {
    struct Case {
        DateTime t;
        int dayOfYear;
        DayOfWeek dow;
    } cases[] = {
        {DateTime(2025, 1, 6), 6, DayOfWeek::Monday},
        {DateTime(2024, 12, 31), 366, DayOfWeek::Tuesday},
        {DateTime(2023, 12, 31), 365, DayOfWeek::Sunday},
        {DateTime(2000, 3, 1), 61, DayOfWeek::Wednesday},
        {DateTime(1, 1, 1), 1, DayOfWeek::Monday},
    };
    // Day numbers start at 1. In the leap year 2000, March 1 is 31 + 29 + 1 = 61.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t.ToString());
        EXPECT_EQ(c.t.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(c.t.GetDayOfWeek(), c.dow);
    }
}

TEST(DateTime, DateIsMidnight) {
    const DateTime t(2025, 3, 9, 17, 45, 30);
    EXPECT_EQ(t.Date(), DateTime(2025, 3, 9));
    EXPECT_EQ(t.TimeOfDay(), TimeSpan(17, 45, 30));
}

TEST(DateTime, ArithmeticCrossesMidnightAndMonthEnds) {
    struct Case {
        DateTime start;
        TimeSpan add;
        DateTime expected;
    } cases[] = {
        {DateTime(2025, 1, 6, 23, 59, 30), TimeSpan::FromSeconds(45), DateTime(2025, 1, 7, 0, 0, 15)},
        {DateTime(2025, 1, 31, 22, 0, 0), TimeSpan(3, 0, 0), DateTime(2025, 2, 1, 1, 0, 0)},
        {DateTime(2024, 2, 28, 12, 0, 0), TimeSpan::FromDays(1), DateTime(2024, 2, 29, 12, 0, 0)},
        {DateTime(2025, 2, 28, 12, 0, 0), TimeSpan::FromDays(1), DateTime(2025, 3, 1, 12, 0, 0)},
        {DateTime(2024, 12, 31, 23, 0, 0), TimeSpan(1, 0, 0), DateTime(2025, 1, 1)},
        {DateTime(2025, 3, 1, 0, 0, 10), TimeSpan::FromSeconds(-20), DateTime(2025, 2, 28, 23, 59, 50)},
    };
    // Each row is checked three ways, so adding, subtracting and taking the difference must agree.
    // In the last row, 20 seconds back from 00:00:10 on March 1 gives 23:59:50 on February 28, as
    // 2025 has no leap day.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.ToString());
        EXPECT_EQ(c.start + c.add, c.expected);
        EXPECT_EQ(c.expected - c.add, c.start);
        EXPECT_EQ(c.expected - c.start, c.add);
    }
    const DateTime t(2025, 1, 6, 23, 0, 0);
    EXPECT_EQ(t.AddHours(1.5), DateTime(2025, 1, 7, 0, 30, 0));
    EXPECT_EQ(t.AddMinutes(-61), DateTime(2025, 1, 6, 21, 59, 0));
    EXPECT_EQ(t.AddDays(-6), DateTime(2024, 12, 31, 23, 0, 0));
    EXPECT_EQ(t.AddSeconds(0.5).Millisecond(), 500);
}

// The day is kept if the target month has it, otherwise the month's last day is used. The clamp
// applies only to the final month: January 31 plus two months is March 31, although the February
// in between is shorter.
TEST(DateTime, AddMonthsClampsTheDay) {
    const DateTime jan31(2025, 1, 31, 8, 30, 0);
    struct Case {
        int months;
        DateTime expected;
    } cases[] = {
        {1, DateTime(2025, 2, 28, 8, 30, 0)}, {2, DateTime(2025, 3, 31, 8, 30, 0)},
        {3, DateTime(2025, 4, 30, 8, 30, 0)}, {13, DateTime(2026, 2, 28, 8, 30, 0)},
        {-1, DateTime(2024, 12, 31, 8, 30, 0)}, {-11, DateTime(2024, 2, 29, 8, 30, 0)},
        {0, jan31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.months);
        EXPECT_EQ(jan31.AddMonths(c.months), c.expected);
    }
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    // The result would fall in year 10000, so it throws; clamping never applies to the year.
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), ArgumentOutOfRange);
    EXPECT_THROW(DateTime::MinValue.AddMonths(-1), ArgumentOutOfRange);
}

TEST(DateTime, MinValueIsNeverAndDoesArithmetic) {
    const DateTime now(2025, 1, 6, 12, 0, 0);
    EXPECT_EQ(DateTime().Ticks(), 0);
    EXPECT_EQ(DateTime::MinValue + TimeSpan::FromDays(1), DateTime(1, 1, 2));
    EXPECT_EQ(DateTime::MinValue.AddDays(1), DateTime(1, 1, 2));
    // MinValue has zero ticks, so subtracting it leaves the tick count of now. The reverse gives a
    // negative span and does not throw, because only a DateTime has to stay within the calendar.
    EXPECT_EQ((now - DateTime::MinValue).Ticks(), now.Ticks());
    // The exact value is 739,256.5 days.
    EXPECT_GT((now - DateTime::MinValue).TotalDays(), 739000.0);
    EXPECT_EQ((DateTime::MinValue - now).Ticks(), -now.Ticks());
    EXPECT_LT(DateTime::MinValue, now);
}

TEST(DateTime, ResultsOutsideTheRangeThrow) {
    EXPECT_THROW(DateTime::MinValue - TimeSpan(1), ArgumentOutOfRange);
    EXPECT_THROW(DateTime::MinValue.AddSeconds(-1), ArgumentOutOfRange);
    EXPECT_THROW(DateTime::MaxValue.AddTicks(1), ArgumentOutOfRange);
    // With spans this large, a range check must not depend on a sum that has already wrapped
    // around.
    EXPECT_THROW(DateTime::MaxValue + TimeSpan::MaxValue, ArgumentOutOfRange);
    EXPECT_THROW(DateTime::MinValue - TimeSpan::MaxValue, ArgumentOutOfRange);
    // The smallest span cannot be negated, but subtracting it must still report the result as out
    // of range.
    EXPECT_THROW(DateTime::MinValue - TimeSpan::MinValue, ArgumentOutOfRange);
    // Converting a huge or NaN double to an integer is undefined in C++, so such values have to be
    // refused before any cast.
    EXPECT_THROW(DateTime::MinValue.AddDays(1e300), ArgumentOutOfRange);
    EXPECT_THROW(DateTime::MinValue.AddDays(std::nan("")), ArgumentOutOfRange);
    EXPECT_THROW(DateTime::FromTicks(-1), ArgumentOutOfRange);
    EXPECT_THROW(DateTime::FromTicks(DateTime::MaxTicks + 1), ArgumentOutOfRange);
    // The upper limit is inclusive: MaxTicks itself is valid and one more is not.
    EXPECT_EQ(DateTime::FromTicks(DateTime::MaxTicks), DateTime::MaxValue);
}

TEST(DateTime, InvalidFieldsThrow) {
    EXPECT_THROW(DateTime(2025, 2, 29), ArgumentOutOfRange);
    EXPECT_THROW(DateTime(2025, 13, 1), ArgumentOutOfRange);
    EXPECT_THROW(DateTime(0, 1, 1), ArgumentOutOfRange);
    // Hour 24 is refused; midnight is written as hour 0 of the next day.
    EXPECT_THROW(DateTime(2025, 1, 1, 24, 0, 0), ArgumentOutOfRange);
    EXPECT_THROW(DateTime(2025, 1, 1, 0, 60, 0), ArgumentOutOfRange);
    EXPECT_NO_THROW(DateTime(2000, 2, 29));
}

TEST(DateTime, ParseTimeOfDayOnTheGivenDay) {
    const DateTime day(2025, 1, 6, 12, 0, 0);
    // Only the date of the given day is used; its 12:00 is dropped.
    EXPECT_EQ(DateTime::ParseTimeOfDay("23:59:59", day), DateTime(2025, 1, 6, 23, 59, 59));
    EXPECT_EQ(DateTime::ParseTimeOfDay("0:00", day), DateTime(2025, 1, 6));
    EXPECT_EQ(DateTime::ParseTimeOfDay("7:05:09", day), DateTime(2025, 1, 6, 7, 5, 9));
    // The fraction is part of a second, so .5 means 500 ms.
    EXPECT_EQ(DateTime::ParseTimeOfDay("10:00:00.5", day), DateTime(2025, 1, 6, 10, 0, 0, 500));
    // Out-of-range numbers such as 24:00:00 give FormatError here, unlike the constructor. Minutes
    // are required and need two digits, and signs or trailing text are refused.
    for (const char* bad : {"", "24:00:00", "12:60", "12:30:60", "12", "12:3", "ab:cd", "12:30:00x", "-1:00"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(DateTime::ParseTimeOfDay(bad, day), FormatError);
    }
}

TEST(DateTime, SecondsToEndOfDay) {
    const DateTime day(2025, 1, 6, 0, 0, 0);
    // The day ends at 23:59:59, not at the next midnight, so a full day counts 86,399 seconds and
    // the last second gives 0.
    const DateTime end = DateTime::ParseTimeOfDay("23:59:59", day);
    struct Case {
        DateTime now;
        int64_t seconds;
    } cases[] = {
        {DateTime(2025, 1, 6, 0, 0, 0), 86399},
        {DateTime(2025, 1, 6, 12, 0, 0), 43199},
        {DateTime(2025, 1, 6, 23, 59, 58), 1},
        {DateTime(2025, 1, 6, 23, 59, 59), 0},
        {DateTime(2025, 1, 6, 12, 0, 0).AddMilliseconds(250), 43198},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.ToString());
        // Part seconds are cut off: from 12:00:00.250 there are 43,198.75 seconds left, counted as
        // 43,198.
        EXPECT_EQ(WholeSeconds(end - c.now), c.seconds);
    }
}

}  // namespace
