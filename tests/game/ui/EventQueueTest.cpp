// The popup queue: its order and re-entry, steps whose panel is gone, the
// after-level steps and the promotion draw, with a fake clock and scripted draws.
#include <gtest/gtest.h>

#include "JigsawBundle.h"
#include "UiWorld.h"
#include "engine/math/Random.h"
#include "engine/time/Clock.h"
#include "game/collections/JigsawRecall.h"
#include "game/core/Timer.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/TaskDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/events/PiggyBank.h"
#include "game/events/PiggyBankPanel.h"
#include "game/shop/FiftyEightySalePanel.h"
#include "game/shop/GiftPanel.h"
#include "game/ui/EventQueue.h"
#include "game/events/GiftCodePanel.h"
#include "game/play/flow/MyGameManager.h"
#include "game/ui/TipsPanel.h"

using namespace game;

namespace {

// Drives the static popup queue: steps are callables added at either end, Dequeue runs the front
// one, and a step or the closing of its panel releases the next. The fixture resets flags, timers,
// promotion times and star marks to a state in which no popup is due, so a test switches on just
// what it needs. EventOnBackMain and EventOnLaunch build a sequence from that state; the tests
// compare the number of queued steps with what changes once they run. Much of this state is static
// and outlives a test, so SetUp has to reset it.
struct Queue : ::testing::Test {
    uitest::UiWorld w;
    TaskDate* task = nullptr;
    void SetUp() override {
        EventQueue::Clear();
        // Holds the time of the last pick for a promotion, by its number. A time left by an
        // earlier test would keep that promotion out of the draw.
        EventQueue::Instance().lowEvents.clear();
        task = TaskDate::GetInstance();
        task->IsPassTips(1);
        task->IsFerTileFieldTips(false);
        task->IsFiftyEightySaleStart(false);
        task->fiftyEightySaleNew = false;
        Timer::fiftyEightySaleTimer = 0;
        PiggyBank::active = false;
        PiggyBank::NewStage = false;
        PiggyBank::endTime = eng::Clock::Now() + eng::TimeSpan::FromDays(7);  // a bank still running
        JigsawRecall::active = false;
        JigsawRecall::BoxTip = false;
        JigsawRecall::tip = true;
        JigsawRecall::endTime = eng::Clock::Now() + eng::TimeSpan::FromDays(10);  // a chapter still running
        task->IsAlbumOpenedTips(true);
        GiftPanel::isSendGift = false;
        auto& marks = LevelDate::GetInstance()->levelStarMark;
        marks.Clear();
        // Entries 0 to 59 are open without stars and the rest are locked with -1, so level 30, set
        // next, is an open one. The pass tip tests open 80.
        for (int i = 0; i < 100; ++i) marks.Add(i < 60 ? 0 : -1);
        LevelManager::getinstance()->currentLevel = 30;
    }
    // A mask image that takes raycasts swallows the touches meant for the panels below, so this
    // flag tells whether input is blocked.
    bool Blocked() { return TopCanvas::Instance->m_MaskImage->raycastTarget; }
};

}  // namespace

TEST_F(Queue, StepsRunInOrderAndMayQueueOthers) {
    std::string order;
    EventQueue::AddLast([&] {
        order += "a";
        // While a runs, only b is waiting, and c goes in front of it, which gives 0, a, c, b. This
        // needs a step to leave the queue before it is called: popping the front afterwards would
        // drop c and run a again.
        EventQueue::AddFirst([&] { order += "c"; });
    });
    EventQueue::AddLast([&] { order += "b"; });
    EventQueue::AddFirst([&] { order += "0"; });
    TopCanvas::Instance->ActiveMask(true);
    EventQueue::Dequeue();
    EXPECT_FALSE(Blocked());  // released before the step runs
    while (EventQueue::EventCount() > 0) EventQueue::Dequeue();
    EXPECT_EQ(order, "0acb");
    EventQueue::AddLast([] {});
    TopCanvas::Instance->ActiveMask(true);
    // Clear has to release the mask as well, because no step is left that would do it.
    EventQueue::Clear();
    EXPECT_EQ(EventQueue::EventCount(), 0);
    EXPECT_FALSE(Blocked());
}

