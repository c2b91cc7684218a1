// The first-purchase offer and the 50/80 sale: the countdown, the window, the
// refused showing in the last seconds, the grants and their flags.
#include <gtest/gtest.h>

#include "ShopWorld.h"
#include "engine/io/File.h"
#include "engine/time/Clock.h"
#include "game/core/Jsons.h"
#include "game/ui/TopCanvas.h"

using namespace game;
using shoptest::ShopWorld;

namespace {

// Builds the full product id from its suffix, as ProcessPurchase takes it.
std::string Id(const std::string& suffix) { return std::string(IAPLearn::kPrefix) + suffix; }

// Moves the stored start back from the current game clock. The age holds only at the moment of the
// call, so the tests update the countdown before running more time.
void StartedAgo(int seconds) {
    TaskDate::GetInstance()->FirstPurStartTime(eng::Clock::Now() - eng::TimeSpan::FromSeconds(seconds));
}

TEST(FirstPurchase, Countdown) {
    ShopWorld s;
    // The text is 3599 minus the elapsed seconds. At 45 that leaves 3554, or 59:14; at 600 it
    // leaves 2999, or 49:59; at 3599 it reaches 00:00 while still inside the window.
    const std::pair<int, const char*> cases[] = {
        {0, "59:59"}, {45, "59:14"}, {600, "49:59"}, {3000, "09:59"}, {3595, "00:04"}, {3599, "00:00"}};
    for (auto [t, text] : cases) {
        StartedAgo(t);
        FirstPurPanel::FirstPurTimerStrHandle();
        EXPECT_EQ(FirstPurPanel::time, text) << t;
        EXPECT_EQ(FirstPurPanel::timer, t);
    }
    // Past the window the panel reads 00:00 and the kept text stays.
    FirstPurPanel::time = "00:01";
    auto panel = s.ui()->GetPanel<FirstPurPanel>();
    StartedAgo(3600);
    FirstPurPanel::FirstPurTimerStrHandle();
    EXPECT_EQ(FirstPurPanel::time, "00:01");
    EXPECT_EQ(panel->timerText->text, "00:00");
}

TEST(FirstPurchase, AQueuedShowingInTheLastSecondsLetsTheQueueGoOn) {
    ShopWorld s;
    s.w.hub->ChangedFirstPurBtnStatus(true);
    // These two flags say that the offer has been shown and its window is running, so the showing
    // does not start a new hour over the time set below.
    FirstPurPanel::isHaveShow = true;
    TaskDate::GetInstance()->IsFristTimeInFriPurPanel(false);
    // At 3598 seconds only one is left, too few for the panel to open.
    StartedAgo(3598);
    FirstPurPanel::FirstPurTimerStrHandle();
    int next = 0;
    // The counter is queued behind the offer and Dequeue is called once, so it can reach 1 only if
    // the refused showing moves the queue on by itself.
    EventQueue::AddLast(FirstPurPanel::QueueStep());
    EventQueue::AddLast([&] { ++next; });
    // The input mask is raised beforehand. The refusal has to lower it again, or the screen would
    // go on swallowing taps.
    TopCanvas::Instance->ActiveMask(true);
    EventQueue::Dequeue();
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(s.ui()->GetPanel<FirstPurPanel>()->isActiving);
    EXPECT_FALSE(TopCanvas::Instance->m_MaskImage->raycastTarget);
}

// Closes the offer with 12 minutes left and then past its end. A running window keeps its flags
// and its HUD button; a finished one clears them and sets the first-time flag, so that the next
// showing starts a new window.
TEST(FirstPurchase, ClosingKeepsARunningWindowAndRearmsAFinishedOne) {
    for (int minutesLeft : {12, 0}) {
        ShopWorld s;
        auto offer = s.ui()->GetPanel<FirstPurPanel>();
        offer->ShowFirstPurPanel();  // the first showing starts the window
        s.w.world.RunFor(0.5);
        EXPECT_TRUE(FirstPurPanel::isHaveShow);
        EXPECT_EQ(TaskDate::GetInstance()->FirstPurOpenTimes(), 1);
        s.w.hub->ChangedFirstPurBtnStatus(true);
        // Twelve minutes left means a start 3600 - 720 = 2880 seconds ago; the other case lies one
        // second past the hour.
        StartedAgo(minutesLeft ? 3600 - 60 * minutesLeft : 3601);
        FirstPurPanel::FirstPurTimerStrHandle();
        offer->CloseBtnClick();
        // The state is read after the closing animation has had time to end.
        s.w.world.RunFor(1.5);
        const bool kept = minutesLeft > 0;
        EXPECT_EQ(FirstPurPanel::isHaveShow, kept);
        EXPECT_EQ(TaskDate::GetInstance()->IsFirstPurPanelHaveShow(), kept);
        EXPECT_EQ(s.w.hub->FirstPurBtnActive(), kept);
        EXPECT_EQ(TaskDate::GetInstance()->IsFristTimeInFriPurPanel(), !kept);
    }
}

TEST(FirstPurchase, TheFlyInGrowsFromTheHudButton) {
    ShopWorld s;
    auto button = eng::GameObject::Create<eng::RectTransform>("firstPurBtn", eng::GameObject::FindWithTag("View"));
    // Placed well away from the centre, as the spot the panel grows from.
    button->GetTransform()->SetLocalPosition({-700, 300, 0});
    s.w.hub->firstPurBtn = button;
    s.w.hub->ChangedFirstPurBtnStatus(true);
    FirstPurPanel::isHaveShow = true;
    TaskDate::GetInstance()->IsFristTimeInFriPurPanel(false);  // a window already runs
    auto offer = s.ui()->GetPanel<FirstPurPanel>();
    StartedAgo(60);
    FirstPurPanel::FirstPurTimerStrHandle();
    offer->ShowFirstPurPanel();
    // One step only, to catch the panel while it is still small; a second later it must be at full
    // size.
    s.w.world.Step();
    EXPECT_LT(offer->firstPurPanel->GetTransform()->LocalScale().x, 0.2f);
    s.w.world.RunFor(1.0);
    EXPECT_FLOAT_EQ(offer->firstPurPanel->GetTransform()->LocalScale().x, 1.f);
    // Slot 12 of the registry's active flags is the one this panel sets while open.
    EXPECT_TRUE(s.ui()->panelActive[12]);
    s.w.world.RunFor(1.1);  // the countdown ticks on the open panel
    EXPECT_EQ(offer->timerText->text, FirstPurPanel::time);
    // About 62 seconds have gone by then, 60 set and 2 run, so the text is near 58:57. Only the
    // minutes are compared, which leaves room for frame timing.
    EXPECT_EQ(offer->timerText->text.substr(0, 3), "58:");
}

TEST(FirstPurchase, AfterTheShopsHandOverTheCloseOpensTheHubUnlessAVideoWasWatched) {
    for (bool watched : {false, true}) {
        ShopWorld s;
        s.SetVideo(true);
        s.Shop()->isWatchAD = watched;
        auto offer = s.ui()->GetPanel<FirstPurPanel>();
        // Marks the offer as opened by the shop, the only difference from an ordinary showing that
        // this test sets.
        offer->isAfterPurchase = true;
        offer->ShowFirstPurPanel();
        s.w.world.RunFor(0.5);
        offer->CloseBtnClick();
        s.w.world.RunFor(1.0);
        // IsExist is asked first, so that GetInstance does not create the very panel whose absence
        // is checked.
        const bool hub = s.ui()->IsExist<Multi_FuncPanel>() && Multi_FuncPanel::GetInstance()->isActiving;
        EXPECT_EQ(hub, !watched);
        // The mark is used up when the hub opens and is kept when a watched video holds the hub
        // back.
        EXPECT_EQ(offer->isAfterPurchase, watched);
    }
}

// The starter pack sets its own flag on Date and leaves IsHaveBuySth false, so code that asks for
// earlier purchases does not count it.
TEST(FirstPurchase, TheStarterPackIsNotTheBuyerFlag) {
    ShopWorld s;
    const int money = s.Player()->Money(), undo = s.Player()->RevokeCount();
    ASSERT_TRUE(IAPLearn::ProcessPurchase(Id("firstpurchase3"), "F1", ""));
    s.w.world.RunFor(0.5);
    EXPECT_TRUE(Date::GetInstance()->IsFirstPurChase());
    EXPECT_FALSE(s.Player()->IsHaveBuySth());
    EXPECT_EQ(ShopWorld::Saved("money"), money + 50000);
    EXPECT_EQ(ShopWorld::Saved("revokeCount"), undo + 10);
}

// ---- the 50/80 sale ----

struct Sale : ::testing::Test {
    // First member, so that the world exists before the task data is looked up.
    ShopWorld s;
    TaskDate* task = TaskDate::GetInstance();
    // A sale that is running and not yet bought, 100 seconds old. The stored start time and the
    // Timer's count are set to agree, since they are separate values.
    void SetUp() override {
        task->IsFiftyEightySale(false);
        task->IsFiftyEightySaleStart(true);
        task->FiftyEightySaleTime(eng::Clock::Now() - eng::TimeSpan::FromSeconds(100));
        Timer::fiftyEightySaleTimer = 100;
    }
    // Returns a Ref and not a raw pointer, so a test can see that the panel has been destroyed.
    eng::Ref<FiftyEightySalePanel> Panel() { return s.ui()->fiftyEightySalePanel(); }
};

TEST_F(Sale, TheBundleFollowsTheStarsAndIsWhatIsPaid) {
    struct Case {
        int stars;
        const char* texts[4];
        int coins, wild, add5, sweepers;
    };
    // The full 15 stars give half as much again: 100,000 becomes 150,000, 6 becomes 9 and 4
    // becomes 6. With 14 stars the smaller bundle still holds.
    const Case cases[] = {{14, {"100,000", "x6", "x6", "x4"}, 100000, 6, 6, 4},
                          {15, {"150,000", "x9", "x9", "x6"}, 150000, 9, 9, 6}};
    for (const Case& c : cases) {
        // The first row leaves the sale bought, so the flag is cleared before it can be sold
        // again.
        task->IsFiftyEightySale(false);
        task->FiftyEightySaleStarCount(c.stars);
        auto sale = Panel();
        sale->ShowPanel();
        s.w.world.RunFor(0.5);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(sale->awardTexts[i]->text, c.texts[i]) << c.stars;
        EXPECT_EQ(sale->starCountText->text, std::to_string(c.stars) + "/15");
        PlayerInfo* p = s.Player();
        // Counts are read anew in each row, because both rows share one world and the second
        // starts with the first bundle.
        const int money = p->Money(), wild = p->WildCardCount(), add5 = p->Add5Count(), sw = p->CardSweeperCount();
        ASSERT_TRUE(IAPLearn::ProcessPurchase(Id("fiftyfiftysale"), "S" + std::to_string(c.stars), ""));
        // Paid at the grant: a reload 0.5 s later has it all.
        s.w.world.RunFor(0.5);
        EXPECT_EQ(ShopWorld::Saved("money"), money + c.coins);
        EXPECT_EQ(ShopWorld::Saved("wildCardCount"), wild + c.wild);
        EXPECT_EQ(ShopWorld::Saved("add5Count"), add5 + c.add5);
        EXPECT_EQ(ShopWorld::Saved("cardSweeperCount"), sw + c.sweepers);
        EXPECT_TRUE(task->IsFiftyEightySale());
        // A second delivery adds nothing.
        ASSERT_TRUE(IAPLearn::ProcessPurchase(Id("fiftyfiftysale"), "S2" + std::to_string(c.stars), ""));
        s.w.world.RunFor(2.0);
        EXPECT_EQ(ShopWorld::Saved("money"), money + c.coins);
        // Bought: the panel went when its hide ended, and the registry makes a new one.
        EXPECT_FALSE(sale);
        auto again = Panel();
        ASSERT_TRUE(again);
        EXPECT_NE(again.Get(), sale.Get());
    }
}

TEST_F(Sale, TheBuyControlTakesNoInputOnceGranted) {
    auto sale = Panel();
    sale->ShowPanel();
    s.w.world.RunFor(0.5);
    sale->BuyBtnClick();
    s.w.world.Step();
    EXPECT_FALSE(sale->buyBtn->interactable);
    const size_t before = s.Store().Initiated().size();
    // Pressed by position, as a finger would, and not by calling the handler, so the disabled
    // control itself has to refuse it.
    s.w.world.TapAt({0, -330});
    s.w.world.Step();
    EXPECT_EQ(s.Store().Initiated().size(), before);
}

TEST_F(Sale, ClosingAtTheEndKeepsTheSaleAndAfterItEndsIt) {
    // 10800 seconds are three hours. That last second still belongs to the sale; one more ends it
    // and the 7 stars go back to 0.
    for (int t : {10800, 10801}) {
        task->IsFiftyEightySaleStart(true);
        task->FiftyEightySaleStarCount(7);
        auto sale = Panel();
        sale->ShowPanel();
        s.w.world.RunFor(0.5);
        // Set right before the close, so no tick can move the count over the limit in between.
        Timer::fiftyEightySaleTimer = t;
        sale->CloseBtnClick();
        const bool ended = t > 10800;
        EXPECT_EQ(task->IsFiftyEightySaleStart(), !ended) << t;
        EXPECT_EQ(task->FiftyEightySaleStarCount(), ended ? 0 : 7) << t;
        s.w.world.RunFor(1.0);
    }
}

TEST_F(Sale, TheStarCapHoldsBeforeAnyPanelExists) {
    // With no panel in the registry, the cap must come from the star count's own setter: 12 is
    // stored as it is and 20 becomes 15.
    EXPECT_FALSE(s.ui()->IsExist<FiftyEightySalePanel>());
    task->FiftyEightySaleStarCount(12);
    EXPECT_EQ(task->FiftyEightySaleStarCount(), 12);
    task->FiftyEightySaleStarCount(20);
    EXPECT_EQ(task->FiftyEightySaleStarCount(), 15);
}

TEST_F(Sale, APurchaseByALoggedInPlayerStartsNoUpload) {
    Date::GetInstance()->Login(1);
    auto sale = Panel();
    sale->ShowPanel();
    s.w.world.RunFor(0.5);
    ASSERT_TRUE(IAPLearn::ProcessPurchase(Id("fiftyfiftysale"), "U1", ""));
    s.w.world.RunFor(2.0);
    // The local data file is the sign of an upload: it is still missing two seconds after the
    // sale, while the coin purchase below leaves it at once.
    EXPECT_FALSE(eng::fs::Exists(Jsons::LocalDataPath()));
    // A shop purchase does upload.
    ASSERT_TRUE(IAPLearn::ProcessPurchase(Id("coin2"), "U2", ""));
    EXPECT_TRUE(eng::fs::Exists(Jsons::LocalDataPath()));
}

}  // namespace
