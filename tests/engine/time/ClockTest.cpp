/*
 * Checks the static Clock through a replaceable time source. Most tests install a fake whose local
 * time, UTC offset and frame steps are set by hand, so results can be compared exactly. The last
 * test uses the default source and compares it with the C library's local time.
 */
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "engine/core/Exceptions.h"
#include "engine/time/FakeClock.h"

using namespace eng;

namespace {

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::SetSource(fake); }
    // The source outlives the fixture, so the default must be put back or later tests would read
    // this fake.
    void TearDown() override { Clock::SetSource(nullptr); }
    std::shared_ptr<FakeClock> fake = std::make_shared<FakeClock>(DateTime(2025, 1, 6, 12, 0, 0));
};

TEST_F(ClockTest, ReadsTheFakeSource) {
    EXPECT_EQ(Clock::Now(), DateTime(2025, 1, 6, 12, 0, 0));
    EXPECT_EQ(Clock::Today(), DateTime(2025, 1, 6));
    EXPECT_EQ(Clock::UtcNow(), Clock::Now());
    // UTC is local time minus the offset: 12:00 - 2:00 = 10:00, and 12:00 + 5:30 = 17:30 below.
    fake->SetUtcOffset(TimeSpan(2, 0, 0));
    EXPECT_EQ(Clock::UtcNow(), DateTime(2025, 1, 6, 10, 0, 0));
    fake->SetUtcOffset(TimeSpan(-5, -30, 0));
    EXPECT_EQ(Clock::UtcNow(), DateTime(2025, 1, 6, 17, 30, 0));
}

TEST_F(ClockTest, ParseTimeOfDayUsesToday) {
    fake->Set(DateTime(2025, 5, 17, 22, 15, 0));
    EXPECT_EQ(DateTime::ParseTimeOfDay("23:59:59"), DateTime(2025, 5, 17, 23, 59, 59));
}

TEST_F(ClockTest, FollowsFramesAndJumpsBack) {
    // A 1/60 s frame is not a whole number of 100 ns ticks, so cutting off the fraction each frame
    // would lose time over 600 frames.
    for (int i = 0; i < 600; ++i) fake->OnFrame(1.0 / 60);
    EXPECT_EQ(Clock::Now(), DateTime(2025, 1, 6, 12, 0, 10));  // no drift from 1/60 s frames

    fake->Advance(TimeSpan::FromHours(-3));
    EXPECT_EQ(Clock::Now(), DateTime(2025, 1, 6, 9, 0, 10));
    fake->OnFrame(0.5);
    EXPECT_EQ(Clock::Now(), DateTime(2025, 1, 6, 9, 0, 10, 500));

    fake->Set(DateTime(2024, 12, 31, 23, 59, 59));
    fake->OnFrame(1.0);
    EXPECT_EQ(Clock::Today(), DateTime(2025, 1, 1));

    // With following off, frames leave the time alone, but Advance still moves it.
    fake->SetFollowFrames(false);
    fake->OnFrame(5.0);
    EXPECT_EQ(Clock::Now(), DateTime(2025, 1, 1));
    fake->Advance(TimeSpan::FromDays(2));
    EXPECT_EQ(Clock::Now(), DateTime(2025, 1, 3));
}

TEST_F(ClockTest, BadFrameDeltaThrows) {
    EXPECT_THROW(fake->OnFrame(-0.1), ArgumentOutOfRange);
    EXPECT_THROW(fake->OnFrame(std::nan("")), ArgumentOutOfRange);
    // A refused delta must leave the time unchanged.
    EXPECT_EQ(Clock::Now(), DateTime(2025, 1, 6, 12, 0, 0));
}

TEST(SystemClock, MatchesTheLocalWallClock) {
    Clock::SetSource(nullptr);
    const time_t t = std::time(nullptr);
    tm local{};
    localtime_r(&t, &local);
    const DateTime expected(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                            local.tm_sec);
    const TimeSpan diff = Clock::Now() - expected;
    // The clocks are read at slightly different moments, so the comparison allows five seconds.
    EXPECT_LT(diff.Duration(), TimeSpan::FromSeconds(5));
    EXPECT_LT((Clock::UtcNow() + Clock::Source()->UtcOffset() - Clock::Now()).Duration(), TimeSpan::FromSeconds(5));
    EXPECT_EQ(Clock::Source()->UtcOffset(), TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff)));
}

}  // namespace
