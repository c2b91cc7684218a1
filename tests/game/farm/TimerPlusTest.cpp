// The timer-plus token on the real main scene: the head's hop onto its level
// hands over to the token, which flies to the harvest button and makes the
// harvest due at once, opening the button the first time; a used token goes.
#include <gtest/gtest.h>

#include "game/ui/WelcomePanel.h"

#include "engine/core/GameObject.h"
#include "engine/test/World.h"
#include "engine/time/Clock.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/GameScenes.h"
#include "game/core/configs.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/farm/CropManager.h"
#include "game/farm/TimerPlus.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/play/rules/PropCtrl.h"
#include "game/services/LoadTimeTest.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"

namespace {

using game::GameState;

TEST(TimerPlusToken, AHopOntoItsLevelMakesTheHarvestDueAndOpensTheButton) {
    eng::test::World world;
    game::configs::dataPath.clear();
    game::configs::backUpPath.clear();
    game::configs::filePath.clear();
    game::LoadTimeTest::ClearAll();
    game::GameScenes::Register();
    world.GetApp().LoadScene(game::GameScenes::mainScene);
    world.StepFrames(2);
    world.RunFor(1.1);
    // A new player's welcome opens after a second; close it to give the map back.
    game::WelcomePanel::GetInstance()->WELCOME_PANEL_ACTIVE(false);
    world.RunFor(0.6);
    auto* levels = game::LevelManager::getinstance();
    auto* hub = game::MyUIManager::GetInstance()->mainPanel.Get();
    auto* task = game::TaskDate::GetInstance();
    auto* player = game::PlayerInfo::GetInstance();
    auto& marks = game::LevelDate::GetInstance()->levelStarMark;
    for (int i = 0; i < marks.Count(); ++i) marks[i] = i < 4 ? 1 : i == 4 ? 0 : -1;
    game::LevelDate::GetInstance()->LastLevel(4);
    task->isWelcome = true;
    task->IsShowHarvestBtn(false);
    task->HarvestTimer(eng::Clock::Now());
    ASSERT_TRUE(levels->LoadLevelConfig(1));
    game::ObjAnimCtrl::GetInstance()->PlayerHeadStaticAnim();
    game::MyGameManager::GetInstance()->gameState = GameState::Selecting;
    if (player->isUseTimerPlusList.Empty()) player->isUseTimerPlusList.Add(false);
    player->isUseTimerPlusList[0] = false;
    auto harvestBtn = eng::GameObject::Create("harvestBtn", hub->GetGameObject());
    harvestBtn->SetActive(false);
    hub->harvestBtn = harvestBtn;

    game::Level* button = levels->GetLevelByIDInCurrentLevels(5, false);
    ASSERT_NE(button, nullptr);
    game::PropCtrl::GetInstance()->SetTimerPlus(0, button);
    ASSERT_TRUE(button->prop);
    eng::Ref<eng::GameObject> token = button->prop;

    world.Tap(button->GetGameObject()->Path());
    world.RunFor(1.1);  // the hop has ended, the token flies
    auto* crops = game::CropManager::GetInstance();
    EXPECT_EQ(game::MyGameManager::GetInstance()->gameState, GameState::TimerPlus);
    EXPECT_FALSE(crops->timeToHarvest);
    world.RunFor(1.0);
    EXPECT_FALSE(token) << "the token goes when it lands";
    EXPECT_TRUE(crops->timeToHarvest);
    EXPECT_TRUE(crops->isCanHarvest);
    EXPECT_TRUE(player->isUseTimerPlusList[0]);
    EXPECT_TRUE(game::DataFile::Load<eng::List<bool>>("isUseTimerPlusList")[0]);
    EXPECT_TRUE(task->IsShowHarvestBtn());
    EXPECT_TRUE(hub->isShowHarvestBtn);
    EXPECT_TRUE(harvestBtn->ActiveSelf());
    EXPECT_FALSE(game::EntrancePanel::GetInstance()->isActiving) << "no entry dialog after the hop";

    // A used token goes away when it starts.
    auto used = eng::GameObject::Create("TimerPlus");
    used->AddComponent<game::TimerPlus>()->id = 0;
    world.Step();
    EXPECT_FALSE(used);
}

}  // namespace
