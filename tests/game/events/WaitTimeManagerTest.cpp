// The persistent one-shot timers: game time, a stop, a scene load and a pause.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/test/World.h"
#include "game/events/WaitTimeManager.h"

using game::WaitTimeManager;

TEST(WaitTimeManager, ATimerFiresOnceAfterItsGameTimeAndAStopCancelsIt) {
    eng::test::World world;
    int fired = 0, stopped = 0;
    auto handle = WaitTimeManager::StartTimer(2, [&] { ++fired; });
    auto other = WaitTimeManager::StartTimer(1, [&] { ++stopped; });
    WaitTimeManager::StopTimer(other);
    world.RunFor(1.9);
    EXPECT_EQ(fired, 0);
    // The host lives on its own object, kept across scene loads.
    EXPECT_EQ(WaitTimeManager::Task()->GetGameObject()->Name(), "WaitTimeManager");
    world.GetApp().RegisterScene("empty", [] {});
    world.GetApp().LoadScene("empty");
    world.RunFor(0.3);
    EXPECT_EQ(fired, 1);
    world.RunFor(3);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(stopped, 0);
    EXPECT_FALSE(handle);

    // Stopped game time holds a timer back.
    eng::Time::SetTimeScale(0);
    WaitTimeManager::StartTimer(1, [&] { ++fired; });
    world.RunFor(2);
    EXPECT_EQ(fired, 1);
    eng::Time::SetTimeScale(1);
    world.RunFor(1.1);
    EXPECT_EQ(fired, 2);

    WaitTimeManager::Task()->StartClick(1);
    world.RunFor(1.1);
    bool logged = false;
    for (const auto& line : world.Logs()) logged |= line.text == "我是定时回调的callback";
    EXPECT_TRUE(logged);
}
