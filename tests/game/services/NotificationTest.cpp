// The reminders against the notification stand-in on the fake clock: what a
// pause schedules and when, once per absence, and what cancels them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/sdk/Notifications.h"
#include "engine/time/DateTime.h"
#include "game/core/data/Date.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/farm/CropManager.h"
#include "game/services/Notification.h"
#include "game/services/NotificationAndroid.h"
#include "tests/game/services/ServicesWorld.h"

using namespace game;

namespace {

struct Reminders : ::testing::Test {
    servicestest::ServicesWorld w;
    eng::Ref<Notification> scheduler;

    void SetUp() override {
        auto& dic = LocalizationManager::GetInstance()->dic;
        // The reminders take their texts from these keys; distinct English values let the tests
        // tell which key was used.
        dic.Set("收获推送", "Crops ready");
        dic.Set("回归推送", "Come back");
        for (int i = 1; i <= 3; ++i) dic.Set("签到推送" + std::to_string(i), "Sign in " + std::to_string(i));
        eng::Settings::Set("notify.title", "Quillbrook");
        w.world.Clock().Set(eng::DateTime(2025, 3, 10, 20, 0, 0));
        CropManager* crops = CropManager::GetInstance();
        // Leaves 2099.3 seconds of the hour, while the evening test expects a delay of 2100, so
        // the fraction must not shorten the wait.
        crops->timer = 1500.7f;
        crops->timeToHarvest = false;
        Date::GetInstance()->IsNotification(true);
        scheduler = eng::GameObject::Create("Notification")->AddComponent<Notification>();
    }
    eng::sdk::Notifications& Plugin() { return eng::sdk::Notifications::Get(); }
    // Keeps the order of the list, so comparisons with it check the order of scheduling as well as
    // the ids.
    std::vector<int> Ids(const std::vector<eng::sdk::ScheduledNotification>& list) {
        std::vector<int> out;
        for (const auto& n : list) out.push_back(n.id);
        return out;
    }
    // The id must be pending: Find gives null for one that is not, and the result is dereferenced
    // unchecked.
    double Hours(int id) { return Plugin().Find(id)->delay.TotalSeconds() / 3600; }
};

const std::vector<int> kAll{999, 202301, 202302, 202303, 202304};

TEST_F(Reminders, APauseAtEightInTheEveningSchedulesTheFiveInOrder) {
    w.world.Pause();
    ASSERT_EQ(Ids(Plugin().Pending()), kAll);
    EXPECT_EQ(Plugin().Find(999)->delay.TotalSeconds(), 2100);
    EXPECT_EQ(Plugin().Find(999)->message, "Crops ready");
    // From 20:00 to 09:00 the next morning is 4 + 9 = 13 hours.
    EXPECT_DOUBLE_EQ(Hours(202304), 13);
    // Two, four and six days after the pause, each at 09:00 rather than at the hour of the pause.
    const eng::DateTime comeBack[3] = {eng::DateTime(2025, 3, 12, 9, 0, 0), eng::DateTime(2025, 3, 14, 9, 0, 0),
                                       eng::DateTime(2025, 3, 16, 9, 0, 0)};
    for (int i = 0; i < 3; ++i) {
        const auto* n = Plugin().Find(202301 + i);
        EXPECT_EQ(n->due, comeBack[i]);
        EXPECT_EQ(n->message, "Come back");
    }
    // Title, icons, colour and alert flags are the same for all five, whatever their message.
    for (const auto& n : Plugin().Pending()) {
        EXPECT_EQ(n.title, "Quillbrook");
        EXPECT_EQ(n.ticker, "Ticker");
        EXPECT_TRUE(n.sound && n.vibrate && n.lights);
        EXPECT_EQ(n.smallIcon, "bell");
        EXPECT_EQ(n.largeIcon, "app_icon");
        EXPECT_EQ(n.smallIconColor.r, 0);
        EXPECT_EQ(n.smallIconColor.g, 0.5f);
        EXPECT_EQ(n.smallIconColor.b, 0);
        EXPECT_EQ(n.smallIconColor.a, 1);
    }
    EXPECT_GT(w.LogsContaining("Notification 202304 scheduled for"), 0);
}

TEST_F(Reminders, AMorningPauseWaitsForTomorrowAndADueHarvestIsSkipped) {
    w.world.Clock().Set(eng::DateTime(2025, 3, 10, 8, 0, 0));
    CropManager::GetInstance()->timeToHarvest = true;
    w.world.Pause();
    EXPECT_EQ(Ids(Plugin().Pending()), (std::vector<int>{202301, 202302, 202303, 202304}));
    // At 08:00 the next 09:00 is one hour off, yet the reminder goes to the following day: 24 + 1
    // = 25 hours.
    EXPECT_DOUBLE_EQ(Hours(202304), 25);
    // A timer past the hour is a due harvest too: no reminder in the past.
    w.world.Resume();
    CropManager::GetInstance()->timeToHarvest = false;
    // With 3700 seconds on the timer the remainder would be 3600 - 3700 = -100, so the harvest
    // reminder is left out even though the flag is false.
    CropManager::GetInstance()->timer = 3700;
    w.world.Pause();
    EXPECT_EQ(Plugin().Find(999), nullptr);
}

TEST_F(Reminders, TheSignInMessageIsOneOfTheThreeLocalizedTexts) {
    for (int draw = 0; draw < 3; ++draw) {
        // Fixes the next random integer, so draws 0, 1 and 2 must give texts 1, 2 and 3.
        w.world.Random().ScriptInts({draw});
        w.world.Pause();
        EXPECT_EQ(Plugin().Find(202304)->message, "Sign in " + std::to_string(draw + 1));
        // Ends the absence; without it the next pause would schedule nothing and the old message
        // would stay.
        w.world.Resume();
    }
}

TEST_F(Reminders, OncePerAbsenceAndNothingWhenSwitchedOff) {
    w.world.Pause();
    w.world.Pause();
    scheduler->OnApplicationQuit();
    // The history also keeps reminders that were cancelled later, so five entries show that the
    // second pause and the quit added none.
    EXPECT_EQ(Plugin().History().size(), 5u);
    w.world.Resume();
    // Coming back cancels whatever is still waiting and lets the next pause schedule again, which
    // brings the history to ten.
    EXPECT_TRUE(Plugin().Pending().empty());
    w.world.Pause();
    EXPECT_EQ(Plugin().History().size(), 10u);
    // Collecting the harvest cancels its reminder only.
    scheduler->Cancel(scheduler->HarvestID());
    EXPECT_EQ(Ids(Plugin().Pending()), (std::vector<int>{202301, 202302, 202303, 202304}));
    // A reminder that fired has left the pending list.
    w.world.Clock().Set(eng::DateTime(2025, 3, 11, 9, 0, 1));
    EXPECT_EQ(Ids(Plugin().Pending()), (std::vector<int>{202301, 202302, 202303}));
    w.world.Resume();

    Date::GetInstance()->IsNotification(false);
    w.world.Pause();
    EXPECT_TRUE(Plugin().Pending().empty());
    // Still ten: with the switch off nothing is scheduled at all, rather than scheduled and then
    // cancelled.
    EXPECT_EQ(Plugin().History().size(), 10u);
}

TEST_F(Reminders, ANewSchedulerCancelsEverythingPending) {
    w.world.Pause();
    ASSERT_FALSE(Plugin().Pending().empty());
    // Adding the component is enough to clear the reminders left by the first scheduler; no resume
    // is involved.
    eng::GameObject::Create("Notification")->AddComponent<Notification>();
    EXPECT_TRUE(Plugin().Pending().empty());
    NotificationAndroid::CancelAll();
    NotificationAndroid::Cancel(999);
    NotificationAndroid::Cancel("tag", 999);
    // One line for each of the three static calls. The count covers the log of the whole test, so
    // pausing and adding the second scheduler must not have written this line.
    EXPECT_EQ(w.LogsContaining("notifyManager not get"), 3);
}

}  // namespace
