// The load-time stopwatch: spans between recorded points on the fake clock,
// the log line and the 9999-tick span of a missing point, and ClearAll.
#include <gtest/gtest.h>

#include "engine/test/World.h"
#include "engine/time/TimeSpan.h"
#include "game/services/LoadTimeTest.h"

namespace {

using game::LoadTimeTest;

TEST(LoadTimeSpan, SpansBetweenPointsAndMissingPoints) {
    eng::test::World world;
    LoadTimeTest::ClearAll();
    LoadTimeTest::RecordTimePoint("a");
    world.RunFor(1.5);
    LoadTimeTest::RecordTimePoint("b");
    world.RunFor(0.5);
    EXPECT_NEAR(LoadTimeTest::GetTimeSpan("a", "b").TotalSeconds(), 1.5, 0.02);
    EXPECT_NEAR(LoadTimeTest::GetTimeSpan("a").TotalSeconds(), 2.0, 0.02);
    EXPECT_EQ(LoadTimeTest::start, LoadTimeTest::GetTimePoint("a"));

    int before = 0;
    for (const auto& l : world.Logs()) before += l.text == "no time point: c";
    EXPECT_EQ(LoadTimeTest::GetTimeSpan("c", "b").Ticks(), 9999);
    EXPECT_EQ(LoadTimeTest::GetTimeSpan("b", "c").Ticks(), 9999);
    EXPECT_EQ(LoadTimeTest::GetTimePoint("c"), eng::DateTime::MinValue);
    int after = 0;
    for (const auto& l : world.Logs()) after += l.text == "no time point: c";
    EXPECT_EQ(after - before, 3);

    LoadTimeTest::ClearAll();
    EXPECT_TRUE(LoadTimeTest::TimePoints().empty());
    EXPECT_EQ(LoadTimeTest::GetTimeSpan("a").Ticks(), 9999);
}

}  // namespace