TEST_F(Queue, StepsWhosePanelIsGoneSkipThemselves) {
    auto piggy = w.ui->GetPanel<PiggyBankPanel>();
    auto sale = w.ui->fiftyEightySalePanel();
    ASSERT_TRUE(piggy && sale);
    // PanelStep binds a panel handle, an action and a name for the log. The handle is tested when
    // the step runs, not when it is queued, so a panel destroyed in between is noticed.
    EventQueue::AddLast(EventQueue::PanelStep<PiggyBankPanel>(piggy, [](PiggyBankPanel& p) { p.PANEL_ACTIVE_Show(); },
                                                               "PiggyBankPanel"));
    EventQueue::AddLast(EventQueue::PanelStep<FiftyEightySalePanel>(
        sale, [](FiftyEightySalePanel& p) { p.ShowPanel(); }, "FiftyEightySalePanel"));
    // The scene that held them goes.
    eng::Destroy(piggy->GetGameObject());
    eng::Destroy(sale->GetGameObject());
    // One frame passes so that the destruction has taken effect before the steps look at their
    // handles.
    w.world.Step();
    TopCanvas::Instance->ActiveMask(true);
    // A single Dequeue gets through both steps: one without its panel logs that and hands on to
    // the next. Otherwise the queue would stall with the mask up, as there is no panel whose
    // closing could release it.
    EventQueue::Dequeue();
    EXPECT_EQ(EventQueue::EventCount(), 0);
    EXPECT_FALSE(Blocked());
    EXPECT_TRUE(w.HasLog("PiggyBankPanel is not there"));
    EXPECT_TRUE(w.HasLog("FiftyEightySalePanel is not there"));
}

TEST_F(Queue, AQueuedPanelReleasesTheNextOnceWhenItCloses) {
    PiggyBank::active = true;
    PiggyBank::NewStage = true;
    int next = 0;
    EventQueue::EventOnBackMain(1);
    EXPECT_FALSE(PiggyBank::NewStage);  // cleared while the sequence is built
    EventQueue::AddLast([&] { ++next; });
    EventQueue::Dequeue();
    auto piggy = w.ui->GetPanel<PiggyBankPanel>();
    w.world.Step();
    EXPECT_TRUE(piggy->isShowing);
    // Opening the panel does not release the queue; the step behind it waits for the close.
    EXPECT_EQ(next, 0);
    // Hide is called twice to cover a repeated close; the step behind the panel still has to run
    // just once.
    piggy->PANEL_ACTIVE_Hide();
    piggy->PANEL_ACTIVE_Hide();
    EXPECT_EQ(next, 1);
}

