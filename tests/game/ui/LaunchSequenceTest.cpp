// The launch popups run through their close buttons: each close opens the
// next, input is held only for the first second, and the video steps pass
// on without a video. The after-level popups in their order, and the jigsaw
// promotion's choice of screen.
#include <gtest/gtest.h>

#include "JigsawBundle.h"
#include "UiWorld.h"
#include "engine/math/Random.h"
#include "engine/sdk/Analytics.h"
#include "engine/time/Clock.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/collections/JigsawRecall.h"
#include "game/core/Ctrl.h"
#include "game/core/Timer.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/events/ComebackPanel.h"
#include "game/events/DayManager.h"
#include "game/events/GoldGuidePanel.h"
#include "game/events/MysteriousGiftPanel.h"
#include "game/events/PassPanel.h"
#include "game/events/PiggyBank.h"
#include "game/events/PiggyBankPanel.h"
#include "game/events/PurchaseGoldSucceedPanel.h"
#include "game/events/RubyRush.h"
#include "game/events/RubyRushPanel.h"
#include "game/events/SignInPanel.h"
#include "game/services/FaceBookPanel.h"
#include "game/services/FirebaseInit.h"
#include "game/shop/ADManager.h"
#include "game/shop/FirstPurPanel.h"
#include "game/shop/GiftPanel.h"
#include "game/shop/MoreDlgPanel.h"
#include "game/shop/Multi_FuncPanel.h"
#include "game/ui/EventQueue.h"
#include "game/ui/QueuedPopup.h"

using namespace game;

namespace {

// Gives each launch test the same quiet start: a new day, levels 1 to 20 open, a loaded video, and
// the offers a test does not ask for switched off. Much of this state is in statics and singletons
// that outlive a test, so a test that changes more than SetUp restores has to put it back itself.
struct Launch : ::testing::Test {
    uitest::UiWorld w;
    TaskDate* task = TaskDate::GetInstance();
    PlayerInfo* player = PlayerInfo::GetInstance();
    eng::Ref<ADManager> ads;

    void SetUp() override {
        EventQueue::Clear();
        EventQueue::Instance().lowEvents.clear();
        // Twenty open levels pass both limits that WhatIsQueuedAtLaunch checks, level 7 for the
        // sign-in and level 15 for the more step.
        Open(20);
        player->Money(1000000);  // no charity
        player->IsHaveBuySth(true);  // no first purchase, no 50/80 sale
        player->RubyRushGroup("B");
        task->IsPassTips(1);
        task->IsAlbumOpenedTips(true);
        task->IsTodayCollectSignInDouble(false);
        task->isWelcome = true;
        JigsawRecall::tip = true;
        JigsawRecall::active = false;
        RubyRush::openStart = false;
        PiggyBank::active = false;
        GiftPanel::isSendGift = false;
        // One day away is too short for the come-back reward; the tests that want it call Away(6).
        Away(1);
        DayManager::isUpdate = true;
        DayManager::isReset = false;
        // Made afresh for each test and handed to Ctrl, so that Video() switches the same manager
        // the game code reaches through Ctrl.
        ads = eng::GameObject::Create("ADManager")->AddComponent<ADManager>();
        Ctrl::GetInstance()->adManager = ads;
        Video(true);
        FirebaseInit::IsOK(true);
        // Cleared last, so that NotShown() reports only what the test body caused and nothing from
        // the setup.
        eng::sdk::Analytics::Get().ClearEvents();
    }
    // These statics would otherwise carry over into tests that use other fixtures, and queued
    // callbacks would outlive the panels they open.
    void TearDown() override {
        DayManager::isUpdate = false;
        RubyRush::openStart = false;
        EventQueue::Clear();
    }
    // Rewrites all 200 marks, 0 for an open level and -1 for a closed one. Open(20) sets indexes 0
    // to 19 to 0 and 20 to 199 to -1. Clearing first lets a test call it again with a smaller
    // number.
    void Open(int n) {
        auto& marks = LevelDate::GetInstance()->levelStarMark;
        marks.Clear();
        for (int i = 0; i < 200; ++i) marks.Add(i < n ? 0 : -1);
    }
    // The manager's flag is the negative one, so a loaded video means thereIsNoAds is false.
    void Video(bool loaded) { ads->thereIsNoAds = !loaded; }
    // Left this many days ago, with no come-back reward given yet.
    static void Away(int days) {
        // The counts and the last reward time are reset with the leave time. Without that, a
        // reward counted by an earlier case would still stand when the next one checks its count.
        Date* date = Date::GetInstance();
        date->leaveGameTime = eng::Clock::Now().AddDays(-days);
        date->ComebackAllCount(0);
        date->ComebackCount(0);
        date->ComebackTime(eng::DateTime::MinValue);
    }
    // Reads the full-screen mask itself: while it is a raycast target it catches the taps meant
    // for the popups below.
    bool Blocked() { return TopCanvas::Instance->m_MaskImage->raycastTarget; }
    // Presses the popup's close button.
    static void Close(eng::Behaviour* panel) {
        // The assertion returns from Close only, so the test body runs on after a failure here.
        // Some tests press the button of a panel that is already closed, so the search has to find
        // buttons there as well.
        ASSERT_TRUE(panel);
        for (auto& b : panel->GetGameObject()->GetComponentsInChildren<eng::Button>(true))
            if (b->GetGameObject()->Name() == "close" || b->GetGameObject()->Name() == "closeBtn") {
                // Stops at the first match, so one call is one press even where a panel has both a
                // close and a closeBtn.
                b->onClick.Invoke();
                return;
            }
        FAIL() << "no close button";
    }
    // Keeps the order in which the events were sent, so a test can compare the sequence and not
    // just the set.
    std::vector<std::string> NotShown() {
        std::vector<std::string> out;
        for (const auto& e : eng::sdk::Analytics::Get().EventsNamed("reward_btn_not_show"))
            for (const auto& [k, v] : e.params)
                if (k == "video_type") out.push_back(v);
        return out;
    }
};

}  // namespace

