// The coin shop: the highlighted bundle and the view order, the twelve grants
// through the dispatcher (saved at the call), the coin flight's schedule, the
// close follow-ups, the video row and the store outcomes through real taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "ShopWorld.h"
#include "engine/sdk/Analytics.h"
#include "engine/time/Clock.h"
#include "game/ui/NoAdsPanel.h"

using namespace game;
using shoptest::ShopWorld;

namespace {

// Product ids are the prefix plus a short suffix, so the tables below list suffixes only and
// follow any change of the prefix.
std::string Id(const std::string& suffix) { return std::string(IAPLearn::kPrefix) + suffix; }

// Both sides of the 1500 step are sampled: 1499 still gives bundle 0 and 1500 gives bundle 1. The
// answer stops at 5, the last index of the six cards, so 200000 gives the same bundle as 90000.
TEST(CoinShop, TheHighlightedBundleFollowsTheTicket) {
    const std::pair<float, int> cases[] = {{1000, 0}, {1499, 0}, {1500, 1}, {3000, 1}, {5000, 2},
                                           {8500, 3}, {89999, 5}, {90000, 5}, {200000, 5}};
    for (auto [ticket, bundle] : cases) EXPECT_EQ(PurchasePanel::CompareTicketFor(ticket), bundle) << ticket;
}

// The local y of the six cards and the eight rows after MainState.
struct Places {
    std::vector<int> cardsTopDown, rowsTopDown;
};
// Reads the layout back from the objects themselves, pairing each local y with its index and
// sorting. Element 0 of either list is therefore the index of the topmost item. The cards list has
// six entries, while the rows list is shorter when some rows are hidden.
Places Order(PurchasePanel* shop) {
    Places p;
    auto sortBy = [](std::vector<std::pair<float, int>> v) {
        // A larger y is higher up, so the sort is descending. Only y is compared and std::sort is
        // not stable, so two items at the same y would come out in an unspecified order.
        std::sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.first > b.first; });
        std::vector<int> out;
        for (auto& [y, i] : v) out.push_back(i);
        return out;
    };
    std::vector<std::pair<float, int>> cards, rows;
    for (int i = 0; i < 6; ++i)
        cards.push_back({shop->BundleItem[i].bg->GetTransform()->LocalPosition().y, i});
    // A hidden row still has a position, so without this check it would take a place in the order.
    for (int i = 0; i < 8; ++i)
        if (shop->MoneyItem[i]->ActiveSelf()) rows.push_back({shop->MoneyItem[i]->GetTransform()->LocalPosition().y, i});
    p.cardsTopDown = sortBy(cards);
    p.rowsTopDown = sortBy(rows);
    return p;
}

TEST(CoinShop, MainViewPutsTheHighlightFirstAndTheNeighbourSecond) {
    ShopWorld s;
    PurchasePanel* shop = s.Shop();
    ASSERT_TRUE(shop);
    // The same panel is switched from highlight 1 to highlight 5, so the second half also checks
    // that the first state is undone.
    shop->MainState(1);
    EXPECT_EQ(Order(shop).cardsTopDown[0], 1);
    EXPECT_EQ(Order(shop).cardsTopDown[1], 2);
    EXPECT_EQ(shop->BundleItem[1].bg->material, "Flash");
    EXPECT_EQ(shop->BundleItem[0].bg->material, "");
    EXPECT_EQ(shop->flash_materialIndex, 1);
    shop->MainState(5);  // the last bundle's neighbour is the one before it
    EXPECT_EQ(Order(shop).cardsTopDown[0], 5);
    EXPECT_EQ(Order(shop).cardsTopDown[1], 4);
    // The card that was highlighted before must lose its "Flash" material again, not just its
    // place at the top.
    EXPECT_EQ(shop->BundleItem[1].bg->material, "");
}

