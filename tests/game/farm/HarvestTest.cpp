// The hourly harvest's rules on the fake clock: the countdown and the due
// switch, the coins of one harvest, collecting (gated by the panel's show
// end, crediting at once), the speed-ups and the day's video offer.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/save/SaveFile.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "game/core/Ctrl.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/events/MissionManager.h"
#include "game/farm/Harvest2Panel.h"
#include "game/play/rules/PropCtrl.h"
#include "game/shop/ADManager.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"
#include "tests/game/farm/FarmWorld.h"

namespace {

using game::CropManager;
using game::Harvest2Panel;

// Builds only what the harvest rules touch: the farm, a hub with its countdown text, and the
// panel, with no scene and no show animation. Tests therefore drive the steps by hand: they set
// the hour's start with Ago, call HarvestTimerHandle and then HarvestDueCheck, and set
// isShowComplete or call ShowPanelComplete before a collection.
class Harvest : public ::testing::Test {
protected:
    farmtest::FarmWorld w;
    CropManager* crops = nullptr;
    game::TaskDate* task = nullptr;
    game::PlayerInfo* player = nullptr;
    Harvest2Panel* panel = nullptr;
    eng::Ref<eng::Text> countdown;
    // Counts the harvestTwice notices only; other mission types add 0.
    int missions = 0;
    // The handle for removing the listener. The lambda captures this fixture, so TearDown must
    // remove it before the fixture dies.
    int listener = 0;

    void SetUp() override {
        // The save goes to this world's folder, whatever an earlier scene pointed it at.
        game::Date::dataPath = eng::SaveFile::DefaultFile;
        w.Stars(40);
        crops = w.Crops();
        task = game::TaskDate::GetInstance();
        player = game::PlayerInfo::GetInstance();
        player->harvestAddition = 0;
        player->isHarvestUpgrade = false;
        player->Money(1000);
        // The hub and its countdown are linked to MyUIManager before a test starts, because
        // collecting and the due check reach them through it.
        auto hub = eng::GameObject::Create("MainPanel")->AddComponent<game::MainPanel>();
        countdown = eng::GameObject::Create("harvestTime", hub->GetGameObject())->AddComponent<eng::Text>();
        hub->harvestTimeText = countdown;
        game::MyUIManager::GetInstance()->mainPanel = hub;
        panel = eng::GameObject::Create("Harvest2Panel")->AddComponent<Harvest2Panel>().Get();
        listener = game::MissionManager::GetInstance()->missionValueChangeDelegare.Add(
            [this](game::MissionsType t) { missions += t == game::MissionsType::harvestTwice; });
    }
    void TearDown() override { game::MissionManager::GetInstance()->missionValueChangeDelegare.Remove(listener); }

