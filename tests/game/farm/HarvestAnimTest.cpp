// The harvest collection's flights and floating lines on the fake clock: the
// on-screen pairs' flight times, the pairs of other maps' crops from the
// screen's edges, the floating lines' timing and texts, and the pools.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/save/SaveFile.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/farm/Harvest2Panel.h"
#include "game/farm/MapCropMgr.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"
#include "tests/game/farm/FarmWorld.h"

namespace {

using game::CropManager;
using game::Harvest2Panel;

// Flies harvest icons and coins from crops to the money counter and checks where they are at given
// moments. The fixture builds the few objects the flights need: a hub with its harvest field, the
// money image as the landing point, the panel, and an anchor on each side for crops of other maps.
// Tests take images from the crop manager's pools and hand them to the panel, or let the crop
// manager send them itself. They then run the clock and read positions, timers and pool sizes.
class HarvestFlights : public ::testing::Test {
protected:
    farmtest::FarmWorld w;
    CropManager* crops = nullptr;
    Harvest2Panel* panel = nullptr;
    game::MainPanel* hub = nullptr;
    // Icons start at other heights, so reaching y = 4 is enough to recognise a landing.
    const eng::Vector3 target{0, 4, 0};

    void SetUp() override {
        game::Date::dataPath = eng::SaveFile::DefaultFile;
        w.Stars(40);
        crops = w.Crops();
        game::PlayerInfo::GetInstance()->isHarvestUpgrade = false;
        hub = eng::GameObject::Create<eng::RectTransform>("MainPanel")->AddComponent<game::MainPanel>().Get();
        hub->harvestField = eng::GameObject::Create<eng::RectTransform>("harvestField", hub->GetGameObject());
        hub->harvestBtn = eng::GameObject::Create<eng::RectTransform>("harvestBtn", hub->GetGameObject());
        hub->harvestBtn->GetTransform()->SetPosition({6, -4, 0});
        // The hub and the money image are reached through singletons, so both are registered
        // before the panel is created.
        game::MyUIManager::GetInstance()->mainPanel = eng::Ref<game::MainPanel>(hub);
        auto coins = eng::GameObject::Create("moneyImage");
        coins->GetTransform()->SetPosition(target);
        game::PlayPanel::GetInstance()->moneyImage = coins;
        panel = eng::GameObject::Create("Harvest2Panel")->AddComponent<Harvest2Panel>().Get();
        for (int side = 0; side < 2; ++side) {
            auto anchor = eng::GameObject::Create(side == 0 ? "left" : "right");
            // The anchors at x -12 and 12 are far enough apart that a start within one unit
            // belongs to one side only.
            anchor->GetTransform()->SetPosition({side == 0 ? -12.f : 12.f, 1, 0});
            crops->cropAnimPoint[static_cast<size_t>(side)] = eng::Ref<eng::Transform>(anchor->GetTransform());
        }
    }
    void Open(int n) {
        // Crops from n on are closed as well, so the call sets the whole state and does not just
        // add to it.
        for (int k = 0; k < crops->IsHaveOpenCrop.Count(); ++k) crops->IsHaveOpenCrop[k] = k < n;
    }
    // A bare crop layer of a map.
    void Layer(int map) {
        auto go = eng::GameObject::Create("MapCropMgr");
        crops->MapCropMgr = go->AddComponent<game::MapCropMgr>();
        crops->MapCropMgr->mapCropNum = map;
    }
    // The small extra margin lets a tolerance of 0 survive float rounding.
    static bool Near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance + 1e-4f; }
};

TEST_F(HarvestFlights, OnScreenPairsFlyOneAfterAnotherAndTheTimersWrap) {
    eng::Image* icons[3];
    for (int i = 0; i < 3; ++i) {
        icons[i] = crops->GetPrHarvest();
        icons[i]->GetTransform()->SetPosition({static_cast<float>(i), 0, 0});
        eng::Image* coin = crops->GetPreMoney();
        coin->GetTransform()->SetPosition({static_cast<float>(i), 0, 0});
        panel->GetHarvestAnim(icons[i], coin);
    }
    // Each pair moves the timer on by 0.05 s from 1.5, so after three it stands at 1.65.
    EXPECT_FLOAT_EQ(panel->tempTimer, 1.65f);
    // Landings at 1.5, 1.55 and 1.6 s.
    const double checks[] = {1.52, 1.57, 1.62};
    for (int i = 0; i < 3; ++i) {
        // RunFor takes a duration, so the time already run is subtracted: 1.57 - 1.52 = 0.05.
        w.world.RunFor(i == 0 ? checks[0] : checks[i] - checks[i - 1]);
        EXPECT_TRUE(Near(icons[i]->GetTransform()->Position().y, target.y, 0)) << i;
        if (i < 2) {
            EXPECT_FALSE(Near(icons[i + 1]->GetTransform()->Position().y, target.y, 0.001f)) << i + 1;
        }
    }

    // 2.97 + 0.05 passes 3, so the timer goes back to 1.5 instead of delaying later pairs further
    // and further.
    panel->tempTimer = 2.97f;
    panel->GetHarvestAnim(crops->GetPrHarvest(), crops->GetPreMoney());
    EXPECT_FLOAT_EQ(panel->tempTimer, 1.5f);
    eng::Image* left = crops->GetPrHarvest();
    // An icon this far to the left uses the left timer, which wraps past 4 back to 2.
    left->GetTransform()->SetPosition({-20, 0, 0});
    panel->tempTimerLeftCrop = 3.97f;
    panel->GetHarvestAnim(left, crops->GetPreMoney());
    EXPECT_FLOAT_EQ(panel->tempTimerLeftCrop, 2);
}

