// The piggy-bank offer on its built-in template with the fake clock: its
// views by the bank's state, its close and the purchase grant.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/RenderService.h"

#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/PlayerInfo.h"
#include "game/events/PiggyBank.h"
#include "game/events/PiggyBankOpenPanel.h"
#include "game/events/PiggyBankPanel.h"
#include "game/shop/IAPLearn.h"
#include "game/ui/EventQueue.h"
#include "game/ui/NoAdsPanel.h"
#include "tests/game/core/data/HubWorld.h"
#include "tests/game/ui/UiWorld.h"
#include "tests/game/ScreenShot.h"

using namespace game;

namespace {

// A fresh world with the UI built and a running bank, for one offer. The event queue is static and
// outlives a test, so it is cleared before anything starts. The bank is set last, after the
// start-up and its first frame, so the test's values are the ones in force.
struct Offer {
    hubtest::HubWorld hub;
    uitest::UiParts ui;
    Offer() {
        EventQueue::Clear();
        hub.Start();
        ui = uitest::BuildUi();
        LocalizationManager::GetInstance()->Init();
        hub.world.Step();
        Bank(0, 50000, 80000);
    }
    // Writes the bank's static fields directly instead of going through its saving setters, so a
    // saved value found later comes from the code under test. A negative daysLeft puts the end in
    // the past.
    static void Bank(int amount, int t1, int t2, double daysLeft = 3) {
        PiggyBank::active = true;
        PiggyBank::amount = amount;
        PiggyBank::target1 = t1;
        PiggyBank::target2 = t2;
        PiggyBank::endTime = eng::Clock::Now() + eng::TimeSpan::FromDays(daysLeft);
    }
    PiggyBankPanel* Panel() { return MyUIManager::GetInstance()->GetPanel<PiggyBankPanel>().Get(); }
    PiggyBankPanel* Show() {
        PiggyBankPanel* p = Panel();
        p->PANEL_ACTIVE_Show();
        hub.world.RunFor(0.6);
        return p;
    }
};

}  // namespace