    eng::DateTime Now() { return eng::Clock::Now(); }
    // Moves the start of the hour, not the clock: Ago(3600) makes the harvest exactly due while
    // Now() stays the same.
    void Ago(double seconds) { task->HarvestTimer(Now() - eng::TimeSpan::FromSeconds(seconds)); }
    // Fields of crops 3 and 4 fully three-starred, crop 5's field untouched; crops 0 to 5 open.
    void Farm() {
        auto& ff = game::LevelDate::GetInstance()->FF_LevelData;
        ff.Clear();
        for (int i = 0; i < 45; ++i) ff.Add(i < 30 ? 3 : 0);
        for (int k = 0; k < crops->IsHaveOpenCrop.Count(); ++k) crops->IsHaveOpenCrop[k] = k <= 5;
    }
};

// The display is one second short of the full time: 3599 minus the elapsed seconds, or 1799 under
// a speed-up, and not below zero. At 599 s that gives 3000 s, shown as 50:00, or 1200 s, shown as
// 20:00.
TEST_F(Harvest, TheCountdownRunsFromTheHourStartAndUnderASpeedUpFromHalfAnHour) {
    struct Case {
        double elapsed;
        const char* plain;
        const char* speedUp;
    };
    const Case cases[] = {{0, "59:59", "29:59"},   {59, "59:00", "29:00"},  {60, "58:59", "28:59"},
                          {599, "50:00", "20:00"}, {1799, "30:00", "00:00"}, {3599, "00:00", "00:00"},
                          {3600, "00:00", "00:00"}};
    for (const Case& c : cases)
        for (bool half : {false, true}) {
            Ago(c.elapsed);
            crops->isHalfTime = half;
            EXPECT_EQ(crops->HarvestTimerHandle(), half ? c.speedUp : c.plain) << c.elapsed << " s, speed-up " << half;
        }
    // A clock set back before the hour's start still counts forward.
    crops->isHalfTime = false;
    // A start 100 s in the future counts as 100 s elapsed: 3599 - 100 = 3499 s, which is 58:19.
    task->HarvestTimer(Now() + eng::TimeSpan::FromSeconds(100));
    EXPECT_EQ(crops->HarvestTimerHandle(), "58:19");
}

// Two flags are involved: timeToHarvest says the hour is over, isCanHarvest that the plants stand
// ripe. The second has to wait for a plant layer, so a check made after the hour is over must
// still be able to set it.
TEST_F(Harvest, TheHarvestFallsDueOnceAndWaitsForAPlantLayer) {
    // At 3599 s the countdown already reads 00:00, but the harvest falls due only at 3600 s.
    Ago(3599);
    crops->HarvestTimerHandle();
    crops->HarvestDueCheck();
    EXPECT_FALSE(crops->timeToHarvest);
    Ago(3600);
    // Set so that its clearing can be seen when the harvest falls due.
    crops->isContinueSpeedUp = true;
    crops->HarvestTimerHandle();
    crops->HarvestDueCheck();
    EXPECT_TRUE(crops->timeToHarvest);
    EXPECT_FALSE(crops->isContinueSpeedUp);
    EXPECT_FALSE(crops->isCanHarvest) << "no plant layer yet";

    w.ShowMap1();
    crops->HarvestDueCheck();
    EXPECT_TRUE(crops->isCanHarvest);
    EXPECT_EQ(farmtest::Ripe(w.List(1)), w.List(1)->crops.Count());
    EXPECT_FALSE(countdown->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(game::MyUIManager::GetInstance()->mainPanel->isCollectText);
    // Once due, later checks change nothing.
    countdown->GetGameObject()->SetActive(true);
    crops->HarvestDueCheck();
    EXPECT_TRUE(countdown->GetGameObject()->ActiveSelf());
}

TEST_F(Harvest, TheAmountCountsOpenCropsByTheirFieldsUpToTheFirstGap) {
    Farm();
    // 2000 for the farm, 50 for each of the six open crops, and 200 more for each of crops 3 and 4
    // with their full fields: 2000 + 300 + 400 = 2700. The upgrade makes it 2700 x 1.5 = 4050.
    EXPECT_EQ(Harvest2Panel::HarvestMoneyAccount(), 2700);
    EXPECT_EQ(panel->harvestMoney, 2700);
    // The call also fills the panel's table by crop: 50 + 200 for crop 3, and the plain 50 for
    // crop 5.
    EXPECT_EQ(panel->harversMoney[3], 250);
    EXPECT_EQ(panel->harversMoney[5], 50);
    player->isHarvestUpgrade = true;
    EXPECT_EQ(Harvest2Panel::HarvestMoneyAccount(), 4050);
    player->isHarvestUpgrade = false;
    // The barn prices its stock the same way.
    player->barn_stock_count = 2;
    EXPECT_EQ(player->Barn_Coin_Count(), 5400);
    // The count stops at the first closed crop, so crops 3 to 5 bring nothing although they are
    // open: 2000 + 50 + 50 = 2100. The table is rebuilt as well, which is why crop 3's entry is
    // gone.
    crops->IsHaveOpenCrop[2] = false;
    EXPECT_EQ(Harvest2Panel::HarvestMoneyAccount(), 2100);
    EXPECT_FALSE(panel->harversMoney.ContainsKey(3));
}

// Clicks collect twice, before and after the show's end, and checks that only the second counts:
// it restarts the hour, saves, and credits the coins once, however many icons land later.
TEST_F(Harvest, CollectingRestartsTheHourAndCreditsTheCoinsAtOnceAndOnce) {
    Farm();
    player->harvestAddition = 1;  // the pass bonus: 2700 x 1.3
    Ago(4000);
    crops->timeToHarvest = crops->isCanHarvest = true;
    const int harvests = player->HarvestCount();
    const int collected = player->HarvestMoney();
    panel->HARVEST2_PANEL_ACTIVE(true);
    panel->CollectBtnClick();
    EXPECT_TRUE(crops->timeToHarvest) << "nothing before the show animation ends";
    EXPECT_EQ(player->Money(), 1000);

    // Stands in for the end of the show animation by calling its handler by name; this is what
    // opens the gate for the next click.
    panel->CallByName("ShowPanelComplete");
    panel->CollectBtnClick();
    EXPECT_FALSE(crops->timeToHarvest);
    EXPECT_FALSE(crops->isCanHarvest);
    EXPECT_EQ(player->HarvestCount(), harvests + 1);
    // Read back from the save rather than from the player, so the collection itself must have
    // written it.
    EXPECT_EQ(game::DataFile::Load<int>("harvestCount"), harvests + 1);
    EXPECT_EQ(game::DataFile::Load<eng::DateTime>("harvestTimer"), Now());
    EXPECT_EQ(missions, 1);
    EXPECT_EQ(countdown->text, "59:59");
    EXPECT_FALSE(panel->isActiving);
    // Credited in the same step, saved: a quit before any coin icon lands keeps them.
    EXPECT_EQ(player->Money(), 1000 + 3510);
    EXPECT_EQ(game::DataFile::Load<int>("money"), 1000 + 3510);
    panel->GetHarvestMoney();  // a landing icon
    EXPECT_EQ(player->Money(), 1000 + 3510);
    EXPECT_EQ(player->HarvestMoney(), collected + 3510);
}

// The speed-up click is also a collection: it uses up the day's offer, restarts the hour and
// halves it, so the next harvest falls due after 1800 s instead of 3600 s.
TEST_F(Harvest, TheVideoSpeedUpHalvesTheHourForTwoHours) {
    Ago(4000);
    panel->isShowComplete = true;
    panel->HarvestSpeedUp();
    EXPECT_FALSE(task->IsTodayFristHarvest());
    EXPECT_TRUE(crops->isHalfTime);
    EXPECT_EQ(countdown->text, "29:59");
    EXPECT_EQ(crops->HarvestTimerHandle(), "29:59");
    w.world.Clock().Advance(eng::TimeSpan::FromSeconds(1799));
    crops->HarvestTimerHandle();
    crops->HarvestDueCheck();
    EXPECT_FALSE(crops->timeToHarvest);
    w.world.Clock().Advance(eng::TimeSpan::FromSeconds(1));
    crops->HarvestTimerHandle();
    crops->HarvestDueCheck();
    EXPECT_TRUE(crops->timeToHarvest);

    // Started 7300 s ago: the next collection switches it off.
    task->HarvestSpeedUpTime(Now() - eng::TimeSpan::FromSeconds(7300));
    // Set again because closing the panel after the first collection cleared it, and the click
    // would be ignored.
    panel->isShowComplete = true;
    panel->CollectBtnClick();
    EXPECT_FALSE(crops->isHalfTime);
    EXPECT_EQ(countdown->text, "59:59");
    EXPECT_EQ(crops->HarvestTimerHandle(), "59:59");
}

// The first row meets all the conditions and each of the others breaks just one, so a failing row
// names the condition at fault.
TEST_F(Harvest, TheDaysVideoOfferNeedsLevel15AVideoAndNoPassBonus) {
    auto ads = eng::GameObject::Create("ADManager")->AddComponent<game::ADManager>();
    game::Ctrl::GetInstance()->adManager = ads;
    struct Case {
        bool today, level15, noAds;
        int bonus;
        bool offer;
    };
    const Case cases[] = {{true, true, false, 0, true},  {false, true, false, 0, false}, {true, false, false, 0, false},
                          {true, true, true, 0, false},  {true, true, false, 1, false}};
    auto* date = game::Date::GetInstance();
    // A leave at this moment with a whole day still to run keeps the new-day rule out of the
    // table; otherwise it could bring back an offer that a row has marked as used.
    date->leaveGameTime = Now();
    date->leaveGameSecondCount = 86400;  // no new day since the leave
    for (const Case& c : cases) {
        w.Stars(c.level15 ? 20 : 10);
        task->IsTodayFristHarvest(c.today);
        ads->thereIsNoAds = c.noAds;
        player->harvestAddition = c.bonus;
        EXPECT_EQ(Harvest2Panel::IsShowAD(), c.offer) << c.today << c.level15 << c.noAds << c.bonus;
    }
    // Left at 23:00 (3599 s of the day left), back at 00:30: offered again, and only once.
    w.Stars(20);
    ads->thereIsNoAds = false;
    player->harvestAddition = 0;
    // From 23:00 to 00:30 is 5400 s, more than the 3599 s left of that day, so a new day has begun
    // and the offer marked as used comes back.
    w.world.Clock().Set(eng::DateTime(2025, 1, 7, 0, 30, 0));
    date->leaveGameTime = eng::DateTime(2025, 1, 6, 23, 0, 0);
    date->leaveGameSecondCount = 3599;
    task->IsTodayFristHarvest(false);
    EXPECT_TRUE(Harvest2Panel::IsShowAD());
    panel->isShowComplete = true;
    panel->HarvestSpeedUp();
    // Asked twice with the leave time still on the day before: the check must not hand out the
    // same new day's offer again once it has been used.
    EXPECT_FALSE(Harvest2Panel::IsShowAD());
    EXPECT_FALSE(Harvest2Panel::IsShowAD());
}

}  // namespace
