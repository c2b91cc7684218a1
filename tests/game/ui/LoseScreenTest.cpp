// The map lose screen and the quit dialog over a level, as drawn, with their
// English texts; the SDL backend saves both pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/EndPanel.h"
#include "game/ui/LosePanel.h"
#include "tests/game/ui/UiWorld.h"
#include "tests/game/ScreenShot.h"

namespace {

// No picture the screen draws is missing: no warning names a sprite.
void ExpectCleanLog(const uitest::UiWorld& w) {
    // Searching for "prite" finds both "Sprite" and "sprite" without a case-insensitive compare.
    // Info lines are passed over, as they may name sprites that are fine.
    for (const auto& line : w.world.Logs())
        if (line.level != eng::LogLevel::Info) {
            EXPECT_EQ(line.text.find("prite"), std::string::npos) << line.text;
        }
}

// Both pictures are rendered through this camera, placed at z -10 to look at the interface around
// z 0, with a green background in place of the map.
void MapCamera() {
    auto cameraGo = eng::GameObject::Create("Main Camera");
    cameraGo->SetTag("MainCamera");
    cameraGo->GetTransform()->SetPosition({0, 0, -10});
    cameraGo->AddComponent<eng::Camera>()->backgroundColor = {0.31f, 0.56f, 0.27f, 1};
}

}  // namespace

TEST(LoseScreenPicture, AMapLossShowsItsCoinsAndButtons) {
    uitest::UiWorld w;
    MapCamera();
    auto* levels = game::LevelManager::getinstance();
    // No level is dealt here, so the streak bonus that holds the collected coins is made by hand
    // before the panel opens.
    levels->streakBonus = eng::GameObject::Create("StreakBonus")->AddComponent<game::StreakBonus>();
    levels->streakBonus->collectMoney = 1340;
    game::LosePanel::GetInstance()->LOSE_PANEL_ACTIVE(true);
    w.world.RunFor(1);
    const std::string dump = w.world.Render().Dump();
    // 1340 has to appear as "1,340", so the number formatting is checked along with the labels.
    for (const char* shown : {"LEVEL FAILED", "Collected", "1,340", "Level complete", "Total", "REPLAY", "MAP"})
        EXPECT_NE(dump.find(shown), std::string::npos) << shown << " is not drawn";
    ExpectCleanLog(w);
    testshot::Save(w.world, "lose-map");
}

TEST(LoseScreenPicture, TheQuitDialogOverALevelAsksToLeaveIt) {
    uitest::UiWorld w;
    MapCamera();
    // Set before the dialog opens, so that it comes up as it does during a level and asks about
    // leaving it.
    game::MyGameManager::GetInstance()->gameState = game::GameState::Gaming;
    game::EndPanel::GetInstance()->ShowEndPanel();
    w.world.RunFor(1);
    const std::string dump = w.world.Render().Dump();
    for (const char* shown : {"Leave level?", "Do you really want to leave this level?", "YES", "NO"})
        EXPECT_NE(dump.find(shown), std::string::npos) << shown << " is not drawn";
    ExpectCleanLog(w);
    testshot::Save(w.world, "quit-level");
}
