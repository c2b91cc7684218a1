// The daily sign-in model through the manager's scene start and reloads from
// disk, with the fake clock: the window of day cards, the day-change test and
// the daily resets.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/Resources.h"
#include "engine/content/Assets.h"
#include "engine/io/File.h"
#include "game/core/data/DataFile.h"
#include "game/events/DayManager.h"
#include "tests/game/core/data/HubWorld.h"
#include "tests/game/ui/UiWorld.h"

using namespace game;
using DT = eng::DateTime;

namespace {

struct SignInWorld {
    hubtest::HubWorld hub;
    explicit SignInWorld(DT now) : hub(Options(now)) {
        // The shipped reward table.
        if (!eng::Resources::Cached("text", "dailyBonusConfig"))
            eng::Resources::Keep("text", "dailyBonusConfig",
                                 std::make_unique<eng::TextAsset>(eng::fs::ReadAllText(
                                     std::string(QB_SOURCE_DIR) + "/content/tables/daily_bonus.json")));
        hub.Start();
        uitest::BuildUi();
        LocalizationManager::GetInstance()->Init();
    }
    static hubtest::HubOptions Options(DT now) {
        hubtest::HubOptions o;
        o.world.now = now;
        return o;
    }
    // The manager as the scene makes it, run through its start.
    DayManager* Start() {
        eng::GameObject::Create("DayManager")->AddComponent<DayManager>();
        hub.world.Step();
        return DayManager::GetInstance();
    }
    // The app left at `at` (its leave time saved), then a new scene from disk at `now`.
    DayManager* Restart(DT now) {
        if (auto go = eng::GameObject::Find("DayManager")) eng::Destroy(go);
        hub.world.Step();
        hub.Reload();
        hub.world.Clock().Set(now);
        return Start();
    }
    void Leave(DT at) {
        hub.world.Clock().Set(at);
        hub.Hub()->LeaveGameTimeSave();
    }
    static std::vector<int> Nums(DayManager* m) {
        std::vector<int> n;
        for (auto& d : m->days) n.push_back(d->num);
        return n;
    }
    static int Collectable(DayManager* m) {
        if (!TaskDate::GetInstance()->IsCanCollect()) return 0;
        for (auto& d : m->days)
            if (!d->isCollected) return d->num;  // the first uncollected card is today's
        return 0;
    }
    // Collects today's card as the page does.
    static void Collect(DayManager* m) {
        for (auto& d : m->days)
            if (!d->isCollected) {
                d->SetDayCollected();
                break;
            }
        TaskDate::GetInstance()->IsCanCollect(false);
        TaskDate::GetInstance()->CollectDayCount(TaskDate::GetInstance()->CollectDayCount() + 1);
    }
};

}  // namespace