// Follows the queue through a whole launch. The count falls from 4 to 3 as the comeback opens and
// to 2 as the sign-in step is taken, then the closes of the last two popups leave 0.
TEST_F(Launch, ANewDayRunsThroughEachCloseInOrder) {
    Away(6);
    // A player past the first level's sign-in: the collect-again panel hands back to the queue.
    TaskDate::GetInstance()->IsFristInSiwLevel(true);
    InterfaceCtrl::GetInstance()->LaunchDecision();
    // Comeback, sign-in, more-sign-in and mysterious gift.
    EXPECT_EQ(EventQueue::EventCount(), 4);
    // The steps are queued but none has opened yet: the mask holds input for the first second.
    EXPECT_TRUE(Blocked());
    w.world.RunFor(0.5);
    EXPECT_TRUE(Blocked());
    // 0.5 s and 0.6 s make 1.1 s, just past the one-second hold, by which time the first step has
    // run and lifted the mask.
    w.world.RunFor(0.6);
    EXPECT_FALSE(Blocked());  // free while the popup shows
    auto comeback = w.ui->comebackPanel();
    EXPECT_TRUE(comeback->isActiving);

    comeback->OnClick();
    comeback->OnClick();  // a second tap releases nothing more
    w.world.RunFor(1.15);  // hidden 1 s after the last tile's flight began
    auto hub = w.ui->multi_FuncPanel();
    // The sign-in step is already off the queue although its page is not up yet, which leaves the
    // more-sign-in and the gift. A second release from the double tap would make this 1.
    EXPECT_EQ(EventQueue::EventCount(), 2);
    EXPECT_FALSE(hub->isActiving);  // the sign-in page opens a second later
    w.world.RunFor(1.1);
    ASSERT_TRUE(hub->isActiving);
    EXPECT_TRUE(hub->toggle_Daily->IsOn());
    w.ui->signInPanel()->isCollect = true;  // collected while it showed

    Close(hub.Get());
    auto more = w.ui->moreDlgPanel();
    EXPECT_TRUE(task->IsTodayMoreDlgShow());
    // Unlike the sign-in page, this panel is checked after 0.6 s, and the gift below right after
    // the close that opens it.
    w.world.RunFor(0.6);
    ASSERT_TRUE(more->isActiving);
    Close(more.Get());

    auto gift = w.ui->mysteriousGiftPanel();
    ASSERT_TRUE(gift->isActiving);
    Close(gift.Get());
    EXPECT_EQ(EventQueue::EventCount(), 0);
    // With a video loaded no step was passed over, so no such event may have been sent.
    EXPECT_TRUE(NotShown().empty());
}

