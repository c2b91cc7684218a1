// The barn panel and its upgrade offer on the real main scene: the view's
// rules, collecting (plain and by video), the single close, and the capacity
// purchase ending in its compensation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/save/SaveFile.h"
#include "engine/test/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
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
#include "game/services/ANAManager.h"
#include "game/shop/ADManager.h"
#include "game/shop/IAPLearn.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/WelcomePanel.h"
#include "tests/game/farm/BasketScene.h"

namespace {

using game::BarnPanel;
using game::BarnUpgradePanel;

// Runs each test on a freshly loaded main scene with the welcome panel out of the way. The crops
// are closed and accrual is off, so the stock a test sets is the stock it gets. These tests count
// on 2000 coins per stored harvest.
class Barn : public ::testing::Test {
protected:
    eng::test::World world;
    game::PlayerInfo* player = nullptr;
    game::MyUIManager* ui = nullptr;
    // Raised by the step queued behind the panel, so it tells whether closing the panel handed the
    // queue on.
    int dequeues = 0;

    void SetUp() override {
        // These paths are reached without an instance and outlive a world, so they are emptied
        // before the scene loads.
        game::configs::dataPath.clear();
        game::configs::backUpPath.clear();
        game::configs::filePath.clear();
        game::LoadTimeTest::ClearAll();
        game::GameScenes::Register();
        world.GetApp().LoadScene(game::GameScenes::mainScene);
        world.StepFrames(2);
        // The scene gets its first second before the welcome panel is used, because GetInstance is
        // dereferenced unchecked here. The later 0.6 s lets the closing panel finish.
        world.RunFor(1.1);
        game::WelcomePanel::GetInstance()->WELCOME_PANEL_ACTIVE(false);
        world.RunFor(0.6);
        player = game::PlayerInfo::GetInstance();
        ui = game::MyUIManager::GetInstance().Get();
        // Whatever the launch queued is dropped, otherwise the Dequeue in Open would start that
        // step instead of the barn panel.
        game::EventQueue::Clear();
        ui->isBarnSave = true;  // no accrual: each test sets the stock itself
        player->BarnTest(1);
        auto* crops = game::CropManager::GetInstance();
        for (int k = 0; k < crops->IsHaveOpenCrop.Count(); ++k) crops->IsHaveOpenCrop[k] = false;
    }
    // A queued step captures the fixture by pointer and the queue is static, so a step left behind
    // would point at a destroyed fixture.
    void TearDown() override { game::EventQueue::Clear(); }