TEST(PiggyBankOffer, ItsViewsFollowTheBank) {
    struct Case {
        const char* name;
        int amount;
        double daysLeft;
        float fill;
        std::string tip;
        bool buyable, lastChance;
    };
    // The first target sits at the middle of the bar and the second at its end. 30000 of 50000
    // fills 0.6 of the first half, 0.3; 65000 is half way from 50000 to 80000, so 0.5 + 0.25 =
    // 0.75. A bank past its end with the first target met is the last chance, still buyable.
    const Case cases[] = {
        {"filling", 30000, 3, 0.3f, "Collect 20000 more coins to open Piggy Bank!", false, false},
        {"buyable", 65000, 3, 0.75f, "You can open Piggy Bank Now!", true, false},
        {"last chance", 50000, -1, 0.5f, "Last Day! Will expire!", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Offer o;
        Offer::Bank(c.amount, 50000, 80000, c.daysLeft);
        PiggyBankPanel* p = o.Show();
        EXPECT_NEAR(p->progressIm->FillAmount(), c.fill, 1e-5);
        EXPECT_EQ(p->tipText->text, c.tip);
        EXPECT_EQ(p->CanBuyCg->alpha, c.buyable ? 1.f : 0.f);
        // Alpha only hides the group; blocksRaycasts must go with it, or an invisible buy button
        // would still take taps.
        EXPECT_EQ(p->CanBuyCg->blocksRaycasts, c.buyable);
        EXPECT_EQ(p->LastChanceCg->alpha, c.lastChance ? 1.f : 0.f);
        EXPECT_EQ(p->titleText->text, "PIGGY BANK!");
        EXPECT_EQ(p->buyText->text, "Open for \u00A0$2.99");
        EXPECT_EQ(p->buyBtn->productId, IAPLearn::ProductId(40));
        p->UpdateTimer();  // the map hub's once-a-second refresh
        // Show has run 0.6 seconds since the end was set three days ahead, so 2 days 23:59:59.4
        // are left and the fraction is dropped.
        EXPECT_EQ(p->timeText->text, c.daysLeft < 0 ? "END" : "2d 23:59:59");
    }

    // The seven tiers' products and prices; any other first target leaves the button.
    struct Tier {
        int target1, entry;
        const char* price;
    };
    Offer o;
    // One offer serves the whole list, so the order matters. The target 12345 matches no tier and
    // must leave the button as the row before it did, at entry 46 and $24.99. The second target is
    // just the double of the first and plays no part in the choice.
    for (const Tier& t : {Tier{50000, 40, "$2.99"}, Tier{80000, 41, "$4.99"}, Tier{130000, 42, "$9.99"},
                          Tier{200000, 43, "$13.99"}, Tier{320000, 44, "$16.99"}, Tier{500000, 45, "$19.99"},
                          Tier{800000, 46, "$24.99"}, Tier{12345, 46, "$24.99"}}) {
        SCOPED_TRACE(t.target1);
        Offer::Bank(0, t.target1, t.target1 * 2);
        PiggyBankPanel* p = o.Show();
        EXPECT_EQ(p->productID, t.entry);
        EXPECT_EQ(p->buyText->text, std::string("Open for \u00A0") + t.price);
        // The panel is closed between tiers so that the next Show opens it anew and picks the
        // product again.
        p->PANEL_ACTIVE_Hide();
        o.hub.world.RunFor(0.6);
    }
    EXPECT_EQ(IAPLearn::ProductId(40), "org.quillbrook.cards.piggybank3");
    EXPECT_EQ(IAPLearn::ProductId(46), "org.quillbrook.cards.piggybank25");
}

TEST(PiggyBankOffer, ClosingReleasesTheQueueOnceAndEndsALastChance) {
    Offer o;
    int ran = 0;
    // Two callbacks wait, and a release runs one of them. A count of 1 after two hides therefore
    // shows that the second hide released nothing; with a single callback a double release would
    // go unseen.
    EventQueue::AddLast([&] { ++ran; });
    EventQueue::AddLast([&] { ++ran; });
    Offer::Bank(65000, 50000, 80000);
    PiggyBankPanel* p = o.Show();
    p->PANEL_ACTIVE_Hide();
    p->PANEL_ACTIVE_Hide();  // not open any more: nothing
    o.hub.world.RunFor(0.6);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(PiggyBank::active);
    // Kill returns how many tweens it stopped under the panel's id, so 0 means none was left
    // running.
    EXPECT_EQ(eng::Tweens::Kill(eng::TweenId(p)), 0);  // the pig's loop went with the close

    // Dismissing the last chance ends the bank.
    Offer::Bank(50000, 50000, 80000, -1);
    o.Show();
    // The bank is at its first target and past its end, so this close also ends it, unlike the
    // close above, which left a bank with days to go active.
    p->PANEL_ACTIVE_Hide();
    EXPECT_FALSE(PiggyBank::active);
    // The default is true, so a key that was not written would fail here instead of passing as
    // false.
    EXPECT_EQ(DataFile::Load<bool>("PiggyBankActive", true), false);
}

// The grant runs once with the offer on screen and once without, since a purchase can complete
// while the panel is closed.
TEST(PiggyBankOffer, TheGrantCreditsAtOnceGivesTwoTopPacksAndCloses) {
    for (bool open : {true, false}) {
        SCOPED_TRACE(open);
        Offer o;
        PlayerInfo* player = PlayerInfo::GetInstance();
        player->Money(1000);
        const int packs = player->AlbumData().GetPacksCount(5);
        int ran = 0;
        EventQueue::AddLast([&] { ++ran; });
        Offer::Bank(65000, 50000, 80000);
        PiggyBankPanel* p = o.Panel();
        if (open) o.Show();
        // Buy is called directly, without the store. The bank's 65000 coins go on top of the 1000
        // in hand, which makes 66000.
        p->Buy();
        // Credited and saved before any delay; the packs wait in the album.
        EXPECT_EQ(player->Money(), 66000);
        EXPECT_EQ(DataFile::Load<int>("money", 0), 66000);
        EXPECT_EQ(player->AlbumData().GetPacksCount(5), packs + 2);
        EXPECT_FALSE(PiggyBank::active);
        // Only an open offer's close lets the queue go on.
        EXPECT_EQ(ran, open ? 1 : 0);
        EXPECT_FALSE(p->IsShow());
        // Time runs on so that a delayed step adding the coins a second time would show.
        o.hub.world.RunFor(2.5);
        EXPECT_EQ(player->Money(), 66000);
    }
}

TEST(PiggyBankOffer, TheOpenedPopupShimmersAndLeadsToTheOffer) {
    Offer o;
    Offer::Bank(2000, 50000, 80000, 7);
    auto popup = MyUIManager::GetInstance()->GetPanel<PiggyBankOpenPanel>();
    int ran = 0;
    EventQueue::AddLast([&] { ++ran; });
    popup->PANEL_ACTIVE_Show();
    EXPECT_EQ(popup->amountText->text, "2000");
    // 0.6 seconds for the opening, then 4 more for the shimmer, whose end values are checked next.
    o.hub.world.RunFor(0.6 + 4.0);
    EXPECT_EQ(popup->colouredRibbonCg->alpha, 1.f);
    ASSERT_TRUE(popup->material_colorFlasg);
    EXPECT_EQ(popup->material_colorFlasg->GetFloat("_Magnitude"), 15.f);
    popup->PANEL_ACTIVE_Hide();
    o.hub.world.RunFor(0.6);
    EXPECT_TRUE(o.Panel()->IsShow());
    EXPECT_EQ(ran, 0);  // the popup holds the queue; the offer's close releases it
    o.Panel()->PANEL_ACTIVE_Hide();
    // No time has run since the hide, so the queue must be released within the close itself.
    EXPECT_EQ(ran, 1);
}

TEST(PiggyBankOffer, TheBuyButtonChecksTheNetworkThenBuysTheTiersProduct) {
    Offer o;
    Offer::Bank(65000, 50000, 80000);
    o.Show();
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->Money(1000);
    auto& store = o.hub.world.Sdk().Store();
    // The store is set up and given a frame before the first tap, so that the lack of a purchase
    // below is due to the network and not to a store that isn't ready.
    IAPLearn::InitStore();
    o.hub.world.Step();
    o.hub.world.Sdk().SetReachable(false);
    // The tap goes to the button by its path in the scene, so the path must follow changes to the
    // panel's template.
    o.hub.world.Tap("View/PiggyBankPanel/bg/mainCg/CanBuyCg/buyBtn");
    o.hub.world.RunFor(0.3);
    EXPECT_TRUE(store.Initiated().empty());
    NoAdsPanel* notice = NoAdsPanel::GetInstance();
    EXPECT_TRUE(notice->isShowing && notice->tipsType == TipsType::NoNetToPurchase);
    // The notice is closed before the network returns, so that the second tap meets the buy button
    // again.
    notice->CloseBtnClick();
    o.hub.world.Sdk().SetReachable(true);
    o.hub.world.RunFor(0.6);
    o.hub.world.Tap("View/PiggyBankPanel/bg/mainCg/CanBuyCg/buyBtn");
    o.hub.world.RunFor(0.5);
    // Comparing the whole list proves that exactly one purchase was started, with the product of
    // the 50000 tier, and that the tap made offline was not kept for later.
    EXPECT_EQ(store.Initiated(), std::vector<std::string>{IAPLearn::ProductId(40)});
    EXPECT_EQ(DataFile::Load<int>("money", 0), 66000);
    EXPECT_FALSE(PiggyBank::active);
    EXPECT_TRUE(store.PendingTransactions().empty());  // acknowledged after the grant
}

TEST(PiggyBankOffer, TheBuyableOfferDrawsOverTheDimmedMapPigBarThenPrice) {
    Offer o;
    Offer::Bank(65000, 50000, 80000);
    o.Show();
    o.hub.world.Step();
    const std::string dump = o.hub.world.Render().Dump();
    size_t at = dump.find("MaskPanel");
    ASSERT_NE(at, std::string::npos) << dump;
    // The dump lists what is drawn in order, and each search starts at the previous match, so the
    // parts must follow the mask in this order: pig, hammer, progress bar, price. A part drawn
    // earlier than its place is not found.
    for (const char* part : {"sprite=存钱罐-小猪", "sprite=存钱罐-锤子", "sprite=存钱罐-进度条", "$2.99"}) {
        SCOPED_TRACE(part);
        const size_t next = dump.find(part, at);
        ASSERT_NE(next, std::string::npos) << dump;
        at = next;
    }
    // A sprite missing from its atlas leaves just a log line, so the logs are searched as well.
    for (const auto& line : o.hub.world.Logs()) EXPECT_EQ(line.text.find("not found in atlas"), std::string::npos);
    testshot::Save(o.hub.world, "piggy-offer");
}