TEST_F(HarvestFlights, OtherMapsCropsComeFromTheirSideOfTheScreen) {
    Layer(2);
    Open(25);
    crops->currentDevelopCrop = 24;
    // The counter runs on from the start, so only the difference is compared. Sixteen crops times
    // two pairs times two images makes 64.
    const int before = crops->iconsMade;
    crops->OtherMapCropHarvest(0);
    // Crops 0 to 10 (map 1) and 20 to 24 (map 3) send two pairs each; map 2's own send none.
    EXPECT_EQ(crops->iconsMade - before, (11 + 5) * 2 * 2);

    crops->GenerateCropAndMoney(3);  // a map-1 crop seen from map 2
    // Every icon starts within a unit of its anchor.
    int leftIcons = 0, rightIcons = 0;
    eng::Transform* field = hub->harvestField->GetTransform();
    // The children are counted before the clock runs, while the images still stand at their
    // anchors.
    for (int i = 0; i < field->ChildCount(); ++i) {
        const eng::Vector3 p = field->GetChild(i)->Position();
        if (Near(p.x, -12, 1) && Near(p.y, 1, 1)) ++leftIcons;
        else if (Near(p.x, 12, 1) && Near(p.y, 1, 1)) ++rightIcons;
    }
    // Eleven crops with two pairs each and the single extra pair make 23 pairs, or 46 images.
    EXPECT_EQ(leftIcons, (11 * 2 + 1) * 2);
    EXPECT_EQ(rightIcons, 5 * 2 * 2);
}

TEST_F(HarvestFlights, TwelveCropsLinesEndAt2Point2SecondsAndThePoolsAreReused) {
    auto* language = game::LocalizationManager::GetInstance();
    w.world.Step();  // the language manager has loaded its dictionary
    language->dic.Set("农场", "Farm");
    Open(12);
    Harvest2Panel::HarvestMoneyAccount();
    panel->HarvestMoneyTextAni();
    w.world.StepFrames(2);
    // The key is checked first because indexing a missing one would add an empty entry.
    ASSERT_TRUE(panel->harvestMoneyTextRuner.count(0));
    EXPECT_EQ(panel->harvestMoneyTextRuner[0]->harvestName->text, "Farm");
    EXPECT_EQ(panel->harvestMoneyTextRuner[0]->money->text, "2,000");
    w.world.RunFor(1.5);
    ASSERT_TRUE(panel->harvestMoneyTextRuner.count(12));
    EXPECT_EQ(panel->harvestMoneyTextRuner[12]->money->text, "50");
    EXPECT_EQ(panel->harvestMoneyTextRuner[12]->harvestName->text, CropManager::GetCropName(11));
    w.world.RunFor(0.6);  // 2.1 s in: the last line still rises
    EXPECT_FALSE(panel->harvestMoneyTextRuner.empty());
    // This brings the time to about 2.25 s, just past the end of the last line.
    w.world.RunFor(0.15);
    EXPECT_TRUE(panel->harvestMoneyTextRuner.empty());
    EXPECT_TRUE(panel->keys.empty());
    // Thirteen lines were shown in all, so a pool of at most eleven means that finished lines were
    // used again.
    const size_t lines = panel->harvestMoneyTextPool.size();
    EXPECT_LE(lines, 11u) << "a window of ten lines at a time";

    // A second collection: the lines and icons come from the pools.
    panel->HarvestMoneyTextAni();
    const int iconsBefore = crops->iconsMade;
    for (int i = 0; i < 4; ++i) panel->GetHarvestAnim(crops->GetPrHarvest(), crops->GetPreMoney());
    // Three seconds cover both the four landings and the floating lines, so everything is back in
    // its pool before the next batch.
    w.world.RunFor(3);
    const int made = crops->iconsMade;
    for (int i = 0; i < 4; ++i) panel->GetHarvestAnim(crops->GetPrHarvest(), crops->GetPreMoney());
    EXPECT_EQ(crops->iconsMade, made) << "landed icons are taken again";
    EXPECT_GT(made, iconsBefore);
    EXPECT_EQ(panel->harvestMoneyTextPool.size(), lines);
}

}  // namespace
