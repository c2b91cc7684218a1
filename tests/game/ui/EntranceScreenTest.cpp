// The level-61 entry dialog as drawn over the dimmed map: its title, the
// booster row with its pictures, the ticket, OK and the ad button.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/headless/HeadlessRenderer.h"
#include "game/core/Ctrl.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/shop/ADManager.h"
#include "game/ui/BallCardEntrancePanel.h"
#include "game/ui/EntrancePanel.h"
#include "tests/game/ui/UiWorld.h"
#include "tests/game/ScreenShot.h"

// Builds the map-side world by hand, opens the entry dialog on level 61 and checks one rendered
// frame. The shared state (star marks, current level, free counts, ads, game state) is set before
// the dialog is activated, and a second of world time passes before the frame is dumped. Captions
// are looked for in the dump, while pictures and active flags are read from the panel's own
// fields.
TEST(EntranceScreen, TheLevel61DialogShowsItsTitleBoostersTicketAndAdButton) {
    uitest::UiWorld w;
    auto cameraGo = eng::GameObject::Create("Main Camera");
    cameraGo->SetTag("MainCamera");
    cameraGo->GetTransform()->SetPosition({0, 0, -10});
    cameraGo->AddComponent<eng::Camera>()->backgroundColor = {0.31f, 0.56f, 0.27f, 1};
    auto& marks = game::LevelDate::GetInstance()->levelStarMark;
    marks.Clear();
    // Entries 0 to 59 hold three stars and 60 to 99 hold 0. None is -1, the value that stands for
    // a level not yet open.
    for (int i = 0; i < 100; ++i) marks.Add(i < 60 ? 3 : 0);
    auto* levels = game::LevelManager::getinstance();
    levels->streakBonus = eng::GameObject::Create("StreakBonus")->AddComponent<game::StreakBonus>();
    levels->currentLevel = 61;
    auto* player = game::PlayerInfo::GetInstance();
    // Both free counts, here and in the task data, are zero, so the dialog is drawn for a player
    // without free entries.
    player->freePlayCount = 0;
    game::TaskDate::GetInstance()->freeTimes = 0;
    auto ads = eng::GameObject::Create("ADManager")->AddComponent<game::ADManager>();
    game::Ctrl::GetInstance()->adManager = ads;
    // The flag is a negative: false means that a video can be offered, which is the state the ad
    // button is checked in.
    ads->thereIsNoAds = false;
    game::MyGameManager::GetInstance()->gameState = game::GameState::Waiting;
    auto* entry = game::EntrancePanel::GetInstance();
    entry->ENTRANCE_PANEL_ACTIVE(true);
    w.world.RunFor(1);

    const std::string dump = w.world.Render().Dump();
    // The dump is one text for the whole frame, so a match proves that a caption is drawn, not
    // where it stands.
    for (const char* shown : {"Level 61", "Card Sweeper", "Wild Fall", "Card Slot", "PLAY", "Lasts 20 minutes"})
        EXPECT_NE(dump.find(shown), std::string::npos) << shown << " is not drawn";
    EXPECT_TRUE(entry->daoJuRow->ActiveInHierarchy());
    EXPECT_TRUE(entry->daoJuIntroBtnImage->sprite);
    EXPECT_TRUE(entry->adBtnBg->sprite);
    for (size_t i = 0; i < entry->daoJus.size(); ++i) {
        // Each booster slot holds its toggle with the booster's picture.
        ASSERT_TRUE(entry->daoJus[i]) << i;
        // The assertion above ends the test at an empty slot, so a null toggle is not dereferenced
        // here.
        EXPECT_TRUE(entry->daoJus[i]->daoJuImage->sprite) << i;
        EXPECT_TRUE(entry->daoJus[i]->GetGameObject()->ActiveInHierarchy()) << i;
    }

    testshot::Save(w.world, "entrance-level61");
}

TEST(BallCardIntro, StaysStillUntilShownBobsWhileShownAndPausesWhenHidden) {
    uitest::UiWorld w;
    auto intro = w.ui->GetPanel<game::BallCardEntrancePanel>();
    ASSERT_TRUE(intro);
    w.world.RunFor(1);
    auto* ball = intro->ballRt->GetTransform();
    const float rest = ball->LocalPosition().y;
    w.world.RunFor(1);
    EXPECT_FLOAT_EQ(ball->LocalPosition().y, rest);
    game::BallCardEntrancePanel::PANEL_ACTIVE_Show();
    EXPECT_TRUE(game::BallCardEntrancePanel::IsShow());
    w.world.RunFor(2.5);
    EXPECT_NEAR(ball->LocalPosition().y, rest + 25, 0.5f);
    game::BallCardEntrancePanel::PANEL_ACTIVE_Hide();
    const float paused = ball->LocalPosition().y;
    w.world.RunFor(1);
    EXPECT_FLOAT_EQ(ball->LocalPosition().y, paused);
    // It plays no sound.
    EXPECT_TRUE(w.Sounds().empty());
}
