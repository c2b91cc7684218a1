// The level entry dialog: what OK pays and when it refuses, the ticket
// displays, the rotation of the two ad offers, the free-booster roulette, the
// first-time tips and the quit counter.
#include <gtest/gtest.h>

#include "EntranceWorld.h"
#include "engine/time/Clock.h"
#include "engine/time/TimeSpan.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/play/rules/StreakBonus.h"
#include "game/shop/ADManager.h"
#include "game/shop/ADPanel.h"
#include "game/shop/FirstPurPanel.h"
#include "game/shop/PurchasePanel.h"
#include "game/ui/BallCardEntrancePanel.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/TipsPanel.h"

using namespace game;
using entrytest::EntranceWorld;
using entrytest::SmallLevel;

namespace {

// Puts an ad manager into the running scene and registers it with Ctrl, where the dialog looks for
// it. It needs a world to exist already, and the argument is the reverse of the flag it sets.
ADManager* AddAds(bool videoLoaded) {
    auto ads = eng::GameObject::Create("ADManager")->AddComponent<ADManager>();
    Ctrl::GetInstance()->adManager = ads;
    ads->thereIsNoAds = !videoLoaded;
    return ads.Get();
}

// All of these are static and survive the world of a single test, so each test clears them after
// building its world; a discount or an open shop left from an earlier row would change the price
// or the checks.
void ResetOffers() {
    ADPanel::isDiscount = false;
    ADPanel::isShowing = false;
    PurchasePanel::isShowing = false;
    PurchasePanel::from = 0;
    FirstPurPanel::firPurFrom = FirPurFrom::None;
    BallCardEntrancePanel::isShow = false;
}

}  // namespace