TEST_F(Queue, AfterLevelSteps) {
    struct Case {
        const char* name;
        // win is the argument of EventOnBackMain: -1 is a replay after a loss, 0 the return to the
        // map, 1 the win of a level won before and 2 a first win.
        int win, level;
        bool gift, saleRunOut, saleNew;
        int queued;
    };
    // The first two rows differ in win alone: with gift and run-out sale both due, -1 queues the
    // gift, so 1, while 0 queues both, so 2. The two rows for level 50 show in the same way that
    // the tip needs a first win.
    const Case cases[] = {
        {"replay after a loss: only the gift", -1, 30, true, true, false, 1},
        {"back to the map: gift and the run-out sale", 0, 30, true, true, false, 2},
        {"first win of 50: tip 29", 2, 50, false, false, false, 1},
        {"replayed win of 50: nothing", 1, 50, false, false, false, 0},
        {"the sale's stars reached 15", 1, 30, false, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventQueue::Clear();
        // Raised again for every row, so the check below can tell whether this call cleared it.
        JigsawRecall::BoxTip = true;
        GiftPanel::isSendGift = c.gift;
        task->IsFiftyEightySaleStart(c.saleRunOut);
        Timer::fiftyEightySaleTimer = c.saleRunOut ? 10800 : 0;
        task->fiftyEightySaleNew = c.saleNew;
        LevelManager::getinstance()->currentLevel = c.level;
        EventQueue::EventOnBackMain(c.win);
        // Only the count is read. The steps queued in the loop do not run; the Clear of the next
        // row, or the one after the loop, drops them.
        EXPECT_EQ(EventQueue::EventCount(), c.queued);
        EXPECT_EQ(JigsawRecall::BoxTip, c.win <= 0);  // cleared after every win
        EXPECT_FALSE(task->fiftyEightySaleNew);
    }
    // The fertile-field tip marks its flag when it runs, and releases the queue.
    EventQueue::Clear();
    LevelManager::getinstance()->currentLevel = 50;
    EventQueue::EventOnBackMain(2);
    EventQueue::Dequeue();
    EXPECT_TRUE(task->IsFerTileFieldTips());
    EXPECT_EQ(EventQueue::EventCount(), 0);
}

TEST_F(Queue, ThePassTipMarksItsFlagWhenItRuns) {
    auto& marks = LevelDate::GetInstance()->levelStarMark;
    // Eighty open entries together with the unset flag make the pass tip due.
    for (int i = 0; i < 80; ++i) marks[i] = 0;
    task->IsPassTips(0);
    EventQueue::Instance().lowEvents[0] = eng::Clock::Now();  // no pass promotion meanwhile
    EventQueue::EventOnBackMain(1);
    // Queueing leaves the flag alone, so a tip that is dropped before its turn stays due.
    EXPECT_EQ(task->IsPassTips(), 0);
    EventQueue::Dequeue();
    EXPECT_EQ(task->IsPassTips(), 1);
}

TEST_F(Queue, PromotionDraw) {
    // No candidate: no draw, the scripted value stays unused.
    w.world.Random().ScriptFloats({0.1f});
    EventQueue::EventOnBackMain(1);
    EXPECT_EQ(EventQueue::EventCount(), 0);
    // Scripted values are handed out in order, so getting 0.1 here means that EventOnBackMain took
    // no draw.
    EXPECT_FLOAT_EQ(eng::Random::Value(), 0.1f);

    // Only the piggy bank: 0.2 does not pick it, 0.19 does.
    PiggyBank::active = true;
    // The float decides whether there is a promotion at all, the integer which candidate it is. At
    // 0.2 the first test already fails, so an integer is scripted only for 0.19; its 0 picks the
    // sole candidate.
    w.world.Random().ScriptFloats({0.2f});
    EventQueue::EventOnBackMain(1);
    EXPECT_EQ(EventQueue::EventCount(), 0);
    w.world.Random().ScriptFloats({0.19f});
    w.world.Random().ScriptInts({0});
    EventQueue::EventOnBackMain(0);
    EXPECT_EQ(EventQueue::EventCount(), 1);
    // Entry 3 is the piggy bank's. at() throws if the pick did not store its time, and the times
    // below are counted from this value.
    const eng::DateTime picked = EventQueue::Instance().lowEvents.at(3);
    EventQueue::Dequeue();
    w.world.Step();
    EXPECT_TRUE(w.ui->GetPanel<PiggyBankPanel>()->isShowing);
    w.ui->GetPanel<PiggyBankPanel>()->PANEL_ACTIVE_Hide();

    // Held back for 30 minutes after its pick; the jigsaw is not.
    JigsawRecall::active = true;
    uitest::OpenJigsawBundle();
    w.world.Clock().Set(picked + eng::TimeSpan::FromMinutes(30));
    w.world.Random().ScriptFloats({0.0f});
    w.world.Random().ScriptInts({0});
    EventQueue::EventOnBackMain(1);
    ASSERT_EQ(EventQueue::EventCount(), 1);
    EXPECT_FALSE(EventQueue::CheckLowTime(3));
    EXPECT_FALSE(EventQueue::CheckLowTime(5));  // the jigsaw was the only candidate and was picked
    EventQueue::Clear();
    // The limit is exclusive: at exactly 30 minutes the piggy bank is still held back, at 30
    // minutes and one second it may be drawn again.
    w.world.Clock().Set(picked + eng::TimeSpan::FromMinutes(30) + eng::TimeSpan::FromSeconds(1));
    EXPECT_TRUE(EventQueue::CheckLowTime(3));

    // Never after a replay, nor when anything else was queued.
    w.world.Random().ScriptFloats({0.0f});
    EventQueue::EventOnBackMain(-1);
    EXPECT_EQ(EventQueue::EventCount(), 0);
    GiftPanel::isSendGift = true;
    EventQueue::EventOnBackMain(0);
    EXPECT_EQ(EventQueue::EventCount(), 1);
    // The piggy bank is free again by now and 0.0 would pass the chance test, so reading it back
    // shows that neither the replay nor the queued gift led to a draw.
    EXPECT_FLOAT_EQ(eng::Random::Value(), 0.0f);
}

TEST_F(Queue, LaunchStepsWriteTheirFlagsWhenTheyRun) {
    auto& marks = LevelDate::GetInstance()->levelStarMark;
    for (int i = 0; i < 80; ++i) marks[i] = 0;
    task->IsPassTips(0);
    task->IsFiftyEightySale(false);
    Timer::fiftyEightySaleTimer = -1;  // the ticker is off: a sale never started may be offered
    // Far more than a ticket costs, which keeps the charity out of the sequence.
    PlayerInfo::GetInstance()->Money(1000000);
    EventQueue::EventOnLaunch();
    // The two steps are the sale and, behind it, the pass tip. Neither flag is written by queueing
    // them.
    ASSERT_EQ(EventQueue::EventCount(), 2);
    EXPECT_FALSE(task->IsFiftyEightySaleStart());
    EXPECT_EQ(task->IsPassTips(), 0);
    EventQueue::Dequeue();
    EXPECT_TRUE(task->IsFiftyEightySaleStart());
    EXPECT_TRUE(w.ui->fiftyEightySalePanel()->isShowing);
    w.ui->fiftyEightySalePanel()->ClosePanel();  // releases the pass tip, which releases the queue
    EXPECT_EQ(task->IsPassTips(), 1);
    EXPECT_EQ(EventQueue::EventCount(), 0);
    Timer::fiftyEightySaleTimer = 0;
}

TEST_F(Queue, AnEmptyLaunchSequenceOpensNothing) {
    PlayerInfo::GetInstance()->Money(1000000);
    EventQueue::EventOnLaunch();
    EXPECT_EQ(EventQueue::EventCount(), 0);
}

TEST_F(Queue, ADeepLinkGiftCodeComesBeforeTheCharity) {
    MyGameManager* flow = MyGameManager::GetInstance();
    flow->isGiftCode = true;
    task->IsCharity(false);
    PlayerInfo::GetInstance()->Money(10);  // below the latest ticket: the charity is due
    EventQueue::EventOnLaunch();
    EXPECT_FALSE(flow->isGiftCode);  // cleared at once
    ASSERT_EQ(EventQueue::EventCount(), 2);
    // Set to something other than Wait first, so the check after Dequeue shows that the step
    // changed it.
    GiftCodePanel::giftCodeState = GiftCodeState::GiftCode;
    EventQueue::Dequeue();
    EXPECT_EQ(GiftCodePanel::giftCodeState, GiftCodeState::Wait);
    EXPECT_EQ(EventQueue::EventCount(), 1);  // the charity, after the gift-code panel closes
}
