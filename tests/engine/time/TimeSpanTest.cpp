/*
 * Checks how a signed TimeSpan is split into components, totalled and kept in range. Components
 * and whole seconds are cut off toward zero, totals keep their fraction, and arithmetic that
 * leaves the range throws instead of wrapping.
 */
#include "engine/time/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Exceptions.h"

using namespace eng;

namespace {

// The component fields hold what is left after the larger units, while wholeSeconds covers the
// entire span: 25 hours is 1 day and 1 hour, but 90,000 seconds.
struct SpanCase {
    TimeSpan span;
    int days, hours, minutes, seconds, milliseconds;
    int64_t wholeSeconds;
};

TEST(TimeSpan, ComponentsTruncateTowardZeroWithTheSign) {
    const SpanCase cases[] = {
        {TimeSpan(3, 4, 5, 6, 7), 3, 4, 5, 6, 7, 3 * 86400 + 4 * 3600 + 5 * 60 + 6},
        {-TimeSpan(3, 4, 5, 6, 7), -3, -4, -5, -6, -7, -(3 * 86400 + 4 * 3600 + 5 * 60 + 6)},
        {TimeSpan::FromSeconds(-0.5), 0, 0, 0, 0, -500, 0},
        {TimeSpan::FromSeconds(-90), 0, 0, -1, -30, 0, -90},
        {TimeSpan(0, 25, 0, 0), 1, 1, 0, 0, 0, 90000},
        {TimeSpan(-1), 0, 0, 0, 0, 0, 0},
    };
    // Each component carries the sign of the span, so -90 s reads as -1 minute and -30 seconds. A
    // single negative tick is too small to show in any of them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.span.Ticks());
        EXPECT_EQ(c.span.Days(), c.days);
        EXPECT_EQ(c.span.Hours(), c.hours);
        EXPECT_EQ(c.span.Minutes(), c.minutes);
        EXPECT_EQ(c.span.Seconds(), c.seconds);
        EXPECT_EQ(c.span.Milliseconds(), c.milliseconds);
        EXPECT_EQ(WholeSeconds(c.span), c.wholeSeconds);
    }
}

TEST(TimeSpan, DurationIsAbsolute) {
    EXPECT_EQ(TimeSpan::FromSeconds(-90).Duration(), TimeSpan::FromSeconds(90));
    EXPECT_EQ(TimeSpan::FromSeconds(90).Duration(), TimeSpan::FromSeconds(90));
    // The smallest span has no positive counterpart, so its absolute value cannot be represented.
    EXPECT_THROW(TimeSpan::MinValue.Duration(), ArgumentOutOfRange);
}

TEST(TimeSpan, TotalsAreFractional) {
    const TimeSpan s = TimeSpan(1, 12, 0, 0);
    EXPECT_DOUBLE_EQ(s.TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(s.TotalSeconds(), 129600.0);
    EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(0.25).TotalSeconds(), 0.25);
}

TEST(TimeSpan, WholeSecondsIsSixtyFourBit) {
    const TimeSpan span = TimeSpan::FromDays(30000);
    // The result, 2,592,000,000, is above the 32-bit signed limit of 2,147,483,647.
    EXPECT_EQ(WholeSeconds(span), int64_t{30000} * 86400);
}

TEST(TimeSpan, OverflowThrows) {
    EXPECT_THROW(TimeSpan::MaxValue + TimeSpan(1), ArgumentOutOfRange);
    EXPECT_THROW(TimeSpan::MinValue - TimeSpan(1), ArgumentOutOfRange);
    EXPECT_THROW(-TimeSpan::MinValue, ArgumentOutOfRange);
    EXPECT_THROW(TimeSpan::FromSeconds(1e300), ArgumentOutOfRange);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), ArgumentOutOfRange);
}

}  // namespace
