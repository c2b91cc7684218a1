// The crop table's queries on the shipped table, the open crops at creation
// and the crop developing now.
#include <gtest/gtest.h>

#include "game/core/Jsons.h"
#include "game/core/localization/LocalizationManager.h"
#include "tests/game/farm/FarmWorld.h"

namespace {

using game::CropManager;

TEST(CropTable, AnswersFromTheShippedTable) {
    farmtest::FarmWorld w;
    EXPECT_EQ(CropManager::HarvestLevel(0), 5);
    EXPECT_EQ(CropManager::HarvestLevel(10), 190);
    EXPECT_TRUE(CropManager::IsHarvestLevel(190));
    EXPECT_FALSE(CropManager::IsHarvestLevel(191));
    // A level belongs to the first crop whose harvest level is not below it. Crop 0 ripens at 5,
    // so level 6 already belongs to crop 1, and level 391 is the first of crop 20. Level 4891 lies
    // past the last crop and gives 0, the same answer as for crop 0.
    const std::pair<int, int> owners[] = {{1, 0}, {6, 1}, {14, 1}, {15, 2}, {391, 20}, {4890, 199}, {4891, 0}};
    for (auto [level, crop] : owners) EXPECT_EQ(CropManager::GetCropIndexByLevel(level), crop) << "level " << level;
    EXPECT_EQ(CropManager::GetNextBasketByLevel(15), 30);
    EXPECT_EQ(CropManager::GetNextBasketByLevel(4891), 0);

    auto* words = game::LocalizationManager::GetInstance();
    for (auto& item : game::Jsons::GetInstance()->ReadJsonLocalization("English").LocalizationItemList) words->dic.Set(item.key, item.value);
    EXPECT_EQ(CropManager::GetCropName(0), "Wheat");
}

TEST(CropTable, KnowsTheCropsOfTheShownMap) {
    farmtest::FarmWorld w;
    struct Case {
        int map, crop;
        bool mine;
    };
    // Maps 1 and 2 split unevenly: map 1 reaches crop 10 and map 2 runs from 11 to 19. Map 3 then
    // starts at 20, and 200 is past the table.
    const Case cases[] = {{1, 10, true},  {1, 11, false}, {2, 10, false}, {2, 11, true},  {2, 19, true},
                          {2, 20, false}, {3, 19, false}, {3, 20, true},  {20, 199, true}, {20, 200, false}};
    for (auto c : cases) {
        game::Date::GetInstance()->mapNum = c.map;
        EXPECT_EQ(CropManager::IsThisMapCrop(c.crop), c.mine) << "map " << c.map << " crop " << c.crop;
    }
}

TEST(CropTable, OpenCropsFollowTheSavedStars) {
    farmtest::FarmWorld w;
    // With 14 levels won, crops 0 and 1 have reached their harvest levels, 5 and 14, and crop 2
    // has not.
    w.Stars(14);
    auto* crops = w.Crops();
    EXPECT_EQ(crops->Crop_Count, 200);
    ASSERT_EQ(crops->IsHaveOpenCrop.Count(), 200);
    EXPECT_TRUE(crops->IsOpen(0));
    EXPECT_TRUE(crops->IsOpen(1));
    EXPECT_FALSE(crops->IsOpen(2));
    EXPECT_EQ(crops->CropOpenCount(), 2);
    // The count stops at the first closed crop.
    crops->IsHaveOpenCrop[2] = false;
    // An open crop behind a closed one must not be counted, so the answer stays 2 rather than 3.
    crops->IsHaveOpenCrop[3] = true;
    EXPECT_EQ(crops->CropOpenCount(), 2);
}

TEST(CropTable, CurrentCropFollowsTheOpenLevels) {
    farmtest::FarmWorld w;
    auto* crops = w.Crops();
    const std::pair<int, int> cases[] = {{1, 0}, {6, 0}, {7, 1}, {15, 1}, {16, 2}, {391, 19}, {392, 20}, {4890, 199}};
    for (auto [open, crop] : cases) {
        // The open level itself is not won, hence the minus one. With 6 open, 5 are won and crop 0
        // is still current; with 7 open, 6 are won and crop 1 takes over.
        w.Stars(open - 1);
        EXPECT_EQ(crops->GetCurrentCrop(), crop) << open << " open levels";
        EXPECT_EQ(crops->currentDevelopCrop, crop);
    }
    // Past the last crop: none, and the last answer stays.
    game::LevelDate::LEVEL_COUNT = 5000;
    // Stars fills the list only up to LEVEL_COUNT, so the count had to be raised before 4990 wins
    // could be recorded.
    w.Stars(4990);
    EXPECT_EQ(crops->GetCurrentCrop(), 0);
    EXPECT_EQ(crops->currentDevelopCrop, 199);
}

// A manifest with fewer levels than the table: the crops past its end stay
// closed, and the game's last level still develops its crop.
TEST(CropTable, AShortManifestKeepsLaterCropsClosed) {
    farmtest::FarmWorld w(390);
    w.Stars(390);
    auto* crops = w.Crops();
    EXPECT_TRUE(crops->IsOpen(18));
    EXPECT_TRUE(crops->IsOpen(19));
    for (int c = 20; c < 200; ++c) ASSERT_FALSE(crops->IsOpen(c)) << c;

    w.Stars(389);
    // Crops destroys the old controller, so the pointer must be taken again.
    crops = w.Crops();
    EXPECT_FALSE(crops->IsOpen(19));
    // The controller is deliberately not remade: it still holds crop 19 as closed although its
    // level is now won.
    w.Stars(390);  // level 390 won, the game's last
    game::LevelManager::getinstance()->currentLevel = 390;
    // Crop 19 is current and still closed here, so nothing is added and 19 is passed. Had it been
    // open, the next crop, 20, would have been asked for.
    crops->CropTurnGrowState(crops->GetCurrentCrop() + (crops->IsOpen(crops->GetCurrentCrop()) ? 1 : 0));
    EXPECT_TRUE(crops->isCropGrow);
    EXPECT_EQ(crops->currentDevelopCrop, 19);
    // Reset so that the next call has to raise the flag itself; crop 20 ripens past level 390, so
    // it must stay down.
    crops->isCropGrow = false;
    crops->CropTurnGrowState(20);
    EXPECT_FALSE(crops->isCropGrow);
}

}  // namespace
