// The out-of-cards offers of a level (who sees the +3 video and the +5 sale,
// the sale clock, the sale panel), the two booster pack sales with their
// grants, and the buy-one-booster dialog.
#include <gtest/gtest.h>

#include "engine/time/Clock.h"
#include "game/collections/JigsawRecall.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/shop/Add5SalePanel.h"
#include "game/shop/BuyDaoJuPanel.h"
#include "game/shop/EndPropBuyPanel.h"
#include "game/shop/PropSalePanel.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/SetPanel.h"

#include "ShopWorld.h"

using namespace game;
using shoptest::ShopWorld;

namespace {

// Builds the full product id from its suffix, as the store and ProcessPurchase take it.
std::string Id(const std::string& suffix) { return std::string(IAPLearn::kPrefix) + suffix; }

// Puts the two prices on the level manager's StreakBonus, creating one only if the slot is empty.
// The prices are written either way, so an existing object takes them too.
StreakBonus* Prices(float ticket, int add5Price) {
    auto& slot = LevelManager::getinstance()->streakBonus;
    if (!slot) slot = eng::GameObject::Create("StreakBonus")->AddComponent<StreakBonus>();
    slot->ticket = ticket;
    slot->add5Price = add5Price;
    return slot.Get();
}

TEST(OutOfCardsOffers, TheFourRules) {
    enum Cohort { None, Ios, Google };
    // The fields down to bought set up the state; the last four are the expected answers of
    // Add3Limmit, ShouldShowAdd3RewardBtnWithoutAd, ShouldShowAdd3RewardBtn and
    // ShouldShowAdd5SaleBtn, in that order.
    struct Case {
        const char* name;
        Cohort cohort;
        int openLevels;
        const char* test;
        int money;  // against 1.5 x 2000 = 3000
        // outOfHand is 1 until the first sale of the app run, 0 in the level where it started and
        // -1 from the next level start. status is 1 when a sale is due, 0 while it runs and -1
        // once it is over.
        int outOfHand, status;
        bool used, video, bought;
        bool limit, add3NoAd, add3, sale;
    };
    // Neighbouring rows differ in little, to pin one limit each. In test A, 2999 coins give no
    // sale and 3001 do. In a cohort, 150 open levels limit the offers and 151 do not, unless the
    // player holds the 5000 coins of the +5 price or has bought something. With no video in a
    // later level, the +3 rule without the ad part still says yes, the full one says no, and the
    // sale takes its place.
    const Case cases[] = {
        {"default test: +3 whenever", None, 200, "", 3001, 1, 1, false, true, false, false, true, true, false},
        {"S: +3 whenever", None, 200, "S", 3001, -1, 0, false, true, false, false, true, true, false},
        {"A poor: +3, no sale", None, 200, "A", 2999, 1, 1, false, true, false, false, true, true, false},
        {"A first of the run: the sale", None, 200, "A", 3001, 1, 1, false, true, false, false, false, false, true},
        {"A sale running", None, 200, "A", 3001, 0, 0, false, true, false, false, false, false, true},
        {"A sale over in that level", None, 200, "A", 3001, 0, -1, false, true, false, false, false, false, false},
        {"A later level: +3 first", None, 200, "A", 3001, -1, 1, false, true, false, false, true, true, false},
        {"A later level, +3 used", None, 200, "A", 3001, -1, 1, true, true, false, false, false, false, true},
        {"A later level, no video", None, 200, "A", 3001, -1, 1, false, false, false, false, true, false, true},
        {"A later level, sale over", None, 200, "A", 3001, -1, -1, false, true, false, false, true, true, false},
        {"level 3 closed", None, 2, "A", 3001, -1, 1, false, true, false, false, false, false, false},
        {"cohort, 150 open", Google, 150, "", 3001, 1, 1, false, true, false, true, false, false, false},
        {"cohort, 151 open", Ios, 151, "", 3001, 1, 1, false, true, false, false, true, true, false},
        {"cohort, +5 affordable", Ios, 200, "", 5000, 1, 1, false, true, false, true, false, false, false},
        {"cohort, a buyer", Google, 200, "", 100, 1, 1, false, true, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        // Each row gets its own world, so a cohort, a purchase or a used +3 cannot carry over into
        // the next one.
        ShopWorld s;
        Prices(2000, 5000);
        ShopWorld::OpenLevels(c.openLevels);
        PlayerInfo* p = s.Player();
        // Both cohort flags are written in every row, so None really means neither of them.
        p->IOSCA22300(c.cohort == Ios);
        p->Google_CA_GB_22600(c.cohort == Google);
        p->_add3Test = c.test;
        p->Money(c.money);
        p->IsHaveBuySth(c.bought);
        s.SetVideo(c.video);
        MyGameManager* flow = MyGameManager::GetInstance();
        // The three state fields are set directly instead of playing levels, which lets a row
        // reach any combination.
        flow->outOfHandTimes = c.outOfHand;
        flow->add5SaleStatus = c.status;
        flow->add3Used = c.used;
        EXPECT_EQ(flow->Add3Limmit(), c.limit) << c.name;
        EXPECT_EQ(flow->ShouldShowAdd3RewardBtnWithoutAd(), c.add3NoAd) << c.name;
        EXPECT_EQ(flow->ShouldShowAdd3RewardBtn(), c.add3) << c.name;
        EXPECT_EQ(flow->ShouldShowAdd5SaleBtn(), c.sale) << c.name;
        p->_add3Test.clear();
    }
}

// Walks the two state fields through their values: 1 at the start of the app run, 0 and 0 when the
// sale clock starts, then -1 and 1 at the level start.
TEST(OutOfCardsOffers, AnAppRunStartsWithTheSaleDueAndALevelStartUsesItUp) {
    ShopWorld s;
    MyGameManager* flow = MyGameManager::GetInstance();
    EXPECT_EQ(flow->outOfHandTimes, 1);
    flow->StartAdd5SaleTimerCo();
    EXPECT_EQ(flow->outOfHandTimes, 0);
    EXPECT_EQ(flow->add5SaleStatus, 0);
    // A level start makes a sale due again, but outOfHandTimes goes to -1 and not back to 1, so
    // the rule for the first sale of the run no longer applies.
    flow->InitAddPropsStatus();
    EXPECT_EQ(flow->outOfHandTimes, -1);
    EXPECT_EQ(flow->add5SaleStatus, 1);
    // The clock started above is stopped by hand, since this test does not wait for its end.
    flow->StopAdd5SaleTimerCo();
}

// A sale that has just started, with its button on the HUD. The world is the first member because
// members are initialised in order and the two instances below are looked up in it.
struct SaleClock : ::testing::Test {
    ShopWorld s;
    std::vector<std::string> sent;
    MyGameManager* flow = MyGameManager::GetInstance();
    PlayPanel* hud = PlayPanel::GetInstance();
    void SetUp() override {
        // Subscribed before the clock starts, so the opening "30" is caught as well.
        flow->Add5SaleTimerEvent.Add([this](std::string t) { sent.push_back(t); });
        // The button is shown by hand, so each test can tell whether the end of the sale hides it.
        hud->ShowAdd5SaleBtn(true);
        flow->StartAdd5SaleTimerCo();
    }
};

TEST_F(SaleClock, CountsThirtyToZeroAndItsThirtiethTickEndsTheSale) {
    // The texts run from "30" at the start to "1" at 29 seconds, which makes 30 of them by 29.5.
    // The one at 30 seconds is "0", the 31st and last.
    s.w.world.RunFor(29.5);
    ASSERT_EQ(sent.size(), 30u);
    EXPECT_EQ(sent.front(), "30");
    EXPECT_EQ(sent.back(), "1");
    EXPECT_EQ(flow->add5SaleStatus, 0);
    EXPECT_TRUE(hud->add5SaleBtnShown);
    s.w.world.RunFor(1.0);
    EXPECT_EQ(sent.back(), "0");
    EXPECT_EQ(flow->add5SaleStatus, -1);
    EXPECT_FALSE(hud->add5SaleBtnShown);
    s.w.world.RunFor(3.0);
    EXPECT_EQ(sent.size(), 31u);  // over
}

TEST_F(SaleClock, APauseLongerThanTheSaleSendsZeroAndLeavesTheButton) {
    s.w.world.RunFor(5.5);
    // The clock jumps without the ticks in between: 5.5 + 40 = 45.5 seconds is past the 30 of the
    // sale. The next tick sends "0" and ends the sale, but the button is expected to stay, unlike
    // after thirty counted ticks.
    s.w.world.Clock().Advance(eng::TimeSpan::FromSeconds(40));
    s.w.world.RunFor(1.0);
    EXPECT_EQ(sent.back(), "0");
    EXPECT_EQ(flow->add5SaleStatus, -1);
    EXPECT_TRUE(hud->add5SaleBtnShown);
    // The count is taken after the "0", so a further text would show that the clock still runs.
    const size_t n = sent.size();
    s.w.world.RunFor(3.0);
    EXPECT_EQ(sent.size(), n);
}

TEST_F(SaleClock, ThePanelFollowsTheClockClosingKeepsTheSaleAndBuyingEndsIt) {
    auto sale = s.ui()->GetPanel<Add5SalePanel>();
    ASSERT_TRUE(sale);
    sale->Add5Sale_PANEL_ACTIVE(true);
    // Thirteen whole seconds have passed, and 30 - 13 leaves 17.
    s.w.world.RunFor(13.2);
    EXPECT_EQ(sale->timer->text, "17s");
    // Closing: the clock and the button go on, and no settings panel opens.
    s.w.world.Tap("View/Add5SalePanel/bg/closeBtn");
    s.w.world.RunFor(1.0);
    EXPECT_FALSE(sale->isActivating);
    EXPECT_EQ(flow->add5SaleStatus, 0);
    EXPECT_TRUE(hud->add5SaleBtnShown);
    // IsExist is asked first, so the check itself does not make the registry create a settings
    // panel.
    EXPECT_FALSE(s.ui()->IsExist<SetPanel>() && s.ui()->setPanel()->isActiving);
    // A pack bought with no other pack sale showing goes through the +5 sale: the sale ends.
    sale->Add5Sale_PANEL_ACTIVE(true);
    // Taken just before the purchase, so the comparison sees only the 20 cards of this pack.
    const int before = s.Player()->Add5Count();
    ASSERT_TRUE(IAPLearn::ProcessPurchase(Id("add5card4"), "A1", ""));
    EXPECT_EQ(ShopWorld::Saved("add5Count"), before + 20);
    EXPECT_EQ(flow->add5SaleStatus, -1);
    EXPECT_FALSE(hud->add5SaleBtnShown);
    EXPECT_FALSE(sale->isActivating);
    const size_t n = sent.size();
    s.w.world.RunFor(3.0);
    EXPECT_EQ(sent.size(), n);  // the clock stopped
}

TEST_F(SaleClock, AnUnboughtSaleClosesAtZero) {
    auto sale = s.ui()->GetPanel<Add5SalePanel>();
    sale->Add5Sale_PANEL_ACTIVE(true);
    // One second more than the sale lasts, so the tick that ends it has surely run.
    s.w.world.RunFor(31.0);
    EXPECT_FALSE(sale->isActivating);
    EXPECT_EQ(sale->timer->text, "0s");
}

TEST(BoosterSale, ShowsTheBoostersPacksAndKeepsThemForAnotherType) {
    ShopWorld s;
    PropSalePanel* sale = PropSalePanel::Get();
    sale->PANEL_ACTIVE_Show(CropAwardType::undo);
    // Gives the opening animation time to finish before the panel is read.
    s.w.world.RunFor(0.6);
    EXPECT_TRUE(sale->IsShow());
    EXPECT_EQ(sale->itemTexts[0]->text, "x25");
    EXPECT_EQ(sale->itemTexts[1]->text, "x100");
    EXPECT_EQ(sale->itemTexts[2]->text, "x150");
    // The index ties a text to its button: item 2 reads x150 and sells undo_pack5, item 1 reads
    // x100 and sells undo_pack4.
    EXPECT_EQ(sale->btns[2]->productId, Id("undo_pack5"));
    EXPECT_EQ(sale->itemIms[0]->sprite, sale->propSps[1]);
    // The second call asks for another booster, yet texts and product ids both stay with undo.
    // They must change together or not at all, or the player would pay for a pack other than the
    // one shown.
    sale->PANEL_ACTIVE_Show(CropAwardType::cardSweeper);
    EXPECT_EQ(sale->itemTexts[1]->text, "x100");
    EXPECT_EQ(sale->btns[1]->productId, Id("undo_pack4"));
    // A pack bought while it shows flies and the sale hides.
    const int before = s.Player()->RevokeCount();
    ASSERT_TRUE(IAPLearn::ProcessPurchase(Id("undo_pack4"), "U1", ""));
    // The 100 granted is the x100 shown for undo_pack4 above.
    EXPECT_EQ(ShopWorld::Saved("revokeCount"), before + 100);
    s.w.world.RunFor(0.6);
    EXPECT_FALSE(sale->IsShow());
    // Closing opens the coin shop.
    sale->PANEL_ACTIVE_Show(CropAwardType::wild);
    s.w.world.RunFor(0.6);
    sale->CloseClick();
    s.w.world.RunFor(0.6);
    EXPECT_FALSE(sale->IsShow());
    EXPECT_TRUE(PurchasePanel::isShowing);
}

TEST(BoosterSale, EveryStorePressChecksTheNetworkFirst) {
    ShopWorld s;
    PropSalePanel::Get()->PANEL_ACTIVE_Show(CropAwardType::wild);
    s.w.world.RunFor(0.6);
    // With the network down, the press must stop at the notice: the store sees no purchase and the
    // notice gives the reason.
    s.w.world.Sdk().SetReachable(false);
    s.w.world.Tap("View/PropSalePanel/bg/pack1/buy");
    s.w.world.RunFor(0.3);
    EXPECT_TRUE(s.Store().Initiated().empty());
    NoAdsPanel* notice = NoAdsPanel::GetInstance();
    EXPECT_TRUE(notice->isShowing && notice->tipsType == TipsType::NoNetToPurchase);
    s.w.world.Sdk().SetReachable(true);
    // The notice is closed and given time to go before the same button is pressed again.
    notice->CloseBtnClick();
    s.w.world.RunFor(0.6);
    const int before = s.Player()->WildCardCount();
    s.w.world.Tap("View/PropSalePanel/bg/pack1/buy");
    s.w.world.RunFor(0.5);
    // Exactly one id is expected, so the refused press was neither kept nor sent later.
    EXPECT_EQ(s.Store().Initiated(), std::vector<std::string>{Id("wild_pack4")});
    EXPECT_EQ(ShopWorld::Saved("wildCardCount"), before + 12);
    // An empty pending list means the transaction was confirmed to the store once the 12 cards
    // were granted.
    EXPECT_TRUE(s.Store().PendingTransactions().empty());
}

TEST(EndPackOffer, StaysOpenAndCanBeBoughtFromTwice) {
    ShopWorld s;
    EndPropBuyPanel* offer = EndPropBuyPanel::GetInstance();
    // The first argument picks the background, here index 1, and the second the booster whose
    // packs and sprite are shown.
    offer->PANEL_ACTIVE_Show(1, CropAwardType::wildFall);
    s.w.world.RunFor(0.6);
    EXPECT_EQ(offer->bgIm->sprite, offer->bgSps[1]);
    EXPECT_EQ(offer->itemTexts[2]->text, "x14");
    EXPECT_EQ(offer->itemIms[0]->sprite, offer->propSps[0]);
    // Two transaction ids stand for two separate purchases of 8 each, so the saved total is 16.
    for (const char* t : {"E1", "E2"}) ASSERT_TRUE(IAPLearn::ProcessPurchase(Id("wildfall_pack4"), t, ""));
    EXPECT_EQ(ShopWorld::Saved("wildFallCount"), 16);
    // Long enough for a delayed hide to show itself, if the purchase had started one.
    s.w.world.RunFor(2.0);
    EXPECT_TRUE(offer->IsShow());
    // An undo pack reaches the open offer before the +5 sale.
    offer->PANEL_ACTIVE_Show(0, CropAwardType::undo);
    ASSERT_TRUE(IAPLearn::ProcessPurchase(Id("undo_pack1"), "E3", ""));
    EXPECT_EQ(ShopWorld::Saved("revokeCount"), 25);
    EXPECT_TRUE(offer->IsShow());
    offer->PANEL_ACTIVE_Hide();
    s.w.world.RunFor(0.6);
    EXPECT_FALSE(offer->IsShow());
}

TEST(PurchaseGrantsMore, JigsawPacksAreGrantedWithoutTheirBundle) {
    ShopWorld s;
    // The box starts at 2 and ends at 22, so this pack adds 20 pieces; the coins go from 1000 to
    // 36000, which is 35000 more.
    JigsawRecall::Box(2);
    s.Player()->Money(1000);
    ASSERT_TRUE(IAPLearn::ProcessPurchase(Id("jigsawrecall5"), "J1", ""));
    EXPECT_EQ(JigsawRecall::Box(), 22);
    EXPECT_EQ(ShopWorld::Saved("money"), 36000);
    EXPECT_EQ(ShopWorld::Saved("add5Count"), 3);
    // This pack brings no wild cards, so the 3 found after the second purchase come from that one
    // alone.
    EXPECT_EQ(ShopWorld::Saved("wildCardCount"), 0);
    ASSERT_TRUE(IAPLearn::ProcessPurchase(Id("jigsawrecall10"), "J2", ""));
    EXPECT_EQ(ShopWorld::Saved("wildCardCount"), 3);
    EXPECT_TRUE(s.Player()->IsHaveBuySth());
}

TEST(PurchaseGrantsMore, TheThreeGoldPassProductsGrantThePass) {
    for (const char* suffix : {"goldpass", "goldpassnew3", "goldpassnew5"}) {
        // A new world with the pass switched off for each product, so an earlier grant cannot make
        // a later one look right.
        ShopWorld s;
        s.Player()->IsBuyPass(false);
        ASSERT_TRUE(IAPLearn::ProcessPurchase(Id(suffix), std::string("G-") + suffix, "")) << suffix;
        EXPECT_TRUE(s.Player()->IsBuyPass()) << suffix;
        EXPECT_TRUE(s.Player()->IsHaveBuySth()) << suffix;
        // The two lines name different things: the first the product that was bought, the second
        // "goldpass" for all three.
        EXPECT_TRUE(s.w.HasLog(std::string("ProcessPurchase: PASS. Product: '") + Id(suffix) + "'")) << suffix;
        EXPECT_TRUE(s.w.HasLog("购买消耗品：" + Id("goldpass") + " 成功！")) << suffix;
    }
}

// The dialog for a single booster, opened with a chosen number of open levels. The world comes
// first, because the dialog is looked up in it.
struct BuyOneBooster : ::testing::Test {
    ShopWorld s;
    BuyDaoJuPanel* dialog = BuyDaoJuPanel::GetInstance();
    void Open(DaoJuType type, int openLevels) {
        // Levels and type are set before the dialog is activated, because its price text depends
        // on both.
        ShopWorld::OpenLevels(openLevels);
        dialog->type = type;
        dialog->BUYDAOJU_PANEL_ACTIVE(true);
        s.w.world.RunFor(0.6);
    }
};

TEST_F(BuyOneBooster, PricesFollowTheTicket) {
    // The open level count moves the price too: wildfall costs 3,600 at 100 open levels and 3,960
    // at 101, a tenth more.
    const std::tuple<DaoJuType, int, const char*> cases[] = {
        {DaoJuType::cardswiper, 100, "2,800"},
        {DaoJuType::wildfall, 100, "3,600"},
        {DaoJuType::cardslot, 100, "5,000"},
        {DaoJuType::wildfall, 101, "3,960"},
    };
    // The dialog is opened again without being closed in between, so each activation has to
    // refresh the price.
    for (const auto& [type, open, text] : cases) {
        Open(type, open);
        EXPECT_EQ(dialog->priceText->text, text);
    }
}

TEST_F(BuyOneBooster, ExactCoinsBuyShortCoinsOpenTheShop) {
    Open(DaoJuType::wildfall, 101);  // 3960
    // One coin short: the shop opens over the dialog, which stays, and nothing is granted.
    s.Player()->Money(3959);
    dialog->BuyBtnClick();
    EXPECT_TRUE(PurchasePanel::isShowing);
    EXPECT_TRUE(dialog->isActiving);
    EXPECT_EQ(ShopWorld::Saved("wildFallCount"), 0);
    // Exactly the price is enough and leaves 0 coins. The dialog then closes and the entrance
    // panel is active.
    s.Player()->Money(3960);
    dialog->BuyBtnClick();
    EXPECT_EQ(ShopWorld::Saved("wildFallCount"), 1);
    EXPECT_EQ(ShopWorld::Saved("money"), 0);
    EXPECT_FALSE(dialog->isActiving);
    EXPECT_TRUE(EntrancePanel::GetInstance()->isActiving);
}

}  // namespace