TEST(CoinShop, CoinRowOrderFollowsTheVideoAndTheDailyLimit) {
    struct Case {
        bool video, cohortLimited;
        std::vector<int> firstFour;
    };
    // Row 7 leads only with a video available and the limit off. It then pushes row 3 out of the
    // first four, so 1, 2, 3, 6 becomes 7, 1, 2, 6.
    const Case cases[] = {
        {false, false, {1, 2, 3, 6}},
        {true, false, {7, 1, 2, 6}},
        {false, true, {1, 2, 3, 6}},
        {true, true, {1, 2, 3, 6}},
    };
    for (const Case& c : cases) {
        ShopWorld s;
        s.SetVideo(c.video);
        s.Player()->IOSCA22300(c.cohortLimited);  // 30 open levels: the limit applies in the cohort
        PurchasePanel* shop = s.Shop();
        shop->MainState(1);
        auto rows = Order(shop).rowsTopDown;
        // Only the top four rows are compared. With fewer than four active rows resize would pad
        // with 0, which is in none of the expected lists, so the comparison would still fail.
        rows.resize(4);
        EXPECT_EQ(rows, c.firstFour) << c.video << c.cohortLimited;
        // A wrongly visible row 7 could sit below the first four and go unnoticed there, so its
        // visibility is checked separately.
        EXPECT_EQ(shop->MoneyItem[7]->ActiveSelf(), c.video && !c.cohortLimited);
    }
}

// Calls ProcessPurchase directly, without the store, for twelve products with the shop opened
// first and again without opening it. Each of the 24 purchases has its own ShopWorld, and the
// amounts are read from the saved data, not from the player object.
TEST(CoinShop, TheTwelveGrantsAreSavedAtTheCallAndLeaveTheShopClosed) {
    struct Case {
        const char* suffix;
        int coins, undo, wild, freePlays, add5;
    };
    // The pack products add items to the coins, while the coin products grant coins alone. Both
    // halves run through the same six coin amounts in the same order, from 15000 to 900000.
    const Case cases[] = {
        {"pack2", 15000, 5, 1, 1, 1},      {"pack7", 50000, 10, 1, 3, 2},       {"pack16", 85000, 15, 5, 5, 5},
        {"pack36", 220000, 35, 10, 10, 10}, {"pack60", 390000, 50, 15, 15, 15}, {"pack100", 900000, 80, 30, 30, 30},
        {"coin2", 15000, 0, 0, 0, 0},      {"coin6", 50000, 0, 0, 0, 0},        {"coin10", 85000, 0, 0, 0, 0},
        {"coin23", 220000, 0, 0, 0, 0},    {"coin40", 390000, 0, 0, 0, 0},      {"coin80", 900000, 0, 0, 0, 0},
    };
    // Counts on across all cases, giving ids T1 to T24. A transaction id is granted once, so
    // reusing one could turn a later case into a repeat.
    int n = 0;
    for (const Case& c : cases) {
        for (bool openFirst : {true, false}) {
            ShopWorld s;
            PlayerInfo* p = s.Player();
            // The amounts before the purchase are the baseline, so the checks compare differences
            // and do not depend on what a new player starts with.
            const int money = p->Money(), undo = p->RevokeCount(), wild = p->WildCardCount(),
                      free = p->FreePlayCount(), add5 = p->Add5Count();
            if (openFirst) {
                PurchasePanel::ShowPanel();
                s.w.world.RunFor(0.5);
            }
            // An ASSERT ends the whole test at the first refused product, since the amounts below
            // would mean nothing after that. The EXPECT lines let the remaining cases run.
            ASSERT_TRUE(IAPLearn::ProcessPurchase(Id(c.suffix), "T" + std::to_string(++n), ""));
            s.w.world.RunFor(0.5);
            EXPECT_EQ(ShopWorld::Saved("money"), money + c.coins) << c.suffix;
            EXPECT_EQ(ShopWorld::Saved("revokeCount"), undo + c.undo) << c.suffix;
            EXPECT_EQ(ShopWorld::Saved("wildCardCount"), wild + c.wild) << c.suffix;
            EXPECT_EQ(ShopWorld::Saved("freePlayCount"), free + c.freePlays) << c.suffix;
            EXPECT_EQ(ShopWorld::Saved("add5Count"), add5 + c.add5) << c.suffix;
            EXPECT_TRUE(p->IsHaveBuySth());
            // Holds for both rounds: a shop that was open has to be closed by the grant, and one
            // that was not opened must stay closed.
            EXPECT_FALSE(s.Shop()->isActiving) << c.suffix;
            EXPECT_TRUE(s.Shop()->isPurchase);
        }
    }
}

