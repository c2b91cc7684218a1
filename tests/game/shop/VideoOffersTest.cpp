// The small video offers: the ticket discount, the free gift after three
// losses, and the sign-in's collect-again panel, on the fake clock with
// scripted draws; the video's grant is paid as the ad controller pays it.
#include <gtest/gtest.h>

#include "ShopWorld.h"
#include "engine/math/Random.h"
#include "engine/time/Clock.h"
#include "game/events/DayManager.h"
#include "game/play/flow/LevelManager.h"
#include "game/shop/ADPanel.h"
#include "game/shop/GiftPanel.h"
#include "game/shop/MoreDlgPanel.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/NoAdsPanel.h"

using namespace game;
using shoptest::ShopWorld;

namespace {

// The ad controller's end of a watched video of that kind.
void Grant(ShopWorld& s, RewardVideoType kind) {
    // The callback takes no argument and reads the kind from the controller, so the kind must be
    // set first.
    s.ads->rewardVideoType = kind;
    s.ads->ADFinishCallBack();
}

// Discount tests start with no discount running and no ticket reduction. ShopWorld does not reset
// the ADPanel statics or these counters, so SetUp does it before it fetches the panel.
struct Discount : ::testing::Test {
    ShopWorld s;
    void SetUp() override {
        ADPanel::isDiscount = false;
        ADPanel::isShowing = false;
        // 1200 seconds, the twenty minutes a discount lasts.
        ADPanel::discountTimeCount = 1200;
        s.Player()->TicketReduction(0);
        s.Player()->RewardVideoShowTimes(0);
        TaskDate::GetInstance()->DiscountTimes(0);
        TaskDate::GetInstance()->DiscountTime(eng::DateTime::MinValue);
        panel = s.ui()->GetPanel<ADPanel>();
    }
    // Declared after the world, so this reference is released before the world is destroyed.
    eng::Ref<ADPanel> panel;
    // The player record outlives the world, so a reduction left here would keep the discount on in
    // later tests.
    void TearDown() override { s.Player()->TicketReduction(0); }
    // Moves the fake clock directly instead of running the world through RunFor.
    void Advance(double seconds) { s.w.world.Clock().Advance(eng::TimeSpan::FromSeconds(seconds)); }
};

TEST_F(Discount, TheVideoStartsTwentyMinutesCountedDownToTheLastSecond) {
    s.SetVideo(true);
    panel->WatchBtnClick();
    // The press counts the video; the grant is a separate step that the test makes itself.
    EXPECT_EQ(s.Player()->RewardVideoShowTimes(), 1);
    // The offer is opened so that the grant has something to hide.
    ADPanel::AD_PANEL_ACTIVE(true);
    Grant(s, RewardVideoType::ticket_discount);
    EXPECT_FALSE(ADPanel::isShowing);
    EXPECT_TRUE(EntrancePanel::GetInstance()->isActiving);  // hiding the offer brings the dialog back
    EXPECT_EQ(TaskDate::GetInstance()->DiscountTimes(), 1);

    // The timer runs one ahead of the seconds passed, and the text is 1199 less the timer, not
    // below zero. At 0 seconds the timer is 1 and 1198 reads 19:58; at 61 it is 62 and 1137 reads
    // 18:57. At 1198 seconds the text reaches 00:00, and it stays so at 1199 with the discount
    // still on. At 1200 the timer is 1201, past the limit, and the discount is off.
    struct Step {
        double after;  // seconds since the previous check
        bool on;
        const char* text;
    } steps[] = {{0, true, "19:58"}, {61, true, "18:57"}, {1199 - 62, true, "00:00"}, {1, true, "00:00"},
                 {1, false, "00:00"}};
    for (const auto& step : steps) {
        Advance(step.after);
        EXPECT_EQ(ADPanel::IsDiscount(), step.on) << ADPanel::discountTimer;
        EXPECT_EQ(ADPanel::DiscountTimerHandle(), step.text) << ADPanel::discountTimer;
    }
    EXPECT_EQ(ADPanel::discountTimer, 1201);
}

// The world starts without a video, so the press is not counted and the notice opens instead.
TEST_F(Discount, WithoutAVideoTheOfferShowsTheNotice) {
    panel->WatchBtnClick();
    EXPECT_EQ(s.Player()->RewardVideoShowTimes(), 0);
    EXPECT_EQ(NoAdsPanel::GetInstance()->tipsType, TipsType::NoAdv);
}

TEST_F(Discount, ThePassReductionKeepsItOnAndCountsToTheMonthlyRefresh) {
    // No discount has been started, so the reduction alone keeps IsDiscount true in every case
    // below.
    s.Player()->TicketReduction(2);
    // Days and hours show the whole units left plus one: 3 days 5 hours gives 4d, and exactly 5
    // hours gives 6h. Under an hour the text is minutes and seconds.
    struct Case {
        eng::TimeSpan left;
        const char* text;
    } cases[] = {{eng::TimeSpan(3, 5, 0, 0), "4d"},
                 {eng::TimeSpan(5, 0, 0), "6h"},
                 {eng::TimeSpan(0, 9, 5), "09:05"},
                 {eng::TimeSpan(0, 0, 7), "00:07"}};
    for (const auto& c : cases) {
        s.Player()->NextMonthRefreshTime(eng::Clock::Now() + c.left);
        EXPECT_TRUE(ADPanel::IsDiscount());
        EXPECT_EQ(ADPanel::DiscountTimerHandle(), c.text);
    }
}

// The first row meets every condition, and each later row breaks just one: the field mode, the 61
// open levels, or the cohort limit.
TEST_F(Discount, TheRandomBoosterButtonFollowsTheFieldLevel61AndTheCohortLimit) {
    struct Case {
        bool fertile;
        int open;
        bool cohort;  // a limited cohort that bought something
        bool shown;
    } cases[] = {{false, 61, false, true},
                 {true, 61, false, false},
                 {false, 60, false, false},
                 {false, 61, true, false}};
    for (const auto& c : cases) {
        ShopWorld::OpenLevels(c.open);
        MyGameManager::GetInstance()->isFertileFieldMode = c.fertile;
        // Both flags follow the cohort column, because the limit concerns a player of the cohort
        // who has also bought something.
        s.Player()->Google_CA_GB_22600(c.cohort);
        s.Player()->IsHaveBuySth(c.cohort);
        // The button is chosen in the course of the grant, so each row's state has to be in place
        // before it.
        Grant(s, RewardVideoType::ticket_discount);
        EXPECT_EQ(EntrancePanel::GetInstance()->adType == EntrancePanel::EntranceADType::RandomDaoJu, c.shown)
            << c.fertile << c.open << c.cohort;
    }
    // ShopWorld does not reset this mode, so it is put back by hand.
    MyGameManager::GetInstance()->isFertileFieldMode = false;
}

TEST_F(Discount, TheBoosterStartsOneWithoutAVideo) {
    // No press and no grant: this call alone starts the same countdown and counts as one discount,
    // in memory and in the save file.
    ADPanel::OpenDaoJuDiscount();
    EXPECT_TRUE(ADPanel::IsDiscount());
    EXPECT_EQ(ADPanel::DiscountTimerHandle(), "19:58");
    EXPECT_EQ(TaskDate::GetInstance()->DiscountTimes(), 1);
    EXPECT_EQ(ShopWorld::Saved("discountTimes"), 1);
}

// Gift tests start after a third loss on level 12, with the gift due and the player on the way to
// the map. Tests that need a certain gift script the draw before they show the panel.
struct Gift : ::testing::Test {
    ShopWorld s;
    eng::Ref<GiftPanel> panel;
    void SetUp() override {
        TaskDate::GetInstance()->GiftLevelIndexList.Clear();
        LevelManager::getinstance()->currentLevel = 12;
        LevelManager::getinstance()->sameLevelLoseTime = 3;
        LevelManager::getinstance()->endLevelOperation = EndLevelOperation::ToMap;
        GiftPanel::isSendGift = true;
        panel = s.ui()->GetPanel<GiftPanel>();
    }
    void TearDown() override {
        // Scripted draws and isSendGift are static, so what a test leaves over would reach the
        // next one.
        eng::Random::ClearScripts();
        GiftPanel::isSendGift = false;
    }
};

TEST_F(Gift, ShowingRecordsTheLevelAndRestartsTheLossCount) {
    // The draw is made while the panel is being shown, so it has to be scripted before.
    eng::Random::ScriptInts({1});
    panel->ShowGiftPanel();
    EXPECT_TRUE(panel->isActiving);
    // Showing uses up the pending gift, and the loss count starts again from zero.
    EXPECT_FALSE(GiftPanel::isSendGift);
    EXPECT_EQ(LevelManager::getinstance()->sameLevelLoseTime, 0);
    EXPECT_EQ(panel->giftType, 1);
    // Read from the save file, so the level must have been stored and not only added to the list
    // in memory.
    const auto saved = DataFile::Load<eng::List<int>>("GiftLevelIndexList", {});
    ASSERT_EQ(saved.Count(), 1);
    EXPECT_EQ(saved[0], 12);
}

// A draw of 1 pays one add5 and a draw of 0 one wild card. The second pass shows the panel again
// with isSendGift already false, so ShowGiftPanel itself does not depend on that flag.
TEST_F(Gift, TheVideoPaysTheDrawnGiftOnceAndClosesAfterItsFlight) {
    struct Case {
        int draw;
        int add5, wild;
    } cases[] = {{1, 1, 0}, {0, 0, 1}};
    for (const auto& c : cases) {
        s.Player()->Add5Count(0);
        s.Player()->WildCardCount(0);
        eng::Random::ScriptInts({c.draw});
        panel->ShowGiftPanel();
        s.SetVideo(true);
        // Cleared in each pass, so that the count of 1 below belongs to this pass's press.
        s.Player()->RewardVideoShowTimes(0);
        panel->WatchBtnClick();
        EXPECT_EQ(s.Player()->RewardVideoShowTimes(), 1);
        Grant(s, RewardVideoType::free_gift);
        // With a video available again, the second press can only be refused because the gift is
        // being paid.
        s.SetVideo(true);
        // The gift is in the save file before the world has run at all, so it does not wait for
        // the flight.
        EXPECT_EQ(ShopWorld::Saved("add5Count"), c.add5);
        EXPECT_EQ(ShopWorld::Saved("wildCardCount"), c.wild);
        // A second press while the gift is paid starts no video.
        panel->WatchBtnClick();
        EXPECT_EQ(s.Player()->RewardVideoShowTimes(), 1);
        // The panel is still open at 1.7 seconds and closed at 1.9, so the close falls between the
        // two.
        s.w.world.RunFor(1.7);
        EXPECT_TRUE(panel->isActiving);
        s.w.world.RunFor(0.2);
        EXPECT_FALSE(panel->isActiving);
        // Still one item in total: the flight that has ended added nothing.
        EXPECT_EQ(s.Player()->Add5Count() + s.Player()->WildCardCount(), 1);
    }
}

// The first close keeps the fixture's ToMap and leaves the game in Selecting. The second follows a
// Retry and must lead back into the same level. No draw is scripted, since the gift does not
// matter here.
TEST_F(Gift, ClosingAfterARetryReplaysTheLevel) {
    MyGameManager* flow = MyGameManager::GetInstance();
    panel->ShowGiftPanel();
    panel->CloseBtnClick();
    EXPECT_EQ(flow->gameState, GameState::Selecting);
    panel->ShowGiftPanel();
    LevelManager::getinstance()->endLevelOperation = EndLevelOperation::Retry;
    panel->CloseBtnClick();
    EXPECT_FALSE(panel->isActiving);
    EXPECT_EQ(flow->gameState, GameState::Waiting);  // the level's entry dialog opens again
    EXPECT_EQ(LevelManager::getinstance()->currentLevel, 12);
}

// The fixture hands one Day to DayManager as the collected day, and Show rewrites that same object
// before each opening.
struct MoreDlg : ::testing::Test {
    ShopWorld s;
    eng::Ref<MoreDlgPanel> panel;
    eng::Ref<Day> day;
    void SetUp() override {
        panel = s.ui()->GetPanel<MoreDlgPanel>();
        day = eng::GameObject::Create("day")->AddComponent<Day>();
        DayManager::GetInstance()->collectDay = day;
        // With this flag true, hiding the panel does not open the next level; the queue test below
        // clears it to reach that path.
        TaskDate::GetInstance()->IsFristInSiwLevel(true);
    }
    // The rewards are written before the panel opens, because the layout and texts are made from
    // them at that moment.
    void Show(DayType t1, int c1, DayType t2, int c2) {
        day->type = t1;
        day->count = c1;
        day->type2 = t2;
        day->count2 = c2;
        panel->MOREDLG_PANEL_ACTIVE(true);
    }
};

TEST_F(MoreDlg, TheLayoutFollowsTheDaysOneOrTwoRewards) {
    // A lone reward moves down to y -86, while with two the first stays at 60. Coins have no x in
    // their text and sit at another place: 0 instead of -63 in the first slot, -118 instead of -63
    // in the second. Collect and BigPrice hide their pictures but still set the texts. A null
    // text2 marks a day without a second reward.
    struct Case {
        DayType t1, t2;
        bool pic1, pic2;
        float x1, y1, x2;
        const char *text1, *text2;
    } cases[] = {
        {DayType::WildCard, DayType::None, true, false, -63, -86, 0, "x2", nullptr},
        {DayType::Money, DayType::Undo, true, true, 0, 60, -63, "2", "x3"},
        {DayType::Add5, DayType::Money, true, true, -63, 60, -118, "x2", "3"},
        {DayType::Collect, DayType::BigPrice, false, false, -63, 60, -63, "x2", "x3"},
    };
    for (const auto& c : cases) {
        // Both pictures go back to their starting places, so no row inherits the positions of the
        // row before it.
        panel->propImage1->GetTransform()->SetLocalPosition({0, 60, 0});
        panel->propImage2->GetTransform()->SetLocalPosition({0, -100, 0});
        Show(c.t1, 2, c.t2, 3);
        const auto at1 = panel->propImage1->GetTransform()->LocalPosition();
        EXPECT_EQ(panel->propImage1->GetGameObject()->ActiveSelf(), c.pic1);
        EXPECT_FLOAT_EQ(at1.x, c.x1);
        EXPECT_FLOAT_EQ(at1.y, c.y1);
        EXPECT_EQ(panel->prop1Text->text, c.text1);
        if (c.text2) {
            EXPECT_EQ(panel->propImage2->GetGameObject()->ActiveSelf(), c.pic2);
            EXPECT_FLOAT_EQ(panel->propImage2->GetTransform()->LocalPosition().x, c.x2);
            EXPECT_EQ(panel->prop2Text->text, c.text2);
        } else {
            EXPECT_FALSE(panel->prop2Text->GetGameObject()->ActiveSelf());
        }
        panel->MOREDLG_PANEL_ACTIVE(false);
    }
}

// The 100 coins held and the 50 granted make 150, already saved half a second after the grant.
TEST_F(MoreDlg, TheGrantPaysBothRewardsAtOnceAndTheFlightsPayNothingMore) {
    s.Player()->Money(100);
    Show(DayType::Money, 50, DayType::WildCard, 2);
    Grant(s, RewardVideoType::moreDlg);
    s.w.world.RunFor(0.5);
    // What a reload would read if the process ended now.
    EXPECT_EQ(ShopWorld::Saved("money"), 150);
    EXPECT_EQ(ShopWorld::Saved("wildCardCount"), 2);
    // Long enough for the flights to land and the panel to close; the totals must not move again.
    s.w.world.RunFor(4);
    EXPECT_FALSE(panel->isActiving);
    EXPECT_EQ(s.Player()->Money(), 150);
    EXPECT_EQ(s.Player()->WildCardCount(), 2);
}

TEST_F(MoreDlg, OnlyRealRewardsArePaid) {
    // Prop, Collect and BigPrice pay nothing here, and the panel closes even when neither reward
    // pays.
    struct Case {
        DayType t1, t2;
        int undo, freePlay;
    } cases[] = {{DayType::Undo, DayType::None, 4, 0},
                 {DayType::FreePlay, DayType::Prop, 0, 4},
                 {DayType::Collect, DayType::BigPrice, 0, 0}};
    for (const auto& c : cases) {
        s.Player()->RevokeCount(0);
        s.Player()->FreePlayCount(0);
        // The two slots have different counts, 4 and 9, so an amount taken from the wrong slot
        // would show.
        Show(c.t1, 4, c.t2, 9);
        Grant(s, RewardVideoType::moreDlg);
        s.w.world.RunFor(3);
        EXPECT_EQ(s.Player()->RevokeCount(), c.undo);
        EXPECT_EQ(s.Player()->FreePlayCount(), c.freePlay);
        EXPECT_EQ(s.Player()->Money(), 0);
        EXPECT_FALSE(panel->isActiving);
    }
}

TEST_F(MoreDlg, TheHideGoesOnWithTheQueueOrOpensTheNextLevelOnce) {
    int released = 0;
    // Stands for whatever waits behind the panel in the queue; the close must release it exactly
    // once.
    EventQueue::AddLast([&] { ++released; });
    Show(DayType::Undo, 1, DayType::None, 0);
    panel->CloseMoreDlgPanel();
    EXPECT_EQ(released, 1);  // the queue went on
    MyGameManager* flow = MyGameManager::GetInstance();
    EXPECT_EQ(flow->gameState, GameState::Selecting);

    // The second half starts with an empty queue and the flag off, so the close goes to the level
    // after 20.
    EventQueue::Clear();
    TaskDate::GetInstance()->IsFristInSiwLevel(false);
    LevelManager::getinstance()->currentLevel = 20;
    Show(DayType::Undo, 1, DayType::None, 0);
    panel->CloseMoreDlgPanel();
    EXPECT_FALSE(panel->isActiving);
    EXPECT_EQ(flow->gameState, GameState::Waiting);  // the entry dialog of level 21
    EXPECT_EQ(LevelManager::getinstance()->currentLevel, 21);
    // The close turns the flag back on, so the next hide does not open another level.
    EXPECT_TRUE(TaskDate::GetInstance()->IsFristInSiwLevel());
}

TEST_F(MoreDlg, ShowingAtStartWaitsHalfASecondAndStopsTheWinScreensNextLevel) {
    panel->ShowPanelAtStart();
    // Today's showing is recorded at once, before the panel itself is visible.
    EXPECT_TRUE(TaskDate::GetInstance()->IsTodayMoreDlgShow());
    // The checks at 0.4 and 0.6 seconds sit on either side of the half-second wait.
    s.w.world.RunFor(0.4);
    EXPECT_FALSE(panel->isActiving);
    s.w.world.RunFor(0.2);
    EXPECT_TRUE(panel->isActiving);
    s.SetVideo(false);
    // With no video to play, the press opens the notice.
    panel->CollectBtnClick();
    EXPECT_EQ(NoAdsPanel::GetInstance()->tipsType, TipsType::NoAdv);
}

}  // namespace
