// The popups around the pass: the missions panel's countdowns and its way
// back to the pass, the new-season tips with the back key, and the gold-pass
// upsell (when it is due, its close over the pass, its end after a purchase).
#include "PassPanelWorld.h"
#include "game/events/GoldGuidePanel.h"
#include "game/events/PassTipsPanel.h"
#include "game/play/flow/MyGameManager.h"
#include "game/ui/NoAdsPanel.h"

using namespace game;
using passtest::PassPanelWorld;
using DT = eng::DateTime;

TEST(MissionPanelView, TheCountdownsRunToMidnightAndToTheNextWeeklyMissions) {
    struct Case {
        DT now;
        std::string daily, weekly;
    };
    // Daily: the whole seconds to midnight plus 2, hours 0 past a day; weekly:
    // to the next week's missions until week 4, then to the season's end.
    // The clock stands a few frames past each time when the panel opens.
    const Case cases[] = {
        {DT(2025, 3, 16, 0, 59, 0), "23:01:01", "143:01:01"},  // week 3
        {DT(2025, 3, 17, 0, 0, 0), "0:00:01", "120:00:01"},
        {DT(2025, 3, 17, 23, 59, 59), "0:00:02", "96:00:02"},
        {DT(2025, 3, 25, 12, 0, 0), "12:00:01", "156:00:01"},  // week 4: to April 1
        {DT(2025, 3, 30, 12, 0, 0), "12:00:01", "36:00:01"},   // week 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.ToString());
        PassPanelWorld w(c.now);
        MissionPanel* panel = w.Missions();
        panel->MISSION_PANEL_ACTIVE(true);
        EXPECT_EQ(panel->dailyText->text, c.daily);
        EXPECT_EQ(panel->weeklyText->text, c.weekly);
        EXPECT_TRUE(panel->IsInvoking("GetDailyTimer"));
        EXPECT_TRUE(panel->IsInvoking("GetWeeklyTimer"));
        panel->MISSION_PANEL_ACTIVE(false);
        EXPECT_FALSE(panel->IsInvoking("GetDailyTimer"));
        EXPECT_FALSE(panel->IsInvoking("GetWeeklyTimer"));
    }
    EXPECT_EQ(MissionPanel::CountdownText(3 * 3600 + 9 * 60 + 5, false), "3:09:05");
    EXPECT_EQ(MissionPanel::CountdownText(86400, false), "0:00:00");
    EXPECT_EQ(MissionPanel::CountdownText(200 * 3600 + 600, true), "200:10:00");
}

TEST(MissionPanelView, CloseOpensThePassAndAHarvestRowOnlyCloses) {
    PassPanelWorld w;
    MissionPanel* panel = w.Missions();
    panel->MISSION_PANEL_ACTIVE(true);
    w.world.RunFor(0.5);
    w.world.Tap(panel->closeBtn->GetGameObject()->Path());
    w.world.RunFor(0.5);
    EXPECT_FALSE(panel->isActiving);
    EXPECT_TRUE(PassPanel::Get()->IsVisible());

    // The pass's missions button comes back here.
    w.world.Tap(PassPanel::Get()->missionExtraPointsBtn->GetGameObject()->Path());
    w.world.RunFor(0.5);
    EXPECT_TRUE(panel->isActiving);
    EXPECT_FALSE(PassPanel::Get()->isActiving);

    Mission* row = panel->dailyMissionItems[0].Get();
    row->missionsType = MissionsType::harvestTwice;
    row->GotoCompleteBtnClick();
    EXPECT_FALSE(panel->isActiving);
    EXPECT_FALSE(PassPanel::Get()->isActiving);
}

TEST(PassTips, TheBackKeyClosesTheGuideAndTheQueueGoesOn) {
    PassPanelWorld w;
    eng::GameObject::Create("MyGameManager")->AddComponent<MyGameManager>();
    w.world.Step();
    auto ui = w.ui.ui;
    auto guide = ui->GetPanel<PassTipsPanel>();
    bool nextShown = false;
    EventQueue::AddLast(EventQueue::PanelStep<PassTipsPanel>(guide, [](PassTipsPanel& p) { p.ShowNewSeasonGuide(); },
                                                             "PassTipsPanel"));
    EventQueue::AddLast([&] { nextShown = true; });
    EventQueue::Dequeue();
    w.world.RunFor(0.5);
    ASSERT_TRUE(guide->isActiving);
    EXPECT_TRUE(guide->newTextImage->ActiveSelf());
    MyGameManager::GetInstance()->BackBtn();  // the back key's handler
    w.world.RunFor(0.5);
    EXPECT_FALSE(guide->isActiving);
    EXPECT_TRUE(nextShown);
    EXPECT_EQ(PassPanel::Get()->timeText->text, "12 Days");  // March 20 to April 1

    // The close button hides while the pass tutorial runs.
    w.hub.Tasks()->IsPassTips(1);
    guide->PassTipsPanelActive(true);
    EXPECT_FALSE(guide->closeBtn->GetGameObject()->ActiveSelf());
}

TEST(GoldGuide, ItIsDueAtEachNewFifthGradeWithoutTheGoldPass) {
    PassPanelWorld w;
    PlayerInfo* p = w.Player();
    struct Case {
        int grade, lastDue;
        bool gold, due;
    };
    const Case cases[] = {{4, 0, false, false}, {6, 0, false, false},  {10, 0, false, true},
                          {10, 10, false, false}, {15, 10, false, true}, {10, 0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.grade) + " after " + std::to_string(c.lastDue));
        p->PassGrade(c.grade);
        p->IsBuyPass(c.gold);
        GoldGuidePanel::isShowPanel = c.lastDue;
        EXPECT_EQ(GoldGuidePanel::IsShowPanel(), c.due);
    }
}

TEST(GoldGuide, AfterAPurchaseItGoesAtItsHideEndAndComesBackNew) {
    PassPanelWorld w;
    w.Player()->GoldPassGroup("B");
    PassPanel* pass = w.Open(20, false);
    auto ui = w.ui.ui;
    auto upsell = ui->GetPanel<GoldGuidePanel>();
    upsell->goldGuidePanelForm = GoldGuidePanelForm::passPanel;
    upsell->GoldGuidePanelActive(true);
    w.world.RunFor(0.5);
    EXPECT_EQ(upsell->goldPassPrice->text, "BUY\n$4.99");
    EXPECT_TRUE(upsell->sr->Enabled());
    // The strip: the gold cells reached.
    upsell->GenerateAward();
    EXPECT_EQ(upsell->awards.size(), 4u);
    EXPECT_EQ(upsell->awards[0]->GetComponent<missionAward>().Get(), nullptr);

    // Offline, the buy button shows the network notice.
    w.world.Sdk().SetReachable(false);
    pass->PurChaseInPassPanel();
    w.world.Tap(upsell->buyBtn->GetGameObject()->Path());
    EXPECT_EQ(NoAdsPanel::GetInstance()->tipsType, TipsType::NoNetToPurchase);
    EXPECT_FALSE(pass->purchaseGoldInPassPanel);

    w.Player()->IsBuyPass(true);
    upsell->BtnClick();
    w.world.RunFor(1);
    EXPECT_FALSE(ui->IsExist<GoldGuidePanel>());
    auto again = ui->GetPanel<GoldGuidePanel>();
    ASSERT_TRUE(again);
    EXPECT_NE(again.Get(), upsell.Get());
}