TEST_F(Launch, WithoutAVideoTheVideoStepsReportAndPassOn) {
    Video(false);
    EventQueue::EventOnLaunch();
    // One step fewer than in the run above, because SetUp left the player away for a single day
    // and no comeback is due.
    ASSERT_EQ(EventQueue::EventCount(), 3);
    // Started by hand: EventOnLaunch only fills the queue, so this test has no mask and no first
    // second to wait for.
    EventQueue::Dequeue();
    w.world.RunFor(1.1);
    // A single close empties the queue. The more and gift steps find no video, and each has to
    // release the next itself, or the launch would stop there.
    Close(w.ui->multi_FuncPanel().Get());
    EXPECT_EQ(EventQueue::EventCount(), 0);
    EXPECT_FALSE(w.ui->moreDlgPanel()->isActiving);
    EXPECT_FALSE(w.ui->mysteriousGiftPanel()->isActiving);
    // Compares the order too, so a step that reported late or twice would fail here.
    EXPECT_EQ(NotShown(), (std::vector<std::string>{"checking_dlg", "more_dlg", "mysterious_gift"}));
}

// Each row changes the conditions of the full launch. With a comeback due there are 4 steps:
// comeback, sign-in, more and gift. Without it there are 3, and without the more step 2. Below
// level 7 nothing is queued, even on a new day with a comeback due.
TEST_F(Launch, WhatIsQueuedAtLaunch) {
    // The field open is the number of open levels passed to Open(), and queued is the expected
    // length of the queue. Ten open levels lie between the two limits: enough for the sign-in, too
    // few for the more step.
    struct Case {
        const char* name;
        bool newDay, collectedBefore, comeback;
        int open;
        int queued;
    };
    const Case cases[] = {
        {"same day: no comeback, sign-in or video step", false, false, true, 80, 0},
        {"sign-in not doubled: the more step too", true, false, false, 20, 3},
        {"a comeback due: before the sign-in", true, false, true, 20, 4},
        {"sign-in doubled today: no more step", true, true, false, 20, 2},
        {"level 15 unreached: no more step", true, false, false, 10, 2},
        {"level 7 unreached: nothing", true, false, true, 5, 0},
    };
    player->RubyRushGroup("B");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows never run their steps, so what the previous row queued has to be dropped before
        // counting again.
        EventQueue::Clear();
        DayManager::isUpdate = c.newDay;
        task->IsTodayCollectSignInDouble(c.collectedBefore);
        // Also sets the comeback count back to 0, so the last check sees 1 only if this row asked
        // for the comeback.
        Away(c.comeback ? 6 : 1);
        Open(c.open);
        EventQueue::EventOnLaunch();
        EXPECT_EQ(EventQueue::EventCount(), c.queued);
        // Asked, and so counted, only with the sign-in.
        EXPECT_EQ(Date::GetInstance()->ComebackAllCount(), c.comeback && c.newDay && c.open >= 7 ? 1 : 0);
    }
}

TEST_F(Launch, AnEmptySequenceReleasesTheBlockerAfterASecond) {
    DayManager::isUpdate = false;
    player->RubyRushGroup("B");
    // Raised by hand, so that the check at the end sees a mask that really was up and had to be
    // released.
    TopCanvas::Instance->ActiveMask(true);
    InterfaceCtrl::GetInstance()->LaunchDecision();
    EXPECT_EQ(EventQueue::EventCount(), 0);
    w.world.RunFor(1.1);
    EXPECT_FALSE(Blocked());
}

