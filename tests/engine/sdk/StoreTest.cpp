// The store's stand-in: outcomes of a purchase, the transaction that stays
// pending until acknowledged (across a kill), restores and the store button.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/sdk/PurchaseButton.h"
#include "engine/sdk/Store.h"
#include "engine/test/World.h"
#include "engine/ui/Button.h"

namespace eng {
namespace {
using sdk::PurchaseEvent;
using sdk::PurchaseFailureReason;
using sdk::PurchaseOutcome;
using sdk::PurchaseProcessingResult;

// The two products behave differently once bought: the coins can be bought again and again, while
// the basket is a permanent upgrade that is owned after its first purchase.
const std::string kCoins = "org.quillbrook.cards.coin2";
const std::string kBasket = "org.quillbrook.cards.mega_basket";

// What the game sees of the store.
struct Seen {
    std::vector<PurchaseEvent> purchases;
    std::vector<std::pair<std::string, PurchaseFailureReason>> failures;
    // Empty until the store answers, then true or false, so a test can tell a failed
    // initialisation from one that never answered.
    std::optional<bool> initialised;
    // What processPurchase returns to the store. Complete acknowledges the transaction, which
    // takes it off the pending list.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;

    // The callbacks hold a pointer to this object, so it must neither move nor go away while the
    // store can still call them.
    sdk::StoreListener Listener() {
        sdk::StoreListener l;
        l.onInitialized = [this] { initialised = true; };
        l.onInitializeFailed = [this](sdk::InitializationFailureReason) { initialised = false; };
        l.processPurchase = [this](const PurchaseEvent& e) {
            purchases.push_back(e);
            return answer;
        };
        l.onPurchaseFailed = [this](const std::string& id, PurchaseFailureReason r) { failures.emplace_back(id, r); };
        return l;
    }
};

// Transactions are kept in this file, so two worlds built on the same path see the same store
// history. This is how the tests imitate a restart.
test::WorldConfig WithStoreFile(const std::string& file) {
    test::WorldConfig c;
    c.settings["store.file"] = file;
    return c;
}

// Gives every test its own temporary folder and transaction file, so no purchase leaks from one
// test into another.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so this has to be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/qb-store-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        file = dir + "/transactions.json";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir, file;
};

// Purchases and failures pile up in one Seen through the whole test, and the totals at the end
// rest on every step before them.
TEST_F(StoreTest, APurchaseSucceedsFailsForEachReasonOrIsCancelled) {
    test::World world(WithStoreFile(file));
    auto& store = world.Sdk().Store();
    Seen seen;
    store.Initialize(seen.Listener());
    world.Step();
    // Comparing the optional with true fails both for a refused initialisation and for a missing
    // answer.
    ASSERT_EQ(seen.initialised, true);

    store.InitiatePurchase(kCoins);
    world.Step();
    ASSERT_EQ(seen.purchases.size(), 1u);
    EXPECT_EQ(seen.purchases[0].productId, kCoins);
    EXPECT_FALSE(seen.purchases[0].transactionId.empty());
    EXPECT_NE(seen.purchases[0].receipt.find(seen.purchases[0].transactionId), std::string::npos);
    EXPECT_FALSE(seen.purchases[0].repeatedDelivery);
    EXPECT_TRUE(store.PendingTransactions().empty());  // acknowledged on Complete

    for (auto reason : {PurchaseFailureReason::PurchasingUnavailable, PurchaseFailureReason::ProductUnavailable,
                        PurchaseFailureReason::UserCancelled, PurchaseFailureReason::PaymentDeclined,
                        PurchaseFailureReason::DuplicateTransaction, PurchaseFailureReason::Unknown}) {
        // A script covers the next purchase and does not linger: the basket further down is bought
        // without a script and succeeds, although the last script was a cancellation.
        store.ScriptPurchase(PurchaseOutcome::Failure(reason));
        store.InitiatePurchase(kCoins);
        world.Step();
        ASSERT_FALSE(seen.failures.empty());
        // Neighbouring reasons in the list differ, so an entry left over from the previous pass
        // cannot satisfy this check.
        EXPECT_EQ(seen.failures.back().second, reason) << sdk::PurchaseFailureReasonName(reason);
    }
    store.ScriptPurchase(PurchaseOutcome::Cancelled());
    store.InitiatePurchase(kCoins);
    world.Step();
    EXPECT_EQ(seen.failures.back().second, PurchaseFailureReason::UserCancelled);

    // Without a network, an unknown product, an owned permanent upgrade.
    world.Sdk().SetReachable(false);
    // The purchase is stepped to its end before the network returns, so the failure is settled
    // while the store is unreachable.
    store.InitiatePurchase(kCoins);
    world.Step();
    EXPECT_EQ(seen.failures.back().second, PurchaseFailureReason::PurchasingUnavailable);
    world.Sdk().SetReachable(true);
    // The capital C is the point: product ids are case-sensitive, and this one is not in the
    // catalogue.
    store.InitiatePurchase("org.quillbrook.cards.Coin2");
    world.Step();
    EXPECT_EQ(seen.failures.back(), std::make_pair(std::string("org.quillbrook.cards.Coin2"),
                                                   PurchaseFailureReason::ProductUnavailable));
    // The first purchase of the basket succeeds and makes it owned, so the second is refused as a
    // duplicate.
    store.InitiatePurchase(kBasket);
    world.Step();
    store.InitiatePurchase(kBasket);
    world.Step();
    EXPECT_EQ(seen.failures.back().second, PurchaseFailureReason::DuplicateTransaction);
    // One purchase of coins and one of the basket.
    EXPECT_EQ(seen.purchases.size(), 2u);
    // Six scripted reasons, the cancellation, the missing network, the unknown product and the
    // duplicate make ten.
    EXPECT_EQ(seen.failures.size(), 10u);
}

// The catalogue is static, so no world is needed. The count pins its size: adding or removing a
// product means changing it here. Prices are compared as text, which avoids rounding.
TEST_F(StoreTest, TheCatalogueHasTheGamesProductsAndPrices) {
    EXPECT_EQ(sdk::Store::Catalogue().size(), 49u);
    EXPECT_EQ(sdk::Store::FindProduct("org.quillbrook.cards.pack100")->LocalizedPriceString(), "$99.99");
    EXPECT_EQ(sdk::Store::FindProduct("org.quillbrook.cards.piggybank14")->priceUsd, "13.99");
    EXPECT_EQ(sdk::Store::FindProduct(kBasket)->type, sdk::ProductType::NonConsumable);
    EXPECT_EQ(sdk::Store::FindProduct("org.quillbrook.cards.downtown_grocery")->type, sdk::ProductType::NonConsumable);
    EXPECT_EQ(sdk::Store::FindProduct("org.quillbrook.cards.goldpassnew5")->type, sdk::ProductType::Consumable);
}

TEST_F(StoreTest, ARestoreReplaysPermanentUpgradesWithTheRepeatedDeliveryFlag) {
    test::World world(WithStoreFile(file));
    auto& store = world.Sdk().Store();
    Seen seen;
    store.Initialize(seen.Listener());
    world.Step();
    store.InitiatePurchase(kBasket);
    // Both purchases are started in the same frame, and one Step delivers both.
    store.InitiatePurchase(kCoins);
    world.Step();
    ASSERT_EQ(seen.purchases.size(), 2u);
    // Coins are used up when granted and leave nothing to own, so the restore below brings back
    // the basket alone as the third delivery.
    EXPECT_EQ(store.OwnedProducts(), std::vector<std::string>{kBasket});
    bool ok = false;
    store.RestorePurchases([&](bool r) { ok = r; });
    world.Step();
    EXPECT_TRUE(ok);
    ASSERT_EQ(seen.purchases.size(), 3u);
    EXPECT_EQ(seen.purchases[2].productId, kBasket);
    EXPECT_TRUE(seen.purchases[2].repeatedDelivery);
}

TEST_F(StoreTest, AReleaseBuildHasNoStore) {
    // The first argument marks a release build and overrides the mode: even "scripted" gives no
    // scripted store there.
    EXPECT_FALSE(sdk::Store::IsScripted(true, "scripted"));
    EXPECT_TRUE(sdk::Store::IsScripted(false, "scripted"));
    auto cfg = WithStoreFile(file);
    // The mode goes into the configuration before the world is built. It gives the test a world
    // without a store, whatever the build.
    cfg.settings["store.mode"] = "none";
    test::World world(cfg);
    Seen seen;
    world.Sdk().Store().Initialize(seen.Listener());
    world.Step();
    EXPECT_EQ(seen.initialised, false);
    EXPECT_TRUE(Log::Contains("PurchasingUnavailable"));
    world.Sdk().Store().InitiatePurchase(kCoins);
    world.Step();
    // Without a store a purchase still gets an answer: it fails through the listener, so the game
    // does not wait for ever.
    ASSERT_EQ(seen.failures.size(), 1u);
    EXPECT_EQ(seen.failures[0].second, PurchaseFailureReason::PurchasingUnavailable);
}

// A click on the button starts the purchase, and the result goes to the PurchaseButton's own
// events instead of the listener. The test then takes it through manual confirmation, a handler
// that throws and a declined payment.
TEST_F(StoreTest, TheStoreButtonGetsItsPurchaseAndAPendingOneWaitsForItsConfirmation) {
    test::World world(WithStoreFile(file));
    auto& store = world.Sdk().Store();
    Seen seen;
    store.Initialize(seen.Listener());
    world.Step();
    auto go = GameObject::Create("BuyButton");
    auto button = go->AddComponent<Button>();
    auto buy = go->AddComponent<sdk::PurchaseButton>();
    buy->productId = kCoins;
    // With false the button leaves the transaction pending after its handlers have run, until
    // ConfirmPendingPurchase is called with its id.
    buy->consumePurchase = false;
    buy->Awake();  // bind to the button added before it
    std::vector<PurchaseEvent> got;
    buy->onPurchaseComplete.Add([&](const PurchaseEvent& e) { got.push_back(e); });
    button->onClick.Invoke();
    world.Step();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(seen.purchases.empty());  // once per transaction: to the button only
    ASSERT_EQ(store.PendingTransactions().size(), 1u);
    store.ConfirmPendingPurchase(got[0].transactionId);
    EXPECT_TRUE(store.PendingTransactions().empty());

    // A grant that throws is not acknowledged: the purchase waits for the next start.
    auto thrower = buy->onPurchaseComplete.Add([](const PurchaseEvent&) { throw std::runtime_error("grant failed"); });
    // Now the button would acknowledge by itself once the handlers are through, so the throw is
    // the one thing that keeps the transaction pending.
    buy->consumePurchase = true;
    button->onClick.Invoke();
    world.Step();
    // The recording handler was added first and ran before the one that throws, so it counts the
    // second purchase as well.
    EXPECT_EQ(got.size(), 2u);
    EXPECT_EQ(store.PendingTransactions().size(), 1u);
    // Without this the throwing handler would stay attached to the button for the rest of the
    // test.
    buy->onPurchaseComplete.Remove(thrower);

    std::vector<PurchaseFailureReason> failed;
    buy->onPurchaseFailed.Add([&](const std::string&, PurchaseFailureReason r) { failed.push_back(r); });
    store.ScriptPurchase(PurchaseOutcome::Failure(PurchaseFailureReason::PaymentDeclined));
    button->onClick.Invoke();
    world.Step();
    EXPECT_EQ(failed, std::vector<PurchaseFailureReason>{PurchaseFailureReason::PaymentDeclined});
}

// A child pays, hears of the purchase and is killed before it acknowledges:
// the next start delivers the transaction again, and after acknowledgement never.
TEST_F(StoreTest, AKillBetweenDeliveryAndAcknowledgementDeliversAgainAtTheNextStart) {
    // The child sends the transaction id through this pipe, which also tells the parent that
    // delivery has happened and the kill may come.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit on each of its paths, so it never returns into the test
    // runner or removes the folder the parent still needs. The different codes tell which path it
    // took.
    if (child == 0) {
        ::close(pipeFds[0]);
        ::setenv("TMPDIR", dir.c_str(), 1);
        setenv("QB_LOG_QUIET", "1", 1);
        test::World world(WithStoreFile(file));
        auto& store = world.Sdk().Store();
        sdk::StoreListener l;
        l.processPurchase = [&](const PurchaseEvent& e) {
            // Delivered; the grant is not saved yet when the kill comes.
            if (::write(pipeFds[1], e.transactionId.c_str(), e.transactionId.size()) < 0) ::_exit(2);
            // Stays in the callback for up to 100 times 0.1 s, or 10 s, so that the parent's kill
            // lands before any result goes back to the store.
            for (int i = 0; i < 100; ++i) ::usleep(100000);
            ::_exit(3);
            // Never reached, but it gives the lambda the return type that the listener expects.
            return PurchaseProcessingResult::Complete;
        };
        store.Initialize(l);
        world.Step();
        store.InitiatePurchase(kCoins);
        // Ten frames leave ample room for the delivery, which does not return. Coming out of this
        // loop means that no purchase arrived.
        for (int i = 0; i < 10; ++i) world.Step();
        ::_exit(4);
    }
    ::close(pipeFds[1]);
    // The parent has closed its own write end, so a child that exits early shows up as end of
    // file: poll wakes at once and the read below returns 0.
    pollfd p{pipeFds[0], POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 10000), 1) << "the child never got its purchase";
    char buffer[64] = {};
    // One byte stays free for the terminator. The string is built from the count read, because the
    // child sends the id without a zero at the end.
    ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer - 1);
    ASSERT_GT(n, 0);
    std::string transaction(buffer, static_cast<size_t>(n));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeFds[0]);
    // Proves that the signal ended the child inside the callback. An exit with one of the codes
    // above fails here.
    ASSERT_TRUE(WIFSIGNALED(status));

    {
        // A new world on the same file plays the next start. The transaction comes back under its
        // old id without a new purchase.
        test::World world(WithStoreFile(file));
        Seen seen;
        world.Sdk().Store().Initialize(seen.Listener());
        world.StepFrames(3);
        ASSERT_EQ(seen.purchases.size(), 1u);
        EXPECT_EQ(seen.purchases[0].transactionId, transaction);
        EXPECT_EQ(seen.purchases[0].productId, kCoins);
        // The flag marks purchases replayed by a restore. A transaction that was never
        // acknowledged arrives as a first delivery.
        EXPECT_FALSE(seen.purchases[0].repeatedDelivery);
        EXPECT_TRUE(world.Sdk().Store().PendingTransactions().empty());
    }
    {
        // The second start returned Complete, so the third finds nothing left to deliver.
        test::World world(WithStoreFile(file));
        Seen seen;
        world.Sdk().Store().Initialize(seen.Listener());
        world.StepFrames(3);
        EXPECT_TRUE(seen.purchases.empty());
    }
}

}  // namespace
}  // namespace eng
