// The dispatcher's rows outside the coin offers: the booster packs, the two
// permanent upgrades and their restores, unknown ids and the piggy bank.
#include <gtest/gtest.h>

#include "engine/time/Clock.h"

#include "game/events/PiggyBank.h"
#include "game/farm/CollectUpgradePanel.h"

#include "ShopWorld.h"
#include "engine/sdk/Analytics.h"

using namespace game;
using shoptest::ShopWorld;

namespace {

// Drives IAPLearn::ProcessPurchase with single product ids, and the scripted store for whole
// purchases, then checks what the player gained. Most amounts are read from the save file through
// ShopWorld::Saved, so a grant that stays in memory fails. Whether a delivery counts as a new
// purchase is judged by the number of purchase_succeed events before and after it. The store tests
// also use the saved ledger, which decides if an owned upgrade is given back at InitStore.
std::string Id(const std::string& suffix) { return std::string(IAPLearn::kPrefix) + suffix; }

// Callers compare this count before and after a step, so events from earlier steps do not matter.
size_t PurchaseEvents() { return eng::sdk::Analytics::Get().EventsNamed("purchase_succeed").size(); }

// Positions are one-based: 1 is the first entry and 49 the last of 49. A product inserted in the
// middle shifts those after it and breaks these checks.
TEST(PurchaseGrants, TheListHoldsFortyNineProductsInOrder) {
    const auto& ids = IAPLearn::kProductIDConsumableArray();
    ASSERT_EQ(ids.size(), 49u);
    EXPECT_EQ(IAPLearn::ProductId(1), Id("pack2"));
    EXPECT_EQ(IAPLearn::ProductId(20), Id("add5card1"));
    EXPECT_EQ(IAPLearn::ProductId(23), Id("downtown_grocery"));
    EXPECT_EQ(IAPLearn::ProductId(39), Id("mega_basket"));
    EXPECT_EQ(IAPLearn::ProductId(49), Id("jigsawrecall10"));
    // The store sells the same list.
    for (const auto& id : ids) EXPECT_TRUE(eng::sdk::Store::FindProduct(id)) << id;
}

// All rows share one world, so packs of one kind pile up: the add5 rows leave 5, then 25, then 55.
TEST(PurchaseGrants, BoosterPacksAddTheirCountWithNoOfferShowing) {
    struct Case {
        const char* suffix;
        const char* key;
        int count;
    };
    const Case cases[] = {
        {"add5card1", "add5Count", 5},           {"add5card4", "add5Count", 20},
        {"add5card5", "add5Count", 30},          {"undo_pack1", "revokeCount", 25},
        {"undo_pack4", "revokeCount", 100},      {"undo_pack5", "revokeCount", 150},
        {"wild_pack1", "wildCardCount", 3},      {"wild_pack4", "wildCardCount", 12},
        {"wild_pack5", "wildCardCount", 18},     {"cardsweeper_pack1", "cardSweeperCount", 2},
        {"cardsweeper_pack4", "cardSweeperCount", 8}, {"cardsweeper_pack5", "cardSweeperCount", 14},
        {"wildfall_pack1", "wildFallCount", 2},  {"wildfall_pack4", "wildFallCount", 8},
        {"wildfall_pack5", "wildFallCount", 14}, {"cardslot_pack1", "cardSlotCount", 1},
        {"cardslot_pack4", "cardSlotCount", 4},  {"cardslot_pack5", "cardSlotCount", 8},
    };
    ShopWorld s;
    int n = 0;
    for (const Case& c : cases) {
        const int before = ShopWorld::Saved(c.key);
        const size_t events = PurchaseEvents();
        // The counter gives each row its own second argument, P1 to P18, so no row repeats an
        // earlier delivery.
        ASSERT_TRUE(IAPLearn::ProcessPurchase(Id(c.suffix), "P" + std::to_string(++n), ""));
        EXPECT_EQ(ShopWorld::Saved(c.key), before + c.count) << c.suffix;
        EXPECT_EQ(PurchaseEvents(), events + 1) << c.suffix;
        EXPECT_TRUE(s.Player()->IsHaveBuySth());
    }
}

TEST(PurchaseGrants, UnknownIdsGrantNothingButMarkTheBuyer) {
    // The three ids vary the name, its case and its prefix.
    for (const char* id : {"org.quillbrook.cards.nothing", "org.quillbrook.cards.COIN2", "coin2"}) {
        // A new world for each id puts IsHaveBuySth back to false, so each id has to set it again.
        ShopWorld s;
        const size_t events = PurchaseEvents();
        // The result is true even though nothing was granted, so it cannot be read as a sign of a
        // grant.
        EXPECT_TRUE(IAPLearn::ProcessPurchase(id, "X1", ""));
        EXPECT_EQ(ShopWorld::Saved("money"), 0) << id;
        EXPECT_EQ(PurchaseEvents(), events) << id;
        EXPECT_TRUE(s.Player()->IsHaveBuySth()) << id;
        EXPECT_TRUE(s.w.HasLog(std::string("ProcessPurchase: FAIL. Unrecognized product: '") + id + "'"));
    }
}

TEST(PurchaseGrants, RestoredUpgradesSetTheirFlagsWithoutAnEvent) {
    ShopWorld s;
    // ShopWorld's own resets leave the two upgrade flags alone, so they are cleared here first.
    s.Player()->IsHarvestUpgrade(false);
    s.Player()->IsCollectUpgrade(false);
    const size_t events = PurchaseEvents();
    IAPLearn::isRepeatedDelivery = true;
    EXPECT_TRUE(IAPLearn::ProcessPurchase(Id("downtown_grocery"), "R1", ""));
    EXPECT_TRUE(IAPLearn::ProcessPurchase(Id("mega_basket"), "R2", ""));
    // The mark is static and stays set until cleared; the R3 purchase below must run without it to
    // send its event.
    IAPLearn::isRepeatedDelivery = false;
    EXPECT_TRUE(s.Player()->IsHarvestUpgrade());
    EXPECT_TRUE(s.Player()->IsCollectUpgrade());
    EXPECT_EQ(PurchaseEvents(), events);
    EXPECT_TRUE(s.Player()->IsHaveBuySth());
    EXPECT_FALSE(s.ui()->IsExist<CollectUpgradePanel>());  // a restore opens nothing
    // Bought just now, the event goes out.
    EXPECT_TRUE(IAPLearn::ProcessPurchase(Id("mega_basket"), "R3", ""));
    // The restore had already set this upgrade, so the event depends on the kind of delivery and
    // not on the flag changing.
    EXPECT_EQ(PurchaseEvents(), events + 1);
}

TEST(PurchaseGrants, AFreshInstallGetsItsOwnedUpgradesBackOnceWithoutAnEvent) {
    ShopWorld s;
    s.Store().InitiatePurchase(Id("mega_basket"));
    s.w.world.RunFor(0.2);
    ASSERT_TRUE(s.Player()->IsCollectUpgrade());
    ASSERT_FALSE(s.Store().OwnedProducts().empty());
    // The game's data lost (a new install), the store's records kept: the upgrade comes back as a restore.
    s.Player()->IsCollectUpgrade(false);
    // An empty ledger makes the store's owned product look ungranted, which is what lets InitStore
    // deliver it again.
    DataFile::Save(IAPLearn::kLedgerKey, eng::List<std::string>{});
    const size_t events = PurchaseEvents();
    IAPLearn::InitStore();
    s.w.world.RunFor(0.2);
    EXPECT_TRUE(s.Player()->IsCollectUpgrade());
    EXPECT_EQ(PurchaseEvents(), events);
    // A later start has the grant in its ledger and restores nothing more.
    s.Player()->IsCollectUpgrade(false);
    IAPLearn::InitStore();
    s.w.world.RunFor(0.2);
    // The flag stays off although the store still owns the product: the ledger decides, not the
    // flag.
    EXPECT_FALSE(s.Player()->IsCollectUpgrade());
}

TEST(PurchaseGrants, ABoughtPiggyBankPaysItsCoinsOnceAndEnds) {
    ShopWorld s;
    PiggyBank::active = true;
    PiggyBank::amount = 65000;
    PiggyBank::target1 = 50000;
    PiggyBank::target2 = 80000;
    // The end lies three days ahead, so below only the purchase can have ended the event, not the
    // clock.
    PiggyBank::endTime = eng::Clock::Now() + eng::TimeSpan::FromDays(3);
    s.Player()->Money(1000);
    s.Store().ScriptPurchase(eng::sdk::PurchaseOutcome::Success());
    s.Store().InitiatePurchase(Id("piggybank3"));
    s.w.world.RunFor(0.2);
    EXPECT_TRUE(s.Store().PendingTransactions().empty());
    // 1000 coins held plus the bank's 65000.
    EXPECT_EQ(s.Player()->Money(), 66000);
    EXPECT_EQ(ShopWorld::Saved("money"), 66000);
    EXPECT_FALSE(PiggyBank::active);
    // Two more seconds give any late second payment time to show.
    s.w.world.RunFor(2.0);
    EXPECT_EQ(s.Player()->Money(), 66000);
}

}  // namespace