// The rows give the order in which OK looks for payment: a free period spends nothing even with
// free plays left, a free play goes before coins even under a discount, and only then is the
// ticket charged. A level that cannot be loaded is refused before any payment, so its coins stay
// at 5000.
TEST(EntryDialog, OkPaysByTheRulesOrRefusesWithNothingChanged) {
    struct Case {
        const char* name;
        int level;  // 6 lacks its file, 7 is broken JSON
        int coins, freePlays;
        bool discount, freePeriod;
        bool starts;
        int coinsAfter, freePlaysAfter;
        bool shop, notice;
    } cases[] = {
        {"ticket", 5, 5000, 0, false, false, true, 2800, 0, false, false},
        {"discounted ticket", 5, 5000, 0, true, false, true, 3350, 0, false, false},
        {"free play before coins", 5, 5000, 2, true, false, true, 5000, 1, false, false},
        {"free period spends nothing", 5, 100, 2, false, true, true, 100, 2, false, false},
        {"too few coins", 5, 1000, 0, false, false, false, 1000, 0, true, false},
        {"missing file", 6, 5000, 0, false, false, false, 5000, 0, false, true},
        {"broken file", 7, 5000, 0, false, false, false, 5000, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Level 5 is whole, level 7 is cut to its first 40 characters so that it exists but does
        // not parse, and level 6 is not supplied.
        EntranceWorld w({{"Level5", SmallLevel()}, {"Level7", SmallLevel().substr(0, 40)}});
        ResetOffers();
        PlayerInfo* player = PlayerInfo::GetInstance();
        TaskDate* task = TaskDate::GetInstance();
        player->money = c.coins;
        player->freePlayCount = c.freePlays;
        // A discount runs from the stored start time, so now means active and two days ago means
        // long over.
        task->DiscountTime(c.discount ? eng::Clock::Now() : eng::Clock::Now().AddDays(-2));
        task->freeTimes = c.freePeriod ? 3600 : 0;
        task->freeTime = eng::Clock::Now();
        w.levels->currentLevel = c.level;
        w.flow->gameState = GameState::Waiting;
        EntrancePanel* entry = EntrancePanel::GetInstance();
        entry->ENTRANCE_PANEL_ACTIVE(true);
        // Set after the dialog has opened, so the opening cannot replace it. The fraction checks
        // that whole coins are charged by cutting off: 2200.6 costs 2200 and leaves 2800, where
        // rounding would leave 2799. With the discount, three quarters is 1650.45, so 1650 is paid
        // and 3350 remains.
        w.levels->streakBonus->ticket = 2200.6f;
        const int starts = player->FarmTempTotalCount();
        const bool started = entry->OKBtnClick();
        EXPECT_EQ(started, c.starts);
        EXPECT_EQ(player->Money(), c.coinsAfter);
        EXPECT_EQ(player->FreePlayCount(), c.freePlaysAfter);
        // The count of starts goes up only when the level really begins; a refused OK must leave
        // it alone.
        EXPECT_EQ(player->FarmTempTotalCount(), starts + (c.starts ? 1 : 0));
        EXPECT_EQ(PurchasePanel::isShowing, c.shop);
        if (c.shop) {
            EXPECT_EQ(PurchasePanel::from, 2);
            EXPECT_EQ(FirstPurPanel::firPurFrom, FirPurFrom::Ticket);
        }
        EXPECT_EQ(NoAdsPanel::GetInstance()->isShowing, c.notice);
        EXPECT_EQ(entry->isActiving, !c.starts);
        // After a refusal the dialog stays open and the game keeps waiting, so the player can try
        // again.
        if (!c.starts) {
            EXPECT_EQ(w.flow->gameState, GameState::Waiting);
            continue;
        }
        EXPECT_EQ(w.flow->gameState, GameState::Licensing);  // the deal is prepared
        EXPECT_TRUE(PlayPanel::GetInstance()->isActiving);
        // A second OK is ignored.
        player->money = 5000;
        // The purse was refilled to make a second charge affordable, so the refusal comes from the
        // start already under way and not from a lack of coins.
        EXPECT_FALSE(entry->OKBtnClick());
        EXPECT_EQ(player->Money(), 5000);
        // The HUD's show end deals.
        EXPECT_TRUE(w.world.RunUntil([&] { return w.model->tableCard.Count() == 3 && w.Settled(); }, 10));
    }
}

// Walks the ticket through its four displays by letting each advantage run out while the dialog is
// open: free period, free plays, discount, normal price.
TEST(EntryDialog, TicketDisplaysFollowTheFreePeriodFreePlaysAndDiscount) {
    EntranceWorld w({{"Level5", SmallLevel()}});
    ResetOffers();
    PlayerInfo* player = PlayerInfo::GetInstance();
    TaskDate* task = TaskDate::GetInstance();
    EntrancePanel* entry = EntrancePanel::GetInstance();
    task->DiscountTime(eng::Clock::Now().AddDays(-2));
    // The free period's last second is still free; then two free plays show.
    player->freePlayCount = 2;
    task->freeTimes = 2;
    task->freeTime = eng::Clock::Now();
    entry->ENTRANCE_PANEL_ACTIVE(true);
    EXPECT_EQ(entry->ticketState, EntrancePanel::TicketState::freeTime);
    ASSERT_TRUE(w.world.RunUntil([&] { return task->IsFree() < 0; }, 5));
    // One more frame after the period has run out lets the open dialog notice it and switch its
    // display.
    w.world.Step();
    EXPECT_EQ(entry->ticketState, EntrancePanel::TicketState::free);
    ASSERT_TRUE(entry->freeCountText);
    EXPECT_EQ(entry->freeCountText->Key(), "FreePlay剩余");
    EXPECT_EQ(entry->freeCountText->parameter[0], "2");
    // The dialog is closed so that the next opening picks its ticket display afresh from the
    // changed values.
    entry->ENTRANCE_PANEL_ACTIVE(false);

    // The discount: 2200 shows 1650, and its end while shown turns the ticket back.
    player->freePlayCount = 0;
    task->freeTimes = 0;
    // Started 1190 s ago, the discount is still on when the dialog opens and has ended after the
    // 15 s run below, so its end falls while the ticket is shown.
    task->DiscountTime(eng::Clock::Now() - eng::TimeSpan::FromSeconds(1190));
    entry->ENTRANCE_PANEL_ACTIVE(true);
    EXPECT_EQ(entry->ticketState, EntrancePanel::TicketState::discount);
    w.levels->streakBonus->ticket = 2200;
    // The price was changed after the opening, so the discounted text has to be built again: 2200
    // times 0.75 is 1650, shown with a thousands separator.
    entry->TicketTurnDiscount();
    EXPECT_EQ(entry->discountText->text, "1,650");
    w.world.RunFor(15);
    EXPECT_FALSE(ADPanel::IsDiscount());
    w.world.Step();
    EXPECT_EQ(entry->ticketState, EntrancePanel::TicketState::normal);

    // 3725 s is one hour, two minutes and five seconds. A negative rest, which the countdown
    // reaches once the period is over, is shown as zero.
    EXPECT_EQ(EntrancePanel::FreeTimerHandle(3725), "01:02:05");
    EXPECT_EQ(EntrancePanel::FreeTimerHandle(-1), "00:00:00");
}

// Free plays, the free period and a running discount are all switched off first, so a plain ticket
// is due and the choice of offer depends on the rotation alone.
TEST(EntryDialog, IgnoredOffersRotateAfterThreeEntriesAndAPressedOneComesFirst) {
    EntranceWorld w({{"Level5", SmallLevel()}}, 100);
    ResetOffers();
    AddAds(true);
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->freePlayCount = 0;
    player->ticketReduction = 0;
    player->_IOSCA22300 = player->_Google_CA_GB_22600 = false;
    TaskDate::GetInstance()->freeTimes = 0;
    TaskDate::GetInstance()->DiscountTime(eng::Clock::Now().AddDays(-2));
    EntrancePanel* entry = EntrancePanel::GetInstance();
    using T = EntrancePanel::EntranceADType;
    // Plays one entry and returns the offer it showed. The offer is read before OK, coins are
    // topped up so that every entry can be paid, and the play panel is closed again for the next
    // round. No video runs, so a press is imitated by writing the counters directly: 0 for the
    // pressed offer and -1 for the other.
    auto enterOnce = [&](bool press) {
        player->money = 100000;
        entry->ENTRANCE_PANEL_ACTIVE(true);
        const T shown = entry->adType;
        if (press) entry->isWatchAD = true;  // the video was asked for
        if (press && shown == T::TicketDiscount) entry->inLevelWithoutDIscountTimes = 0, entry->inLevelWithoutRandomDaojuTimes = -1;
        if (press && shown == T::RandomDaoJu) entry->inLevelWithoutDIscountTimes = -1, entry->inLevelWithoutRandomDaojuTimes = 0;
        EXPECT_TRUE(entry->OKBtnClick());
        PlayPanel::GetInstance()->PLAY_PANEL_ACTIVE(false);
        w.world.RunFor(0.5);
        return shown;
    };
    const T D = T::TicketDiscount, R = T::RandomDaoJu;
    std::vector<T> ignored;
    for (int i = 0; i < 10; ++i) ignored.push_back(enterOnce(false));
    // Ten entries cover a full turn of six and the start of the next: three discounts, three free
    // boosters, three discounts, then the booster again.
    EXPECT_EQ(ignored, (std::vector<T>{D, D, D, R, R, R, D, D, D, R}));
    // A pressed offer is offered again on the next entry.
    EXPECT_EQ(enterOnce(true), R);
    EXPECT_EQ(enterOnce(false), R);

    // A flagged player with 250 open levels never gets the free booster.
    player->_IOSCA22300 = true;
    // Ten entries are more than a whole turn of the rotation, so the free booster would have come
    // up if it were still taking part.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(enterOnce(false), D) << i;
    // Without a video there is no ad button.
    Ctrl::GetInstance()->adManager->thereIsNoAds = true;
    EXPECT_EQ(enterOnce(false), T::None);
}

// Calls the reward directly, as if the video had been watched, and follows it until the level
// starts. The booster is granted and chosen at once; the flips only delay the start.
TEST(EntryDialog, TheRouletteDrawsAnUnchosenBoosterFlipsTwelveTimesAndStartsTheLevel) {
    EntranceWorld w({{"Level5", SmallLevel()}}, 100);
    ResetOffers();
    AddAds(true);
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->money = 100000;
    EntrancePanel* entry = EntrancePanel::GetInstance();
    entry->ENTRANCE_PANEL_ACTIVE(true);
    // Leaving only the middle booster unchosen makes the random draw predictable: index 1, wild
    // fall.
    w.levels->isUseDaoJu = {true, false, true};
    const int wildFalls = player->WildFallCount();
    entry->RandomRewardByAD();
    EXPECT_TRUE(w.flow->isRandomDaoJuing);
    EXPECT_EQ(entry->rouletteIndex, 1);
    EXPECT_EQ(player->WildFallCount(), wildFalls + 1);
    EXPECT_TRUE(w.levels->isUseDaoJu[1]);
    // The back key leaves the dialog alone while the roulette runs.
    w.flow->BackBtn();
    EXPECT_TRUE(entry->isActiving);
    // Six intervals of 0.133 s and a small margin make 0.848 s. The first flip comes at once and
    // six follow, giving seven, so the roulette is caught halfway with the level not yet started.
    w.world.RunFor(0.133 * 6 + 0.05);
    EXPECT_EQ(entry->rouletteFlips, 7);
    EXPECT_FALSE(entry->isLoaded);
    ASSERT_TRUE(w.world.RunUntil([&] { return entry->isLoaded; }, 5));
    EXPECT_EQ(entry->rouletteFlips, 12);
    EXPECT_EQ(w.flow->gameState, GameState::Licensing);
    EXPECT_FALSE(w.flow->isRandomDaoJuing);
    EXPECT_TRUE(PlayPanel::GetInstance()->isActiving);

    // With all three chosen the choices stay and one more of a booster is owned.
    PlayPanel::GetInstance()->PLAY_PANEL_ACTIVE(false);
    w.world.RunFor(0.5);
    // The first round left the game dealing, so the state is put back by hand before the dialog is
    // used again.
    w.flow->gameState = GameState::Waiting;
    entry->ENTRANCE_PANEL_ACTIVE(true);
    w.levels->isUseDaoJu = {true, true, true};
    // With nothing left unchosen the drawn booster is not known in advance, so the test compares
    // the sum of all three stocks.
    const int owned = player->CardSweeperCount() + player->WildFallCount() + player->CardSlotCount();
    entry->RandomRewardByAD();
    EXPECT_EQ(player->CardSweeperCount() + player->WildFallCount() + player->CardSlotCount(), owned + 1);
    EXPECT_EQ(w.levels->isUseDaoJu, (std::array<bool, 3>{true, true, true}));
}

// Covers the tip and intro of a level without stars, then the quit counter, which belongs to the
// current level and starts over when that changes.
TEST(EntryDialog, ABallLevelOnItsFirstTryGetsItsTipAndIntroAndThreeQuitsCount) {
    EntranceWorld w({{"Level5", SmallLevel(2)}});
    ResetOffers();
    // The tip is shown only while this flag is unset, so it is cleared to make the player one who
    // has not seen it.
    TaskDate::GetInstance()->m_IsBallCardInTips = false;
    EntrancePanel* entry = EntrancePanel::GetInstance();
    TipsPanel* tips = TipsPanel::GetInstance();
    tips->lastTip.clear();
    w.flow->gameState = GameState::Waiting;
    entry->ENTRANCE_PANEL_ACTIVE(true);
    EXPECT_TRUE(BallCardEntrancePanel::IsShow());
    w.world.RunFor(1);
    EXPECT_EQ(tips->lastTip, "BallTips");
    // The tip holds the dialog until it is closed.
    EXPECT_TRUE(tips->isActiving);
    EXPECT_FALSE(entry->interactable);
    tips->TipsOFF(false);
    EXPECT_TRUE(entry->interactable);
    entry->ENTRANCE_PANEL_ACTIVE(false);
    EXPECT_FALSE(BallCardEntrancePanel::IsShow());
    // Once it has stars, neither.
    LevelDate::GetInstance()->levelStarMark[4] = 2;
    tips->lastTip.clear();
    entry->ENTRANCE_PANEL_ACTIVE(true);
    w.world.RunFor(1);
    EXPECT_FALSE(BallCardEntrancePanel::IsShow());
    EXPECT_EQ(tips->lastTip, "");

    for (int i = 0; i < 3; ++i) entry->Fail();
    // The limit is inclusive: three quits already satisfy FailMore(3).
    EXPECT_TRUE(entry->FailMore(3));
    w.levels->currentLevel = 6;
    entry->Fail();
    // Four quits have happened in all, but only one on level 6, so even a limit of two is not
    // reached.
    EXPECT_FALSE(entry->FailMore(2));
    entry->ClearFail();
    EXPECT_EQ(entry->failCount, 0);
}

// The amounts paid for boosters are written straight into the player, and closing adds them back:
// 1000 + 300 + 450 = 1750.
TEST(EntryDialog, CloseGivesBackTheBoosterCoinsAndReturnsToTheMap) {
    EntranceWorld w({{"Level5", SmallLevel()}});
    ResetOffers();
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->money = 1000;
    player->cardswiperMoney = 300;
    player->cardslotMoney = 450;
    EntrancePanel* entry = EntrancePanel::GetInstance();
    entry->ENTRANCE_PANEL_ACTIVE(true);
    w.levels->isUseDaoJu = {true, false, true};
    entry->CloseBtnClick();
    EXPECT_EQ(player->Money(), 1750);
    // The paid amounts must be emptied with the refund, or closing the dialog again would pay them
    // out a second time.
    EXPECT_EQ(player->CardswiperMoney() + player->CardslotMoney(), 0);
    EXPECT_EQ(w.levels->isUseDaoJu, (std::array<bool, 3>{false, false, false}));
    EXPECT_FALSE(entry->isActiving);
    EXPECT_EQ(w.flow->gameState, GameState::Selecting);
}

// Runs with 40 and with 20 open levels. Wild fall opens at level 35, so the first run shows two
// tips in a row and the second only the sweeper's.
TEST(EntryDialog, TheSweeperTipHandsOnToTheWildFallTipAndTheDialogWaitsForBoth) {
    for (const int open : {40, 20}) {
        SCOPED_TRACE(open);
        EntranceWorld w({{"Level5", SmallLevel(2)}}, open);
        ResetOffers();
        TaskDate* task = TaskDate::GetInstance();
        // The level used here would also bring up the ball tip; marking that one as seen leaves
        // the booster tips alone in the queue.
        task->m_IsBallCardInTips = true;
        task->IsHaveDaoJuTips(eng::List<bool>{false, false, false, false});
        EntrancePanel* entry = EntrancePanel::GetInstance();
        TipsPanel* tips = TipsPanel::GetInstance();
        w.flow->gameState = GameState::Waiting;
        entry->ENTRANCE_PANEL_ACTIVE(true);
        w.world.RunFor(1);
        ASSERT_TRUE(tips->isActiving);
        EXPECT_EQ(tips->tipsIndex, 21);
        EXPECT_FALSE(entry->interactable);
        tips->TipsOFF(false);
        if (open > 34) {
            // The wild-fall tip follows at once and the dialog still waits.
            ASSERT_TRUE(tips->isActiving);
            EXPECT_EQ(tips->tipsIndex, 22);
            // The tip is recorded as seen when it appears, not when it is closed.
            EXPECT_TRUE(task->IsHaveDaoJuTips()[1]);
            EXPECT_FALSE(entry->interactable);
            tips->TipsOFF(true);
        }
        EXPECT_FALSE(tips->isActiving);
        // The dialog takes input again only after the last tip has closed, whether that was the
        // first or the second.
        EXPECT_TRUE(entry->interactable);
    }
}
