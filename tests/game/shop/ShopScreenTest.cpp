// The coin offers as drawn: the shop over the dimmed map with bundle 2 first,
// the first-purchase offer counting down and the sale with a full star bar;
// no picture is missing, and the SDL backend saves them.
#include <gtest/gtest.h>


#include "ShopWorld.h"
#include "engine/content/AssetBundle.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/events/Day.h"
#include "game/events/DayManager.h"
#include "game/shop/Add5SalePanel.h"
#include "game/shop/MoreDlgPanel.h"
#include "game/shop/BuyDaoJuPanel.h"
#include "game/shop/EndPropBuyPanel.h"
#include "game/shop/PropSalePanel.h"
#include "engine/render/Camera.h"
#include "engine/time/Clock.h"
#include "tests/game/ScreenShot.h"

using namespace game;
using shoptest::ShopWorld;

namespace {

// Opens each coin, booster and video offer in a state that fixes its numbers, and checks that the
// expected texts are drawn. Each world is a fresh ShopWorld with a main camera, whose background
// colour stands in for the map. A test sets the saved state and statics first, then opens the
// panel and runs the world before it looks. ExpectDrawn searches the rendered dump and the log,
// and testshot::Save takes the picture last.
void MapCamera() {
    auto cameraGo = eng::GameObject::Create("Main Camera");
    cameraGo->SetTag("MainCamera");
    cameraGo->GetTransform()->SetPosition({0, 0, -10});
    cameraGo->AddComponent<eng::Camera>()->backgroundColor = {0.31f, 0.56f, 0.27f, 1};
}

// Renders a frame and looks for each text as a substring of its dump, so a text may also match
// inside a longer one.
void ExpectDrawn(ShopWorld& s, std::initializer_list<const char*> texts) {
    const std::string dump = s.w.world.Render().Dump();
    for (const char* shown : texts) EXPECT_NE(dump.find(shown), std::string::npos) << shown << " is not drawn";
    // A missing picture is only logged, so the world's log is searched too, including lines
    // written while the panel opened.
    for (const auto& line : s.w.world.Logs()) EXPECT_EQ(line.text.find("not found in atlas"), std::string::npos) << line.text;
}

TEST(ShopPicture, TheShopShowsBundleTwoFirstAndTheVideoRow) {
    ShopWorld s;
    MapCamera();
    // ShopWorld starts with no video available, so a test of the video row has to switch it on.
    s.SetVideo(true);
    TaskDate::GetInstance()->WatchVideoCount(2);
    PurchasePanel::ShowPanel();
    s.w.world.RunFor(1);
    EXPECT_EQ(s.Shop()->flash_materialIndex, 1);
    EXPECT_TRUE(s.Shop()->MoneyItem[7]->ActiveSelf());
    EXPECT_EQ(s.Shop()->sliderText->text, "2 / 5");
    ExpectDrawn(s, {"SHOP", "50,000", "2 / 5", "$6.99", "MORE"});
    testshot::Save(s.w.world, "shop-main");
}

TEST(ShopPicture, TheFirstPurchaseOfferCountsDown) {
    ShopWorld s;
    MapCamera();
    // This flag and isHaveShow take the opposite of ShopWorld's reset values, which describe a
    // player who has not met the offer yet.
    TaskDate::GetInstance()->IsFristTimeInFriPurPanel(false);
    FirstPurPanel::isHaveShow = true;
    auto offer = s.ui()->GetPanel<FirstPurPanel>();
    // The offer began 767 seconds ago out of about an hour, which is why 47:12 is expected below.
    TaskDate::GetInstance()->FirstPurStartTime(eng::Clock::Now() - eng::TimeSpan::FromSeconds(12 * 60 + 47));
    // Called after the start time is set and before the panel shows, so the countdown text is
    // ready when it opens.
    FirstPurPanel::FirstPurTimerStrHandle();
    offer->ShowFirstPurPanel();
    s.w.world.RunFor(1);
    ExpectDrawn(s, {"STARTER PACK", "47:12", "50,000", "$0.99"});
    testshot::Save(s.w.world, "first-purchase");
}

TEST(ShopPicture, TheSaleWithAFullStarBar) {
    ShopWorld s;
    MapCamera();
    TaskDate* task = TaskDate::GetInstance();
    task->IsFiftyEightySaleStart(true);
    task->FiftyEightySaleTime(eng::Clock::Now() - eng::TimeSpan::FromSeconds(600));
    // Fifteen stars fill the bar, drawn as 15/15; ShopWorld had set the count to zero and the sale
    // to off.
    task->FiftyEightySaleStarCount(15);
    s.ui()->fiftyEightySalePanel()->FiftyEightySalePanelActive(true);
    s.w.world.RunFor(1);
    ExpectDrawn(s, {"SALE", "150,000", "x9", "x6", "15/15"});
    testshot::Save(s.w.world, "sale-full");
}

TEST(ShopPicture, TheOutOfCardsSaleCountsDownItsThreePacks) {
    ShopWorld s;
    MapCamera();
    auto sale = s.ui()->GetPanel<Add5SalePanel>();
    MyGameManager::GetInstance()->StartAdd5SaleTimerCo();
    sale->Add5Sale_PANEL_ACTIVE(true);
    // Thirteen whole seconds have passed when 17s shows, which fits a count from 30. The extra 0.2
    // keeps the check away from the edge of a tick.
    s.w.world.RunFor(13.2);
    ExpectDrawn(s, {"5 More Cards", "17s", "x5", "x20", "x30", "$0.99", "$3.99", "$4.99"});
    testshot::Save(s.w.world, "add5-sale");
}

// Each offer has its own block, so its world is destroyed before the next one is built.
TEST(ShopPicture, TheBoosterOffersShowTheirPacksAndPrice) {
    {
        ShopWorld s;
        MapCamera();
        EndPropBuyPanel::GetInstance()->PANEL_ACTIVE_Show(2, CropAwardType::wildFall);
        s.w.world.RunFor(1);
        // These are the counts the wildfall packs grant in PurchaseGrantsTest.cpp (2, 8 and 14),
        // and the undo sale below matches its packs in the same way. A changed pack size has to
        // change in both places.
        ExpectDrawn(s, {"5 More Cards", "x2", "x8", "x14"});
        testshot::Save(s.w.world, "end-pack-offer");
    }
    {
        ShopWorld s;
        MapCamera();
        PropSalePanel::Get()->PANEL_ACTIVE_Show(CropAwardType::undo);
        s.w.world.RunFor(1);
        ExpectDrawn(s, {"x25", "x100", "x150"});
        testshot::Save(s.w.world, "booster-sale");
    }
    {
        ShopWorld s;
        MapCamera();
        // Opens the first 100 levels in place of ShopWorld's 30.
        ShopWorld::OpenLevels(100);
        BuyDaoJuPanel* dialog = BuyDaoJuPanel::GetInstance();
        // The type is chosen before the dialog opens; the price, name and description expected
        // below belong to it.
        dialog->type = DaoJuType::cardswiper;
        dialog->BUYDAOJU_PANEL_ACTIVE(true);
        s.w.world.RunFor(1);
        ExpectDrawn(s, {"2,800", "Card Sweeper", "Sweeps cards off the board before you start."});
        testshot::Save(s.w.world, "buy-booster");
    }
}

TEST(ShopPicture, TheFreeCoinsHubAtThreeOfFiveWithTwoVideosLeft) {
    ShopWorld s;
    MapCamera();
    ShopWorld::LeftToday();
    s.Player()->Google_CA_GB_22600(true);
    // Gives the "2 videos left today" line, while the watch count of 3 gives "3 / 5".
    s.Player()->FreeCoinChance(2);
    TaskDate::GetInstance()->WatchVideoCount(3);
    LocalizationManager::GetInstance()->Init();
    // The text tables and the local bundle are made ready before the hub opens, since its title
    // backgrounds come from that bundle.
    ShopWorld::LocalAssets();
    Multi_FuncPanel::GetInstance()->MULTI_FUNC_PANEL_ACTIVE(true);
    s.w.world.RunFor(1);
    ExpectDrawn(s, {"REWARD VIDEO", "2,000", "3 / 5", "2 videos left today", "FREE"});
    testshot::Save(s.w.world, "free-coins-hub");
}

TEST(ShopPicture, TheCollectAgainPanelWithTwoRewards) {
    ShopWorld s;
    MapCamera();
    auto day = eng::GameObject::Create("day")->AddComponent<Day>();
    day->type = DayType::Money;
    day->count = 1000;
    day->type2 = DayType::WildCard;
    day->count2 = 2;
    // The panel takes its rewards from collectDay, so the day is filled in and assigned before it
    // opens.
    DayManager::GetInstance()->collectDay = day;
    s.ui()->GetPanel<MoreDlgPanel>()->MOREDLG_PANEL_ACTIVE(true);
    s.w.world.RunFor(1);
    // Coins are drawn as a bare number, other rewards with an x before the count.
    ExpectDrawn(s, {"1000", "x2"});
    testshot::Save(s.w.world, "collect-again-two");
}

}  // namespace
