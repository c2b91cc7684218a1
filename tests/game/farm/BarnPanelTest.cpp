// The barn panel and its upgrade offer on the real main scene: the view's
// rules, collecting (plain and by video), the single close, and the capacity
// purchase ending in its compensation.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/test/World.h"
#include "engine/ui/Button.h"
#include "game/core/Ctrl.h"
#include "game/core/GameScenes.h"
#include "game/core/configs.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/farm/BarnPanel.h"
#include "game/farm/BarnUpgradePanel.h"
#include "game/farm/CropManager.h"
#include "game/farm/Harvest2Panel.h"
#include "game/services/LoadTimeTest.h"
#include "game/shop/ADManager.h"
#include "game/shop/IAPLearn.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/WelcomePanel.h"

namespace {

using game::BarnPanel;
using game::BarnUpgradePanel;

class Barn : public ::testing::Test {
protected:
    eng::test::World world;
    game::PlayerInfo* player = nullptr;
    game::MyUIManager* ui = nullptr;
    int dequeues = 0;

    void SetUp() override {
        game::configs::dataPath.clear();
        game::configs::backUpPath.clear();
        game::configs::filePath.clear();
        game::LoadTimeTest::ClearAll();
        game::GameScenes::Register();
        world.GetApp().LoadScene(game::GameScenes::mainScene);
        world.StepFrames(2);
        world.RunFor(1.1);
        game::WelcomePanel::GetInstance()->WELCOME_PANEL_ACTIVE(false);
        world.RunFor(0.6);
        player = game::PlayerInfo::GetInstance();
        ui = game::MyUIManager::GetInstance().Get();
        game::EventQueue::Clear();
        ui->isBarnSave = true;  // no accrual: each test sets the stock itself
        player->BarnTest(1);
        auto* crops = game::CropManager::GetInstance();
        for (int k = 0; k < crops->IsHaveOpenCrop.Count(); ++k) crops->IsHaveOpenCrop[k] = false;
    }
    void TearDown() override { game::EventQueue::Clear(); }

    // The barn holding `stock` harvests of capacity `capacity`, opened as a queued step.
    BarnPanel* Open(int stock, int capacity) {
        player->Barn_Capacity(capacity);
        player->Barn_Btock_Bount(stock);
        game::EventQueue::AddLast([] { BarnPanel::ShowPanel(); });
        game::EventQueue::AddLast([this] { ++dequeues; });
        game::EventQueue::Dequeue();
        world.RunFor(0.5);
        return BarnPanel::GetInstance();
    }
};

TEST_F(Barn, TheMultiplierAndTheVideoButtonFollowTheCoins) {
    struct Case {
        int coins, freeCoin;
        bool loaded;
        bool video;
        int multiple;
    };
    const Case cases[] = {{6000, 2500, true, false, 2}, {1000, 2500, true, true, 4}, {2000, 2500, true, true, 3},
                          {3000, 2500, true, true, 2},  {1000, 2500, false, false, 4}, {0, 2500, true, false, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(BarnPanel::Multiple(c.coins, c.freeCoin), c.multiple) << c.coins;
        EXPECT_EQ(BarnPanel::ShowsVideo(c.coins, c.freeCoin, c.loaded), c.video) << c.coins << c.loaded;
    }
}

TEST_F(Barn, TheViewShowsTheStockCapacityDigitAndBuyButton) {
    game::Ctrl::GetInstance()->adManager->thereIsNoAds = true;
    BarnPanel* panel = Open(4, 4);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isActiving);
    EXPECT_EQ(panel->coinText->text, "8,000");
    EXPECT_EQ(game::MyUIManager::GetInstance()->mainPanel->text_barn_capacity->text, "4/4");
    EXPECT_FALSE(panel->btn_collect_AD->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->btn_collect->GetTransform()->LocalPosition().x, -135);
    EXPECT_TRUE(panel->buyBtn->ActiveSelf());
    EXPECT_TRUE(panel->img_mul->sprite);
    EXPECT_TRUE(panel->barnBtnTextAnimS.IsPlaying()) << "the hub's label pulses while the barn is full";
    player->Barn_Capacity(13);
    panel->RefreshUI();
    EXPECT_FALSE(panel->buyBtn->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->barnBtnTextAnimS.Duration(false), 0) << "the pulse is replaced by an empty sequence";
    EXPECT_EQ(game::MyUIManager::GetInstance()->mainPanel->barnBtnTextObj->GetTransform()->LocalScale(), (eng::Vector3{1, 1, 1}));
}

TEST_F(Barn, CollectingCreditsAndSavesAtOnceAndClosesOnce) {
    BarnPanel* panel = Open(2, 4);
    const int before = player->Money();
    panel->GetCoin();
    EXPECT_EQ(player->Money(), before + 4000);
    EXPECT_EQ(game::DataFile::Load<int>("money"), before + 4000);
    EXPECT_EQ(game::DataFile::Load<int>("barn_stock_count"), 0);
    panel->GetCoin();  // an empty barn ignores the tap
    EXPECT_EQ(player->Money(), before + 4000);
    world.RunFor(1);
    panel->CloseBtnClick();  // the back key at 1 s
    world.RunFor(2.5);      // past the scheduled close
    EXPECT_FALSE(panel->isActiving);
    EXPECT_EQ(dequeues, 1);
}

TEST_F(Barn, TheVideosGrantPaysTheMultipliedAmount) {
    BarnPanel* panel = Open(1, 4);
    panel->RefreshUI();
    const int times = panel->multiple;
    const int before = player->Money();
    game::ADManager* ads = game::Ctrl::GetInstance()->adManager.Get();
    ads->rewardVideoType = game::RewardVideoType::barn;
    ads->ADFinishCallBack();
    EXPECT_EQ(player->Money(), before + 2000 * times);
    game::Ctrl::GetInstance()->adManager->thereIsNoAds = true;
    player->Barn_Btock_Bount(1);
    panel->AdBtnClick();
    EXPECT_EQ(game::NoAdsPanel::GetInstance()->tipsType, game::TipsType::NoAdv);
}

TEST_F(Barn, ACapacityPurchaseEndsInACompensationPaidOnce) {
    Open(4, 4);
    ui->thisTimesLessHarvest = 3;
    BarnUpgradePanel::ShowPanel();
    world.RunFor(0.5);
    BarnUpgradePanel* offer = BarnUpgradePanel::GetInstance();
    EXPECT_TRUE(offer->buy6Btn->ActiveSelf());
    offer->Buy3BtnClick(true);
    EXPECT_EQ(game::DataFile::Load<int>("barn_capacity"), 7);
    EXPECT_FALSE(offer->isActiving);
    world.RunFor(0.6);
    EXPECT_TRUE(offer->isActiving) << "the compensation view";
    EXPECT_TRUE(offer->collectBtn->ActiveSelf());
    const int before = player->Money();
    offer->CollectBtnClick();
    offer->CollectBtnClick();
    offer->CollectBtnClick();
    EXPECT_EQ(player->Money(), before + 3 * 2000);
    world.RunFor(3.1);
    EXPECT_FALSE(offer->isActiving);
}

}  // namespace