// The offer began two hours ago. Its countdown has to be worked out by the start-up work, before
// the launch decides what to queue.
TEST_F(Launch, TheFirstPurchaseCountdownIsReadyForTheLaunch) {
    DayManager::isUpdate = false;
    player->RubyRushGroup("B");
    player->IsHaveBuySth(false);
    Date::GetInstance()->IsFirstPurChase(false);
    task->IsFirstPurPanelHaveShow(true);
    task->FirstPurStartTime(eng::Clock::Now() - eng::TimeSpan::FromHours(2));
    task->IsFiftyEightySaleStart(true);  // keeps the sale and the dated offer out
    Timer::fiftyEightySaleTimer = 100;
    // Zeroed first, so a countdown left over from an earlier test cannot satisfy the ShowTimeOut()
    // check.
    FirstPurPanel::timer = 0;
    player->PassGrade(10);
    w.ui->startUpDone = false;
    w.ui->StartUpWork();
    EXPECT_TRUE(FirstPurPanel::ShowTimeOut());
    // The start-up work takes over the player's grade of 10 as already shown, so the launch does
    // not offer the upsell for it.
    EXPECT_EQ(GoldGuidePanel::isShowPanel, 10);  // the upsell waits for a later grade
    EventQueue::EventOnLaunch();
    // No new day, no comeback and no upsell are due, so the one queued step is the first-purchase
    // offer.
    EXPECT_EQ(EventQueue::EventCount(), 1);
    // The fixture's SetUp does not touch these, so they are put back here for the tests that
    // follow.
    task->IsFirstPurPanelHaveShow(false);
    FirstPurPanel::isHaveShow = false;
    FirstPurPanel::timer = 0;
    Timer::fiftyEightySaleTimer = 0;
    task->IsFiftyEightySaleStart(false);
}

namespace {

// Starts from the launch state and takes away what could queue a popup after a level. Each test
// then switches on just the trigger it is about, and the queue length shows whether that trigger
// worked.
struct AfterLevel : Launch {
    void SetUp() override {
        Launch::SetUp();
        DayManager::isUpdate = false;
        player->RubyRushGroup("B");
        task->IsFerTileFieldTips(true);
        task->IsFristInSiwLevel(false);
        // 1 stands for a logged-in player, so the save invitation stays away until a test sets 0.
        Date::GetInstance()->login = 1;
        Open(100);
        JigsawRecall::BoxTip = false;
        PiggyBank::NewStage = false;
        Timer::fiftyEightySaleTimer = 0;
        task->IsFiftyEightySaleStart(false);
        task->fiftyEightySaleNew = false;
        player->PassGrade(0);
        GoldGuidePanel::isShowPanel = 0;
        // Each promotion keeps the time it was last offered under its own key, and a fresh time
        // holds it back. A test frees one by erasing its key, 4 for the tournament and 5 for the
        // jigsaw, while the other five stay held.
        for (int i = 0; i < 6; ++i) EventQueue::Instance().lowEvents[i] = eng::Clock::Now();  // no promotion
    }
    void TearDown() override {
        Launch::TearDown();
        // The base class does not reset this one, and a bank left active could add its step in a
        // later test.
        PiggyBank::active = false;
    }
};

}  // namespace