TEST(CoinShop, TheBigFlightRunsOnItsScheduleAndCleansUp) {
    ShopWorld s;
    PurchasePanel* shop = s.Shop();
    shop->PurchaseButtonClick(shop->purchaseImage2[1], true);
    // After one step the snapshot already lists the planned offsets, so the schedule can be
    // checked without playing the flight.
    s.w.world.Step();
    std::map<std::string, std::vector<float>> at;  // property -> offsets inside the flight
    // Groups the tweens by property and duration. The duration is cut to three characters, so 1.2
    // becomes "1.200000" and then "1.2", giving keys such as "position/1.2".
    for (const auto& t : s.w.world.Tweens().Snapshot())
        if (t.depth == 1) at[t.property + "/" + std::to_string(t.duration).substr(0, 3)].push_back(t.offset);
    // Compares two offset lists within 0.001, as the offsets are float sums. Only the first list
    // is sorted, so the expected one must be written in ascending order. The sizes must match too,
    // so a missing or extra tween fails.
    auto near = [](std::vector<float> got, std::vector<float> want) {
        std::sort(got.begin(), got.end());
        if (got.size() != want.size()) return false;
        for (size_t i = 0; i < got.size(); ++i)
            if (std::abs(got[i] - want[i]) > 1e-3f) return false;
        return true;
    };
    // Five item images move at 0.5 + 0.1 k; ten coins at 0.7 + 0.05 j, both for 1.2 s.
    std::vector<float> moves = {0.5f, 0.6f, 0.7f, 0.7f, 0.75f, 0.8f, 0.8f, 0.85f, 0.9f,
                                0.9f, 0.95f, 1.0f, 1.05f, 1.1f, 1.15f};
    EXPECT_TRUE(near(at["position/1.2"], moves));
    // Item fades at 1.6 + 0.1 k, coin fades at 1.7 + 0.05 j.
    EXPECT_EQ(at["color.a/0.2"].size(), 15u);
    // The add-coins pulse at 1.2 + 0.1 n and 1.8 + 0.1 n; both coin icons at 1.7 and 2.5.
    EXPECT_TRUE(near(at["localScale/0.2"], {1.7f, 1.7f, 1.7f, 2.3f, 2.5f, 2.5f}));
    // The latest tween checked above starts at 2.5 and lasts 0.2, so 3.5 s is well past the end of
    // the schedule.
    s.w.world.RunFor(3.5);
    auto field = eng::GameObject::Find("purchaseField");
    // Stops the test if the object is not found, since the next line dereferences it.
    ASSERT_TRUE(field);
    EXPECT_EQ(field->GetTransform()->ChildCount(), 0);  // every copy destroyed when its move ended
}