TEST(DailySignIn, AFirstRunOffersDayOneAndTheWindowSlidesOnlyAfterTwoCollects) {
    SignInWorld w(DT(2025, 3, 1, 10, 0, 0));
    DayManager* m = w.Start();
    // No leave time was ever saved: the first run is a new day.
    EXPECT_TRUE(DayManager::isReset);
    EXPECT_EQ(SignInWorld::Nums(m), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(m->bigDay()->num, 7);
    EXPECT_EQ(SignInWorld::Collectable(m), 1);
    EXPECT_EQ(m->days[0]->text3->text, "Day 1");

    SignInWorld::Collect(m);
    w.Leave(DT(2025, 3, 1, 22, 0, 0));
    m = w.Restart(DT(2025, 3, 2, 9, 0, 0));
    EXPECT_TRUE(DayManager::isUpdate);
    EXPECT_EQ(SignInWorld::Nums(m), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(SignInWorld::Collectable(m), 2);

    SignInWorld::Collect(m);
    w.Leave(DT(2025, 3, 2, 22, 0, 0));
    m = w.Restart(DT(2025, 3, 3, 9, 0, 0));
    EXPECT_EQ(SignInWorld::Nums(m), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(SignInWorld::Collectable(m), 3);

    // The same day after a collect: nothing collectable, the doubled mark kept.
    SignInWorld::Collect(m);
    TaskDate::GetInstance()->IsTodayCollectSignInDouble(true);
    w.Leave(DT(2025, 3, 3, 12, 0, 0));
    m = w.Restart(DT(2025, 3, 3, 18, 0, 0));
    EXPECT_FALSE(DayManager::isUpdate || DayManager::isReset);
    EXPECT_EQ(SignInWorld::Collectable(m), 0);
    EXPECT_TRUE(TaskDate::GetInstance()->IsTodayCollectSignInDouble());

    // A whole day missed: a new run from day 1.
    w.Leave(DT(2025, 3, 3, 20, 0, 0));
    m = w.Restart(DT(2025, 3, 5, 9, 0, 0));
    EXPECT_TRUE(DayManager::isReset);
    EXPECT_EQ(SignInWorld::Nums(m), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(TaskDate::GetInstance()->completeDayList.Count(), 0);
    EXPECT_EQ(SignInWorld::Collectable(m), 1);
    EXPECT_FALSE(TaskDate::GetInstance()->IsTodayCollectSignInDouble());
}

TEST(DailySignIn, TheDayTestAroundTheEndOfTheLeaveDay) {
    SignInWorld w(DT(2025, 3, 1, 10, 0, 0));
    DayManager* m = w.Start();
    w.Leave(DT(2025, 3, 1, 23, 0, 0));  // L = 3599 s to 23:59:59
    const int L = w.hub.Hub()->LeaveGameSecondCount();
    ASSERT_EQ(L, 3599);
    struct Case {
        int after;
        bool update, reset;
    };
    for (const Case& c : {Case{L, false, false}, Case{L + 1, true, false}, Case{L + 86400, true, false},
                          Case{L + 86401, false, true}}) {
        SCOPED_TRACE(c.after);
        w.hub.world.Clock().Set(DT(2025, 3, 1, 23, 0, 0).AddSeconds(c.after));
        m->IsReset();
        EXPECT_EQ(DayManager::isUpdate, c.update);
        EXPECT_EQ(DayManager::isReset, c.reset);
    }
}

TEST(DailySignIn, DaysPastTheTableRepeatItsLastWeek) {
    struct Case {
        int day, row;
    };
    for (const Case& c : {Case{1, 0}, Case{21, 20}, Case{28, 27}, Case{29, 21}, Case{34, 26}, Case{35, 27}, Case{36, 21}})
        EXPECT_EQ(DayManager::RowOf(c.day), c.row) << c.day;

    // The big prize follows the last visible card; a damaged window start begins a run at day 1.
    struct Window {
        int finalDayIndex;
        int first, big;
    };
    for (const Window& c : {Window{10, 5, 14}, Window{12, 7, 14}, Window{18, 13, 21}, Window{3, 1, 7}}) {
        SCOPED_TRACE(c.finalDayIndex);
        SignInWorld w(DT(2025, 3, 1, 10, 0, 0));
        w.hub.Tasks()->FinalDayIndex(c.finalDayIndex);
        w.hub.Hub()->LeaveGameTimeSave();  // the same day: no day work
        DayManager* m = w.Start();
        EXPECT_EQ(m->days.front()->num, c.first);
        m->bigDay()->SetDayInfo();
        EXPECT_EQ(m->bigDay()->num, c.big);
    }
}

TEST(DailySignIn, ANewDayResetsTheDailyCountersOncePerLeaveTime) {
    SignInWorld w(DT(2025, 3, 1, 10, 0, 0));
    w.Start();
    auto set = [&] {
        w.hub.Player()->FreeCoinChance(0);
        w.hub.Player()->FreeCoinCompleteCount(3);
        w.hub.Tasks()->IsTodayFristWin(false);
        w.hub.Tasks()->GiftLevelIndexList.Add(12);
        DataFile::Save("GiftLevelIndexList", w.hub.Tasks()->GiftLevelIndexList);
        w.hub.Tasks()->DiscountTimes(2);
    };
    set();
    w.Leave(DT(2025, 3, 1, 23, 50, 0));
    DayManager* m = w.Restart(DT(2025, 3, 2, 0, 10, 0));
    EXPECT_EQ(w.hub.Player()->FreeCoinChance(), 5);
    EXPECT_EQ(w.hub.Player()->FreeCoinCompleteCount(), 0);
    EXPECT_TRUE(w.hub.Tasks()->IsTodayFristWin());
    EXPECT_EQ(w.hub.Tasks()->GiftLevelIndexList.Count(), 0);
    EXPECT_EQ(w.hub.Tasks()->DiscountTimes(), 0);
    EXPECT_EQ(SignInWorld::Collectable(m), 1);

    // Collect, then a reload of the scene on the same date (as after a cloud
    // download): nothing becomes collectable again and the counters stay.
    SignInWorld::Collect(m);
    set();
    if (auto go = eng::GameObject::Find("DayManager")) eng::Destroy(go);
    w.hub.world.Step();
    m = w.Start();
    EXPECT_EQ(SignInWorld::Collectable(m), 0);
    EXPECT_EQ(w.hub.Player()->FreeCoinChance(), 0);
    EXPECT_FALSE(w.hub.Tasks()->IsTodayFristWin());
    EXPECT_EQ(w.hub.Tasks()->GiftLevelIndexList.Count(), 1);
    EXPECT_EQ(w.hub.Tasks()->DiscountTimes(), 2);
}