    // The barn holding `stock` harvests of capacity `capacity`, opened as a queued step.
    BarnPanel* Open(int stock, int capacity) {
        player->Barn_Capacity(capacity);
        player->Barn_Btock_Bount(stock);
        // Two steps are queued and one Dequeue starts the first. The counter behind it waits until
        // the panel itself passes the queue on.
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
    // With 2500 as the second argument the multiplier falls from 4 (0 and 1000 coins) through 3
    // (2000) to 2 (3000 and 6000). The fifth row repeats the second without a loaded video and
    // loses just the button; no coins, or 6000 of them, also hide it.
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
    // Four harvests at 2000 coins each, written with a thousands separator.
    EXPECT_EQ(panel->coinText->text, "8,000");
    EXPECT_EQ(game::MyUIManager::GetInstance()->mainPanel->text_barn_capacity->text, "4/4");
    EXPECT_FALSE(panel->btn_collect_AD->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->btn_collect->GetTransform()->LocalPosition().x, -135);
    EXPECT_TRUE(panel->buyBtn->ActiveSelf());
    EXPECT_TRUE(panel->img_mul->sprite);
    EXPECT_TRUE(panel->barnBtnTextAnimS.IsPlaying()) << "the hub's label pulses while the barn is full";
    // Stock 4 of 13 is no longer full, so the same refresh must both stop the pulse and hide the
    // buy button.
    player->Barn_Capacity(13);
    panel->RefreshUI();
    EXPECT_FALSE(panel->buyBtn->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->barnBtnTextAnimS.Duration(false), 0) << "the pulse is replaced by an empty sequence";
    // A pulse stopped midway would leave the label enlarged, so the scale has to be put back to 1
    // as well.
    EXPECT_EQ(game::MyUIManager::GetInstance()->mainPanel->barnBtnTextObj->GetTransform()->LocalScale(), (eng::Vector3{1, 1, 1}));
}

TEST_F(Barn, CollectingCreditsAndSavesAtOnceAndClosesOnce) {
    BarnPanel* panel = Open(2, 4);
    const int before = player->Money();
    panel->GetCoin();
    EXPECT_EQ(player->Money(), before + 4000);
    // Read back through DataFile straight after the tap with no time run, so the save cannot
    // depend on the coin animation finishing.
    EXPECT_EQ(game::DataFile::Load<int>("money"), before + 4000);
    EXPECT_EQ(game::DataFile::Load<int>("barn_stock_count"), 0);
    panel->GetCoin();  // an empty barn ignores the tap
    EXPECT_EQ(player->Money(), before + 4000);
    world.RunFor(0.5);
    // A reload half a second in, long before the counter's count-up: the disk has the coins and an empty barn.
    eng::SaveFile::CloseAll();
    EXPECT_EQ(game::DataFile::Load<int>("money"), before + 4000);
    EXPECT_EQ(game::DataFile::Load<int>("barn_stock_count"), 0);
    world.RunFor(0.5);
    panel->CloseBtnClick();  // the back key at 1 s
    world.RunFor(2.5);      // past the scheduled close
    EXPECT_FALSE(panel->isActiving);
    // Both the back key and the scheduled close have passed by now, yet the step behind the panel
    // has run a single time.
    EXPECT_EQ(dequeues, 1);
}

TEST_F(Barn, TwentyCoinsBurstThenFlyToTheCounterOneAfterAnotherAndFade) {
    BarnPanel* panel = Open(2, 4);
    eng::Transform* root = panel->GetTransform();
    // The children present before the collect are remembered, so whatever is new afterwards must
    // be a flying coin. Child order is kept, which makes coins[k] the k-th coin.
    std::vector<eng::Transform*> old;
    for (int i = 0; i < root->ChildCount(); ++i) old.push_back(root->GetChild(i));
    const int sounds = game::ANAManager::GetInstance()->ctrlPlayIds.Count();
    panel->GetCoin();
    // Asserted rather than expected, because the next line indexes the new last entry.
    ASSERT_EQ(game::ANAManager::GetInstance()->ctrlPlayIds.Count(), sounds + 1);
    EXPECT_EQ(game::ANAManager::GetInstance()->ctrlPlayIds[sounds], 11) << "the coin sound";
    EXPECT_FALSE(panel->GetComponent<eng::CanvasGroup>()->interactable);
    // Refs rather than raw pointers: a Ref turns false once its object is destroyed, which is how
    // the landings are detected below.
    std::vector<eng::Ref<eng::GameObject>> coins;
    for (int i = 0; i < root->ChildCount(); ++i)
        if (std::find(old.begin(), old.end(), root->GetChild(i)) == old.end()) coins.emplace_back(root->GetChild(i)->GetGameObject());
    ASSERT_EQ(coins.size(), 20u);
    const eng::Vector3 start = panel->coinImage->GetTransform()->Position();
    const eng::Vector3 target = game::PlayPanel::GetInstance()->moneyImage->GetTransform()->Position();
    // The half-way ratio further down divides by this distance and means little if the burst
    // already reaches the counter.
    ASSERT_GT(std::fabs(target.x - start.x) + std::fabs(target.y - start.y), 4) << "the counter lies well away";
    auto at = [](const eng::Ref<eng::GameObject>& coin) { return coin->GetTransform()->Position(); };
    auto alpha = [](const eng::Ref<eng::GameObject>& coin) { return coin->GetComponent<eng::Image>()->color.a; };

    // Steps to a time after the collect, on the game clock.
    const double t0 = eng::Time::TimeAsDouble();
    // Times are measured from t0 rather than added up, so the frame rounding of one step does not
    // carry into the next. The small tolerance keeps a frame landing just short of the mark from
    // costing another frame.
    auto runTo = [&](double t) { world.RunUntil([&] { return eng::Time::TimeAsDouble() - t0 >= t - 1e-6; }, 5); };

    // Coin k starts its flight at 0.7 + 0.05k s, fades from 1.7 + 0.05k s and lands at 1.9 + 0.05k
    // s. For coin 19 that gives 1.65, 2.65 and 2.85 s, and the sample times below sit just around
    // such marks.
    runTo(0.69);  // every coin has burst within a unit (and the OutBack overshoot) of the coin picture
    for (const auto& coin : coins) {
        EXPECT_LE(std::fabs(at(coin).x - start.x), 1.2f);
        EXPECT_LE(std::fabs(at(coin).y - start.y), 1.2f);
    }
    runTo(0.75);
    const eng::Vector3 burst19 = at(coins[19]);
    runTo(1.3);  // coin 0 half-way (InOutQuad) from where its flight began at 0.7 s; coin 19 waits for 1.65 s
    EXPECT_NEAR(at(coins[19]).x, burst19.x, 1e-3f);
    EXPECT_NEAR(at(coins[19]).y, burst19.y, 1e-3f);
    const float total = std::hypot(target.x - start.x, target.y - start.y);
    const float left = std::hypot(target.x - at(coins[0]).x, target.y - at(coins[0]).y);
    // The total is measured from the coin picture while the coin flew from its burst point, so the
    // ratio is only close to 0.5 and needs the slack.
    EXPECT_NEAR(left / total, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(alpha(coins[0]), 1) << "the fade waits for 1.7 s";
    runTo(1.8);  // coin 0 half-way through its fade, coin 19 untouched until 2.65 s
    EXPECT_GT(alpha(coins[0]), 0.05f);
    EXPECT_LT(alpha(coins[0]), 0.6f);
    EXPECT_FLOAT_EQ(alpha(coins[19]), 1);
    runTo(1.92);  // coin 0 landed at 1.9 s and is gone, coin 1 lands at 1.95 s
    EXPECT_FALSE(coins[0]);
    EXPECT_TRUE(coins[1]);
    runTo(2.83);  // coin 19 lands at 2.85 s
    EXPECT_TRUE(coins[19]);
    // Coin 18 landed at 2.8 s, so at this moment coin 19 is the last one alive.
    EXPECT_FALSE(coins[18]);
    runTo(2.87);
    EXPECT_FALSE(coins[19]);
}

TEST_F(Barn, TheFullBarnOverTheHubLooksRight) {
    BarnPanel* panel = Open(4, 4);
    world.RunFor(0.5);
    EXPECT_EQ(game::MyUIManager::GetInstance()->mainPanel->text_barn_capacity->text, "4/4");
    const std::string dump = world.Render().Dump();
    for (const char* part : {"BarnPanel/bg/coinText", "BarnPanel/bg/text_capacity", "text=\"8,000\""})
        EXPECT_NE(dump.find(part), std::string::npos) << part;
    EXPECT_TRUE(panel->img_mul->sprite);
    testshot::Save(world, "barn-full");
    // The dump check covers three parts, so a sprite missing from its atlas elsewhere on the
    // screen is caught through the log.
    for (const auto& line : world.Logs()) EXPECT_EQ(line.text.find("not found in atlas"), std::string::npos) << line.text;
}

TEST_F(Barn, TheVideosGrantPaysTheMultipliedAmount) {
    BarnPanel* panel = Open(1, 4);
    panel->RefreshUI();
    // Taken before the grant, so the expected sum uses the multiplier the panel held when the
    // video ended.
    const int times = panel->multiple;
    const int before = player->Money();
    game::ADManager* ads = game::Ctrl::GetInstance()->adManager.Get();
    // The reward type is set by hand and the finish callback called directly, which stands for a
    // watched video. The type must come first, as the callback takes no argument to tell it what
    // to pay.
    ads->rewardVideoType = game::RewardVideoType::barn;
    ads->ADFinishCallBack();
    EXPECT_EQ(player->Money(), before + 2000 * times);
    game::Ctrl::GetInstance()->adManager->thereIsNoAds = true;
    // One harvest is put back, so the tap that follows has something to collect and ends at the
    // missing ad.
    player->Barn_Btock_Bount(1);
    panel->AdBtnClick();
    EXPECT_EQ(game::NoAdsPanel::GetInstance()->tipsType, game::TipsType::NoAdv);
}

TEST_F(Barn, ACapacityPurchaseEndsInACompensationPaidOnce) {
    Open(4, 4);
    // Three harvests are owed, which at 2000 coins each makes the 6000 checked at the end.
    ui->thisTimesLessHarvest = 3;
    BarnUpgradePanel::ShowPanel();
    world.RunFor(0.5);
    BarnUpgradePanel* offer = BarnUpgradePanel::GetInstance();
    EXPECT_TRUE(offer->buy6Btn->ActiveSelf());
    offer->Buy3BtnClick(true);
    // Capacity 4 plus the 3 bought, read from the save to show that the purchase is stored at
    // once.
    EXPECT_EQ(game::DataFile::Load<int>("barn_capacity"), 7);
    // The same panel closes as an offer and comes back as the compensation view within 0.6 s, so
    // isActiving is false here and true below.
    EXPECT_FALSE(offer->isActiving);
    world.RunFor(0.6);
    EXPECT_TRUE(offer->isActiving) << "the compensation view";
    EXPECT_TRUE(offer->collectBtn->ActiveSelf());
    const int before = player->Money();
    offer->CollectBtnClick();
    // Repeated taps while the panel is still open must not pay again: the total stays at one
    // payment of 6000.
    offer->CollectBtnClick();
    offer->CollectBtnClick();
    EXPECT_EQ(player->Money(), before + 3 * 2000);
    world.RunFor(3.1);
    EXPECT_FALSE(offer->isActiving);
}

}  // namespace