// The field win is what EventOnBackMain receives: 2 for a first win, 1 for a replayed one; a loss
// is 0. Two and four pass rewards bring up the pass while three do not, so the rule is not a
// simple minimum.
TEST_F(AfterLevel, PopupsByResult) {
    struct Case {
        const char* name;
        int win, level;
        int passRewards;
        bool guest;
        int queued;
    };
    const Case cases[] = {
        {"first win of level 6: the sign-in page", 2, 6, 0, false, 1},
        {"replayed win of level 6: nothing", 1, 6, 0, false, 0},
        {"first win of 80 as a guest: the save invitation", 2, 80, 0, true, 1},
        {"first win of 80 logged in: nothing", 2, 80, 0, false, 0},
        {"two pass rewards: the pass", 1, 30, 2, false, 1},
        {"four pass rewards: the pass", 1, 30, 4, false, 1},
        {"three pass rewards: no pass", 1, 30, 3, false, 0},
    };
    PassPanel* pass = PassPanel::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventQueue::Clear();
        LevelManager::getinstance()->currentLevel = c.level;
        Date::GetInstance()->login = c.guest ? 0 : 1;
        pass->newAward = c.passRewards > 0;
        pass->freeAwardCanCollectCount = c.passRewards;
        EventQueue::EventOnBackMain(c.win);
        EXPECT_EQ(EventQueue::EventCount(), c.queued);
    }
    // The pass panel is shared, and rewards left on it could add a step to the second half of this
    // test.
    pass->newAward = false;
    pass->freeAwardCanCollectCount = 0;

    // The queued save invitation opens and releases the queue once at its close.
    EventQueue::Clear();
    LevelManager::getinstance()->currentLevel = 120;
    Date::GetInstance()->login = 0;
    int after = 0;
    EventQueue::EventOnBackMain(2);
    // Waits behind the invitation, so it runs only once the close has handed the queue on.
    EventQueue::AddLast([&] { ++after; });
    EventQueue::Dequeue();
    auto invitation = w.ui->faceBookPanel();
    EXPECT_TRUE(invitation->isActiving);
    Close(invitation.Get());
    Close(invitation.Get());
    EXPECT_EQ(after, 1);
}

// The first half checks the order of two popups that are due together. The second checks that
// EventOnBackMain does its bookkeeping when it queues a step, not when the step runs.
TEST_F(AfterLevel, TheGiftComesBeforeTheFullBankAndSideEffectsStayWhenSkipped) {
    // Back to the map after a loss: the due gift, then the bank whose event ended full.
    GiftPanel::isSendGift = true;
    PiggyBank::active = true;
    PiggyBank::target1 = 100;
    PiggyBank::amount = 100;
    // An amount equal to the target and an end time in the past make the bank both full and over,
    // which brings its offer even after a loss.
    PiggyBank::endTime = eng::Clock::Now() - eng::TimeSpan::FromHours(1);
    LevelManager::getinstance()->currentLevel = 30;
    EventQueue::EventOnBackMain(0);
    ASSERT_EQ(EventQueue::EventCount(), 2);
    EventQueue::Dequeue();
    EXPECT_TRUE(w.ui->giftPanel()->isActiving);
    Close(w.ui->giftPanel().Get());
    EXPECT_TRUE(w.ui->piggyBankPanel()->isShowing);
    w.ui->piggyBankPanel()->PANEL_ACTIVE_Hide();

    // A win moves the gold-guide grade and clears the bank's new stage at
    // once, even when the queue is cleared before they show.
    EventQueue::Clear();
    PiggyBank::active = true;  // the ended bank was closed with its offer
    // The bank runs again for a day, so the ended-bank offer is out and the new stage is what
    // queues its step.
    PiggyBank::endTime = eng::Clock::Now() + eng::TimeSpan::FromDays(1);
    PiggyBank::NewStage = true;
    player->PassGrade(5);
    EventQueue::EventOnBackMain(1);
    EXPECT_EQ(EventQueue::EventCount(), 2);
    // Dropped without running a step, so the two changes checked next can only come from
    // EventOnBackMain itself.
    EventQueue::Clear();
    EXPECT_EQ(GoldGuidePanel::isShowPanel, 5);
    EXPECT_FALSE(PiggyBank::NewStage);
    // The grade of 5 now equals isShowPanel and the new-stage flag is down, so the same win queues
    // nothing.
    EventQueue::EventOnBackMain(1);
    EXPECT_EQ(EventQueue::EventCount(), 0);  // grade 5 was due once
    GiftPanel::isSendGift = false;
}