// Closing the shop leads to at most one follow-up in these rows: the FirstPurPanel offer, the
// Multi_FuncPanel hub, or neither.
TEST(CoinShop, CloseFollowUps) {
    struct Case {
        const char* name;
        bool haveShow;
        int coinsInTickets;  // the ticket is 1500 at 30 open levels
        int daysSinceWindow;
        // The next random integer, or -1 to leave the generator unscripted.
        int draw;
        bool bought, watched, video;
        bool offer, hub;
    };
    // The two draw rows differ in the draw alone: 0 gives the offer and 1 the hub. The last two
    // rows expect neither panel, once because a video was watched and once because none is
    // available.
    const Case cases[] = {
        {"window opened before", true, 100, 0, -1, false, false, true, true, false},
        {"short of 5 tickets", false, 4, 0, -1, false, false, true, true, false},
        {"under 15 tickets, 2 days, draw 0", false, 10, 2, 0, false, false, true, true, false},
        {"under 15 tickets, 2 days, draw 1", false, 10, 2, 1, false, false, true, false, true},
        {"under 15 tickets, 1 day", false, 10, 1, -1, false, false, true, false, true},
        {"a buyer", false, 4, 2, -1, true, false, true, false, true},
        {"video watched in the visit", false, 100, 0, -1, false, true, true, false, false},
        {"no video", false, 100, 0, -1, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        ShopWorld s;
        s.SetVideo(c.video);
        PlayerInfo* p = s.Player();
        // One coin under the multiple keeps each case inside its band. 4 gives 5999, below the
        // 7500 of 5 tickets; 10 gives 14999, between 7500 and the 22500 of 15 tickets; 100 gives
        // 149999, above both.
        p->Money(1500 * c.coinsInTickets - 1);
        p->IsHaveBuySth(c.bought);
        // This flag and PurchasePanel::from belong to their classes, not to an instance, so each
        // case sets them itself.
        FirstPurPanel::isHaveShow = c.haveShow;
        // The extra hour keeps the elapsed time off an exact day boundary: 0, 1 and 2 days become
        // 1, 25 and 49 hours.
        TaskDate::GetInstance()->FirstPurStartTime(eng::Clock::Now() - eng::TimeSpan::FromHours(1) -
                                                   eng::TimeSpan::FromDays(c.daysSinceWindow));
        if (c.draw >= 0) s.w.world.Random().ScriptInts({c.draw});
        PurchasePanel::from = 3;
        PurchasePanel::ShowPanel();
        s.w.world.RunFor(0.5);
        // Sets by hand the flag that WatchAward leaves behind, so no video has to be played.
        s.Shop()->isWatchAD = c.watched;
        s.Shop()->CloseBtnClick();
        s.w.world.RunFor(0.7);
        // IsExist is asked first so that GetInstance is skipped when there is no hub panel. A
        // missing hub counts as not open.
        const bool hub = s.ui()->IsExist<Multi_FuncPanel>() && Multi_FuncPanel::GetInstance()->isActiving;
        EXPECT_EQ(hub, c.hub) << c.name;
        // The two follow-ups are read at different times: the hub 0.7 s after the close, the offer
        // 1.7 s after it.
        s.w.world.RunFor(1.0);
        auto offer = s.ui()->GetPanel<FirstPurPanel>();
        EXPECT_EQ(offer->isActiving, c.offer) << c.name;
        if (c.offer) {
            // The offer records where it was opened from, and a shop opened with from set to 3 has
            // to give Add5.
            EXPECT_EQ(FirstPurPanel::firPurFrom, FirPurFrom::Add5);
            EXPECT_TRUE(offer->isAfterPurchase);
        }
    }
}

TEST(CoinShop, VideoButtonRefusesWithoutAVideoOrWhileTheHubPays) {
    // Round 0 has no video and round 1 has one while the hub is awarding. Both must show the same
    // notice and leave the reward type at none.
    for (int c = 0; c < 2; ++c) {
        ShopWorld s;
        s.SetVideo(c == 1);
        // A video is available in this round, so only the running award can be the reason for the
        // refusal.
        if (c == 1) Multi_FuncPanel::GetInstance()->isAwarding = true;
        s.Shop()->MoneyADBtnClick();
        NoAdsPanel* notice = NoAdsPanel::GetInstance();
        EXPECT_TRUE(notice->isShowing);
        EXPECT_EQ(notice->tipsType, TipsType::NoAdv);
        EXPECT_EQ(s.ads->rewardVideoType, RewardVideoType::none);
    }
}

TEST(CoinShop, AVideoRewardIsSavedAtTheGrant) {
    ShopWorld s;
    // Starting from 2 keeps this reward, the third, short of the fifth, which also pays a wild
    // card.
    TaskDate::GetInstance()->WatchVideoCount(2);
    const int money = s.Player()->Money();
    PurchasePanel::ShowPanel();
    s.w.world.RunFor(0.5);
    s.Shop()->WatchAward();
    s.w.world.RunFor(0.5);
    // What a reload after a kill here would read.
    EXPECT_EQ(ShopWorld::Saved("money"), money + Multi_FuncPanel::AwardMoneyJudge());
    EXPECT_EQ(ShopWorld::Saved("watchVideoCount"), 3);
    EXPECT_TRUE(s.Shop()->isWatchAD);
}

TEST(CoinShop, TheFifthVideoPaysAWildCardAndRestartsTheBar) {
    ShopWorld s;
    // One short of a full bar, so a single reward reaches 5 and wraps the count to 0.
    TaskDate::GetInstance()->WatchVideoCount(4);
    const int money = s.Player()->Money(), wild = s.Player()->WildCardCount();
    PurchasePanel::ShowPanel();
    s.w.world.RunFor(0.5);
    s.Shop()->WatchAward();
    // Runs longer than the test above because the award must also have ended, with the bar redrawn
    // and isAwarding cleared.
    s.w.world.RunFor(3.0);
    EXPECT_EQ(ShopWorld::Saved("money"), money + 2000);  // ticket 1500 + 500
    EXPECT_EQ(ShopWorld::Saved("wildCardCount"), wild + 1);
    EXPECT_EQ(ShopWorld::Saved("watchVideoCount"), 0);
    EXPECT_EQ(s.Shop()->sliderText->text, "0 / 5");
    EXPECT_FALSE(Multi_FuncPanel::GetInstance()->isAwarding);
}

// A tap on bundle 2's buy control, with the store scripted.
struct Outcome {
    const char* name;
    bool online;
    // When false the store keeps its default answer and the outcome field is not used.
    bool scripted;
    eng::sdk::PurchaseOutcome outcome;
    // At most one of these is true in a row. The notice is the separate NoAdsPanel, while the two
    // banners are texts inside the shop.
    bool granted, noNetNotice, failBanner, noNetBanner;
};

TEST(CoinShop, StoreOutcomesThroughTheBuyControl) {
    using R = eng::sdk::PurchaseFailureReason;
    // A missing connection shows up in two ways. Offline at the tap gives the notice and the store
    // is not asked; a connection lost during the purchase gives the shop's own banner. Cancelling
    // shows no message at all.
    const Outcome cases[] = {
        {"success", true, false, eng::sdk::PurchaseOutcome::Success(), true, false, false, false},
        {"offline", false, false, eng::sdk::PurchaseOutcome::Success(), false, true, false, false},
        {"declined", true, true, eng::sdk::PurchaseOutcome::Failure(R::PaymentDeclined), false, false, true, false},
        {"connection lost", true, true, eng::sdk::PurchaseOutcome::Failure(R::PurchasingUnavailable), false, false,
         false, true},
        {"cancelled", true, true, eng::sdk::PurchaseOutcome::Cancelled(), false, false, false, false},
    };
    for (const Outcome& c : cases) {
        ShopWorld s;
        if (c.scripted) s.Store().ScriptPurchase(c.outcome);
        PurchasePanel::ShowPanel();
        s.w.world.RunFor(0.6);
        // The network is cut only after the shop has opened, so the offline case tests the tap and
        // not the opening.
        s.w.world.Sdk().SetReachable(c.online);
        const int money = s.Player()->Money();
        // The control is found by its path in the scene, so renaming or moving one of these
        // objects breaks the test.
        s.w.world.Tap("View/PurchasePanel/aLLObj/bundleItemMask/bundle2/buy");
        s.w.world.RunFor(0.5);
        EXPECT_EQ(ShopWorld::Saved("money"), money + (c.granted ? 50000 : 0)) << c.name;
        // Failed and cancelled purchases count as started too; only the offline tap must not reach
        // the store.
        EXPECT_EQ(s.Store().Initiated().size(), c.online ? 1u : 0u) << c.name;
        EXPECT_TRUE(s.Store().PendingTransactions().empty()) << c.name;  // acknowledged once granted
        NoAdsPanel* notice = NoAdsPanel::GetInstance();
        EXPECT_EQ(notice->isShowing && notice->tipsType == TipsType::NoNetToPurchase, c.noNetNotice) << c.name;
        PurchasePanel* shop = s.Shop();
        // A text counts as shown only when the banner behind it is active as well, as the text
        // object's own flag says nothing about its background.
        const bool banner = shop->tipsImageBG->GetGameObject()->ActiveSelf();
        EXPECT_EQ(banner && shop->purChaseFailedTipsText->GetGameObject()->ActiveSelf(), c.failBanner) << c.name;
        EXPECT_EQ(banner && shop->noNetTipsText->GetGameObject()->ActiveSelf(), c.noNetBanner) << c.name;
    }
}

TEST(CoinShop, ATransactionIsGrantedOnce) {
    ShopWorld s;
    const int money = s.Player()->Money();
    // The repeated call also returns true, so a known transaction is accepted but adds nothing:
    // the total rises by 15000, not 30000.
    EXPECT_TRUE(IAPLearn::ProcessPurchase(Id("coin2"), "QB.000001", ""));
    EXPECT_TRUE(IAPLearn::ProcessPurchase(Id("coin2"), "QB.000001", ""));
    EXPECT_EQ(ShopWorld::Saved("money"), money + 15000);
}

}  // namespace
