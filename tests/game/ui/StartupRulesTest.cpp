// The panel manager's start-up popup rules as tables, the debug resets and
// the once-per-leave-time reset of the more-sign-in mark.
#include <gtest/gtest.h>

#include "UiWorld.h"
#include "engine/time/Clock.h"
#include "game/core/Timer.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/shop/FiftyEightySalePanel.h"
#include "game/shop/FirstPurPanel.h"

using namespace game;

namespace {

struct Startup : ::testing::Test {
    uitest::UiWorld w;
    TaskDate* task = TaskDate::GetInstance();
    PlayerInfo* player = PlayerInfo::GetInstance();
    // The first n of 200 levels get mark 0, open without a star, and the rest -1. After Open(70)
    // the 71st entry is still -1, which is how the sale table gets its unreached level 71.
    void Open(int n) {
        auto& marks = LevelDate::GetInstance()->levelStarMark;
        marks.Clear();
        for (int i = 0; i < 200; ++i) marks.Add(i < n ? 0 : -1);
    }
};

}  // namespace

TEST_F(Startup, Charity) {
    Open(20);  // the latest open level's ticket is 1000
    // Owning exactly the ticket price is enough to play: 900 is below 1000 and brings the offer,
    // 1000 does not. Once IsCharity is set, 900 coins no longer bring it either.
    for (auto [coins, offered] : std::vector<std::pair<int, bool>>{{900, true}, {1000, false}}) {
        player->Money(coins);
        EXPECT_EQ(w.ui->IsShowCharityPanelAtStart(), offered) << coins;
    }
    player->Money(900);
    task->IsCharity(true);
    EXPECT_FALSE(w.ui->IsShowCharityPanelAtStart());
}

TEST_F(Startup, TheSale) {
    struct Case {
        const char* name;
        int open;
        bool started, bought;
        int t;
        bool offered;
        WhereFifty_Eighty_sale where;
    };
    // For a started sale, 10800 means run out and 100 still running. One that was not started is
    // offered with the ticker at -1, but not at 0 or 14399. The run-out row is also the one that
    // moves the origin to auto_.
    const Case cases[] = {
        {"cold start, not started, T 0", 80, false, false, 0, false, WhereFifty_Eighty_sale::initial},
        {"started and run out", 80, true, false, 10800, true, WhereFifty_Eighty_sale::auto_},
        {"run out but bought", 80, true, true, 10800, false, WhereFifty_Eighty_sale::initial},
        {"never started, T 14399", 80, false, false, 14399, false, WhereFifty_Eighty_sale::initial},
        {"never started, ticker off", 80, false, false, -1, true, WhereFifty_Eighty_sale::initial},
        {"level 71 unreached", 70, false, false, -1, false, WhereFifty_Eighty_sale::initial},
        {"still running", 80, true, false, 100, false, WhereFifty_Eighty_sale::initial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.open);
        task->IsFiftyEightySaleStart(c.started);
        task->IsFiftyEightySale(c.bought);
        Timer::fiftyEightySaleTimer = c.t;
        auto sale = w.ui->fiftyEightySalePanel();
        // Put back in each round, because an auto_ left by the second row would otherwise fail the
        // third.
        sale->whereFifty_Eighty_Sale = WhereFifty_Eighty_sale::initial;
        EXPECT_EQ(w.ui->IsShowFiftyEightySalePanelAtStart(), c.offered);
        EXPECT_EQ(sale->whereFifty_Eighty_Sale, c.where);
    }
    Timer::fiftyEightySaleTimer = 0;
}

TEST_F(Startup, FirstPurchaseTwoCalendarDaysOn) {
    // These flags are set so that they allow the offer, which leaves the start date and the random
    // draw to decide below.
    task->IsFourteenShowFirPur(true);
    task->IsFirstPurPanelHaveShow(false);
    task->IsFiftyEightySaleStart(false);
    player->IsHaveBuySth(false);
    Date::GetInstance()->IsFirstPurChase(false);
    const eng::DateTime today = eng::Clock::Today();
    // Two days back at noon: an hour later is still two days back.
    task->FirstPurStartTime(today - eng::TimeSpan::FromDays(2) + eng::TimeSpan::FromHours(12));
    // The draw is scripted: 0 shows the offer and 1 does not, for the same start time.
    w.world.Random().ScriptInts({0});
    EXPECT_TRUE(w.ui->IsShowFirstPurAtStart());
    w.world.Random().ScriptInts({1});
    EXPECT_FALSE(w.ui->IsShowFirstPurAtStart());
    // 23:30 two days back: an hour later is yesterday.
    task->FirstPurStartTime(today - eng::TimeSpan::FromDays(2) + eng::TimeSpan::FromMinutes(23 * 60 + 30));
    // Repeats the draw that passed before, so the refusal must come from the date: 23:30 plus an
    // hour is 00:30 the next day, one day back instead of two.
    w.world.Random().ScriptInts({0});
    EXPECT_FALSE(w.ui->IsShowFirstPurAtStart());
    w.world.Random().ClearScripts();
}

#if QB_DEBUG_TOOLS
TEST_F(Startup, DebugResetsSaveEveryKey) {
    // These four values start as true, so a false read back from the data file must have been
    // saved by one of the resets.
    Date::GetInstance()->IsFirstPurChase(true);
    player->IsHaveBuySth(true);
    task->IsFiftyEightySale(true);
    task->IsFiftyEightySaleStart(true);
    w.ui->ResetFirstPur();
    EXPECT_FALSE(DataFile::Load<bool>("isFirstPurChase"));
    EXPECT_FALSE(DataFile::Load<bool>("isHaveBuySth"));
    EXPECT_TRUE(DataFile::Load<bool>("isFourteenShowFirPur"));
    EXPECT_FALSE(DataFile::Load<bool>("isFirstPurPanelHaveShow"));
    EXPECT_TRUE(DataFile::Has("firstPurStartTime"));
    w.ui->ResetFiftyFifty();
    EXPECT_FALSE(DataFile::Load<bool>("isFiftyEightySale"));
    EXPECT_FALSE(DataFile::Load<bool>("isFiftyEightySaleStart"));
    EXPECT_EQ(Timer::fiftyEightySaleTimer, -1);
    Timer::fiftyEightySaleTimer = 0;
}
#endif

TEST_F(Startup, TheMoreSignInMarkResetsOncePerLeaveTime) {
    Date* date = Date::GetInstance();
    // Left at 23:50 with ten minutes of the day left; back at 00:10.
    const eng::DateTime now = eng::Clock::Now();
    // Away for 20 minutes with 600 seconds, ten minutes, of the day left: 20 is more than 10, so
    // the day has turned and the mark goes down.
    date->leaveGameTime = now - eng::TimeSpan::FromMinutes(20);
    date->leaveGameSecondCount = 600;
    task->IsTodayMoreDlgShow(true);
    w.ui->IsTodayMoreDlgShowReset();
    EXPECT_FALSE(task->IsTodayMoreDlgShow());
    // Shown again today, then the scene reloads: the same leave time acts no more.
    task->IsTodayMoreDlgShow(true);
    w.ui->IsTodayMoreDlgShowReset();
    EXPECT_TRUE(task->IsTodayMoreDlgShow());
}