TEST_F(AfterLevel, TheJigsawPromotionOpensTheChapterStillBeingFilled) {
    JigsawRecall::active = true;
    JigsawRecall::endTime = eng::Clock::Now() + eng::TimeSpan::FromDays(10);
    JigsawRecall::playIndex = 1;
    // This bundle holds a single text asset and no screens: enough for the promotion to run, but
    // not for its panel to be made.
    uitest::OpenJigsawBundle();
    struct Case {
        int chapter0, chapter1;
        const char* opened;
    };
    // Chapter 1 is the one in play. At 50 in both chapters the preview opens; at 20 in chapter 1
    // there is still something to fill, so the jigsaw itself opens.
    const Case cases[] = {
        {50, 50, "JigsawRecallPreviewPanel"},
        {50, 20, "JigsawRecallPanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        EventQueue::Clear();
        EventQueue::Instance().lowEvents.erase(5);
        JigsawRecall::jigsaws.Clear();
        JigsawRecall::jigsaws.Set(0, c.chapter0);
        JigsawRecall::jigsaws.Set(1, c.chapter1);
        // Scripted draws take chance out: the promotion is offered and the first candidate is
        // picked each time.
        w.world.Random().ScriptFloats({0.0f});
        w.world.Random().ScriptInts({0});
        EventQueue::EventOnBackMain(1);
        ASSERT_EQ(EventQueue::EventCount(), 1);
        EventQueue::Dequeue();
        // Without the jigsaw bundle the screen is not made: the step says so and the queue goes on.
        EXPECT_TRUE(w.HasLog(std::string(c.opened) + " is not there"));
        EXPECT_EQ(EventQueue::EventCount(), 0);
    }
    // The fixture does not clear the jigsaws or the play index, so later tests would start with
    // them.
    JigsawRecall::active = false;
    JigsawRecall::jigsaws.Clear();
    JigsawRecall::playIndex = 0;
}

TEST_F(AfterLevel, OnlyGroupAIsOfferedTheTournament) {
    RubyRush::openStart = true;  // joined a season that runs
    RubyRush::startTime = eng::Clock::Now() - eng::TimeSpan::FromDays(1);
    // Group B goes first and must leave the scripted float unread. Reading 0 back afterwards shows
    // that the game never drew.
    for (const char* group : {"B", "A"}) {
        SCOPED_TRACE(group);
        const bool a = std::string(group) == "A";
        EventQueue::Clear();
        EventQueue::Instance().lowEvents.erase(4);
        player->RubyRushGroup(group);
        w.world.Random().ScriptFloats({0.0f});
        w.world.Random().ScriptInts({0});
        EventQueue::EventOnBackMain(1);
        ASSERT_EQ(EventQueue::EventCount(), a ? 1 : 0);
        if (!a) {
            EXPECT_FLOAT_EQ(eng::Random::Value(), 0.0f);  // no candidate, no draw
            continue;
        }
        EventQueue::Dequeue();
        auto board = w.ui->rubyRushPanel();
        EXPECT_TRUE(board->isActiving);
        Close(board.Get());
        EXPECT_FALSE(board->isActiving);
    }
    // Group B uses up no scripted integer, so what may be left is dropped before anything else
    // draws.
    w.world.Random().ClearScripts();
}

TEST_F(AfterLevel, TheQueuedUpsellReleasesOnceByItsCloseOrItsPurchase) {
    auto upsell = w.ui->goldGuidePanel();
    for (bool buy : {false, true}) {
        SCOPED_TRACE(buy ? "bought" : "closed");
        EventQueue::Clear();
        // The pass before this one moved it to 5. Without the reset, grade 5 would count as shown
        // and the second pass would queue nothing.
        GoldGuidePanel::isShowPanel = 0;
        player->PassGrade(5);
        // Cleared on each pass and again at the end, since the buying branch may leave the pass
        // owned.
        player->IsBuyPass(false);
        int next = 0;
        EventQueue::EventOnBackMain(1);
        ASSERT_EQ(EventQueue::EventCount(), 1);
        EventQueue::AddLast([&] { ++next; });
        EventQueue::Dequeue();
        ASSERT_TRUE(upsell->isActiving);
        if (!buy) {
            upsell->CloseBtnClick();
            upsell->CloseBtnClick();
        } else {
            upsell->BtnClick();
            EXPECT_EQ(next, 0);  // the purchase confirmation shows first
            // Closing the confirmation releases the queue in the buying branch, so next goes from
            // 0 to 1 here and not at the tap on the buy button.
            w.ui->GetPanel<PurchaseGoldSucceedPanel>()->purchaseGoldSucceedPanelActive(false);
        }
        EXPECT_EQ(next, 1);
    }
    player->IsBuyPass(false);
    player->PassGrade(0);
}
