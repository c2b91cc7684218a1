/*
 * Sets up a basket with a chosen number of stars on the real main scene, for tests to derive their
 * fixtures from. SetUp loads the scene, clears leftovers and puts the player's flags and the
 * panel's static state at known values. Star marks are the source of everything else: Progress and
 * Crop1 write them, Refresh derives crops and baskets from them, and Open initialises the basket
 * from the result. After Progress a test therefore has to call Open itself, while Crop1 does both.
 */
#pragma once
// The real main scene with the crop master open on crop 1's basket (levels 6
// to 14, thresholds 4, 14, 18 and 22 of 27 stars), for the basket panel and
// the pick game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/RenderService.h"
#include "engine/test/World.h"
#include "game/core/GameScenes.h"
#include "game/core/configs.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/farm/Basket.h"
#include "game/farm/BasketPanel.h"
#include "game/farm/CollectPanel.h"
#include "game/farm/CropManager.h"
#include "game/farm/CropMasterCtrl.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/services/LoadTimeTest.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/WelcomePanel.h"
#include "tests/game/ScreenShot.h"

namespace baskettest {

class BasketScene : public ::testing::Test {
protected:
    eng::test::World world;
    // Taken while the fixture is built, before the scene or a test can change the static; TearDown
    // puts it back for the tests that follow.
    const int levelCount = game::LevelDate::LEVEL_COUNT;
    game::PlayerInfo* player = nullptr;
    game::LevelManager* levels = nullptr;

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
        game::EventQueue::Clear();
        player = game::PlayerInfo::GetInstance();
        levels = game::LevelManager::getinstance();
        game::TaskDate::GetInstance()->isWelcome = true;
        // Asserted, because the tests rely on map 1 being loaded.
        ASSERT_TRUE(levels->LoadLevelConfig(1));
        player->isCollectUpgrade = false;
        player->pickUpAddition = 0;
        player->_IOSCA22300 = player->_Google_CA_GB_22600 = false;
        player->showCollectUpgrade = false;
        game::MyGameManager::GetInstance()->gameState = game::GameState::Selecting;
        // Static panel state survives the world, so a panel left open by one test would otherwise
        // count as showing in the next.
        game::BasketPanel::isShowing = false;
        game::BasketPanel::state = game::BasketPanel::BasketState::none;
    }
    void TearDown() override { game::LevelDate::LEVEL_COUNT = levelCount; }

    // Levels 1 to won hold `stars`, the next one is open, the rest locked; crops and baskets follow.
    void Progress(int won, int stars = 3) {
        auto& marks = game::LevelDate::GetInstance()->levelStarMark;
        // A mark is -1 for locked, 0 for open and otherwise the stars. With won = 14 the indexes 0
        // to 13 get stars, index 14 (level 15) gets 0 and the rest -1.
        for (int i = 0; i < marks.Count(); ++i) marks[i] = i < won ? stars : i == won ? 0 : -1;
        Refresh();
    }
    void Refresh() {
        auto* crops = game::CropManager::GetInstance();
        for (int i = 0; i < crops->IsHaveOpenCrop.Count(); ++i)
            crops->IsHaveOpenCrop[i] = game::Level::SavedMark(game::CropManager::HarvestLevel(i)) > 0;
        crops->GetCurrentCrop();
        // The flags are cleared before the update, so a basket from earlier, higher progress
        // cannot stay in use.
        for (int i = 0; i < player->isUseBasketList.Count(); ++i) player->isUseBasketList[i] = false;
        player->UpdateIsUseBasketList();
    }
    // Crop 1's basket done (levels up to 14 won) with `total` stars (9 to 27) on its range.
    void Crop1(int total) {
        Progress(14);
        auto& marks = game::LevelDate::GetInstance()->levelStarMark;
        int extra = total - 9;
        for (int level = 6; level <= 14; ++level) {
            // Each level has one star and takes up to two of the spare ones in turn. A total of 20
            // leaves 11 spare: levels 6 to 10 get three stars, level 11 two and levels 12 to 14
            // one. Totals outside 9 to 27 cannot be met.
            marks[level - 1] = 1 + std::clamp(extra, 0, 2);
            extra -= marks[level - 1] - 1;
        }
        // Needed a second time, since Progress refreshed with three stars on each won level and
        // the marks have changed since.
        Refresh();
        Open();
    }
    void Open() {
        game::CropMasterCtrl::isOpen = true;
        // The basket is chosen by the current harvest level, so the crops must be refreshed before
        // this.
        Basket()->InitBasketInfo(game::CropMasterCtrl::CurrentHarvestLevel());
    }
    game::Basket* Basket() { return game::CropMasterCtrl::currentBasket.Get(); }
    game::BasketPanel* Panel() { return game::MyUIManager::GetInstance()->GetPanel<game::BasketPanel>().Get(); }
    game::CollectPanel* Pick() { return game::MyUIManager::GetInstance()->GetPanel<game::CollectPanel>().Get(); }
};

}  // namespace baskettest
