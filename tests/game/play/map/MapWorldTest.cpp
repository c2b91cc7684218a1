// The map world on the real main scene: its width per map, the jumps to its
// ends, the background tiles and the 1 s scrolls to a level.
#include <gtest/gtest.h>

#include "game/ui/WelcomePanel.h"

#include <string>

#include "engine/test/World.h"
#include "engine/ui/RectTransform.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/core/Ctrl.h"
#include "game/core/GameScenes.h"
#include "game/core/configs.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/map/Level.h"
#include "game/play/map/NextFeildsBtn.h"
#include "game/play/map/mapCtrl.h"
#include "game/services/LoadTimeTest.h"
#include "game/core/content/IsDownLoadPanel.h"
#include "game/core/data/TaskDate.h"
#include "game/play/flow/MyGameManager.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"
#include "game/ui/TopCanvas.h"
#include "game/ui/MyUIManager.h"

namespace {

using game::InterfaceCtrl;
using game::mapCtrl;

class MapWorld : public ::testing::Test {
protected:
    eng::test::World world;
    // Process-wide values the tests change, put back afterwards.
    const int levelCount = game::LevelDate::LEVEL_COUNT;
    const game::CropConfig crops = game::configs::cropConfig;
    const game::FilesConfig files = game::configs::filesConfig;
    InterfaceCtrl* layout = nullptr;
    mapCtrl* tiles = nullptr;

    void SetUp() override {
        game::configs::dataPath.clear();
        game::configs::backUpPath.clear();
        game::configs::filePath.clear();
        game::LoadTimeTest::ClearAll();
        game::GameScenes::Register();
        world.GetApp().LoadScene(game::GameScenes::mainScene);
        world.StepFrames(2);
        layout = InterfaceCtrl::GetInstance();
        tiles = game::Ctrl::GetInstance()->mapCtrl.Get();
        ASSERT_TRUE(tiles);
    }
    void TearDown() override {
        game::LevelDate::LEVEL_COUNT = levelCount;
        game::configs::cropConfig = crops;
        game::configs::filesConfig = files;
        game::MyUIManager::isChangeMaping = false;
    }

    eng::RectTransform* World() { return layout->world.Get(); }
    float X() { return World()->AnchoredPosition().x; }
    eng::RectTransform* Slot(int i) { return tiles->maps[static_cast<size_t>(i)]->rectTransform.Get(); }
};

TEST_F(MapWorld, WorldLengthsSizeTheWorldAndItsButtonLayer) {
    auto* buttons = dynamic_cast<eng::RectTransform*>(
        game::MyUIManager::GetInstance()->mainPanel->levelObjs2->GetTransform());
    for (float w : {16200.f, 17000.f, 21320.f}) {
        layout->SetWorldLength(w, 10, 1880);
        EXPECT_EQ(layout->WORLD_LENGTH, w);
        EXPECT_EQ(World()->SizeDelta(), eng::Vector2(w, 1080));
        EXPECT_EQ(buttons->SizeDelta(), eng::Vector2(w, 1080));
    }
    EXPECT_EQ(layout->MAP_COUNT, 10);
    EXPECT_EQ(layout->MAPTAIL_LENGTH, 1880.f);
}

TEST_F(MapWorld, JumpsToTheEndsAndTheirThresholds) {
    layout->SetWorldLength(16200, 8, 1080);
    layout->canvasSize.x = 1920;
    // The jump goes half a world (the scroll view, off here, would then hold the end at the view's edge).
    game::MyUIManager::GetInstance()->mainPanel->OffSelecting();
    layout->TurnMapStartPos(1);
    world.Step();
    EXPECT_EQ(X(), 8100);
    EXPECT_TRUE(layout->IsArriveMapHead());
    layout->TurnMapStartPos(-1);
    world.Step();
    EXPECT_EQ(X(), -8100);
    EXPECT_TRUE(layout->IsArriveMapTial());
    // Within 100 of either end (the view's edge at 7140 from the centre).
    struct Case {
        float x;
        bool tail, head;
    };
    for (const Case& c : {Case{-7041, true, false}, Case{-7040, false, false}, Case{7040, false, false},
                          Case{7041, false, true}}) {
        World()->SetAnchoredPosition({c.x, 0});
        EXPECT_EQ(layout->IsArriveMapTial(), c.tail) << c.x;
        EXPECT_EQ(layout->IsArriveMapHead(), c.head) << c.x;
    }
}

TEST_F(MapWorld, TilesAreLaidAroundTheView) {
    layout->SetWorldLength(16200, 8, 1080);
    struct Case {
        float x;
        int t0, t1, t2;
    };
    for (const Case& c : {Case{7140, 0, 1, 2}, Case{-7140, 5, 6, 7}, Case{0, 3, 4, 5}}) {
        World()->SetAnchoredPosition({c.x, 0});
        tiles->UpdateMapsPos(false);
        EXPECT_EQ(tiles->maps[0]->mapNum, c.t0) << c.x;
        EXPECT_EQ(tiles->maps[1]->mapNum, c.t1) << c.x;
        EXPECT_EQ(tiles->maps[2]->mapNum, c.t2) << c.x;
        EXPECT_EQ(Slot(0)->AnchoredPosition(), eng::Vector2(2160.f * c.t0 + 1080, -50)) << c.x;
    }
    // The last tile takes the tail's width and place; an inner one in slot 2 is a whole tile.
    World()->SetAnchoredPosition({-7140, 0});
    tiles->UpdateMapsPos(false);
    EXPECT_EQ(Slot(2)->SizeDelta(), eng::Vector2(1080, 1080));
    EXPECT_EQ(Slot(2)->AnchoredPosition(), eng::Vector2(540 + 2160 * 7, -50));
    World()->SetAnchoredPosition({0, 0});
    tiles->UpdateMapsPos(false);
    EXPECT_EQ(Slot(2)->SizeDelta(), eng::Vector2(2160, 1080));
    // Nothing is re-laid while the centre tile stays, or while a map change runs.
    Slot(1)->SetAnchoredPosition({1, 1});
    World()->SetAnchoredPosition({-500, 0});
    tiles->UpdateMapsPos(true);
    EXPECT_EQ(Slot(1)->AnchoredPosition(), eng::Vector2(1, 1));
    game::MyUIManager::isChangeMaping = true;
    World()->SetAnchoredPosition({7140, 0});
    tiles->UpdateMapsPos(false);
    EXPECT_EQ(tiles->maps[0]->mapNum, 3);
}

TEST_F(MapWorld, TileNamesPerMap) {
    EXPECT_EQ(mapCtrl::MapSpriteName(1, 0), "1-1");
    EXPECT_EQ(mapCtrl::MapSpriteName(4, 8), "09");
    EXPECT_EQ(mapCtrl::MapSpriteName(4, 9), "10");
    EXPECT_EQ(mapCtrl::MapSpriteName(2, 0), "1");
    // Map 1's tiles come from its built-in bundle.
    World()->SetAnchoredPosition({7140, 0});
    tiles->UpdateMapsPos(false);
    EXPECT_TRUE(tiles->maps[0]->image->sprite);
}

TEST_F(MapWorld, ScrollsCentreALevelAndStopAtTheWorldsEnds) {
    game::LevelManager* levels = game::LevelManager::getinstance();
    auto& marks = game::LevelDate::GetInstance()->levelStarMark;
    for (int i = 0; i < 100; ++i) marks[i] = 0;
    const float centre = layout->canvas->Position().x;
    // A mid-map level comes to the centre in 1 s, the buttons and tiles following.
    game::LevelDate::GetInstance()->LastLevel(90);
    World()->SetAnchoredPosition({7140, 0});
    levels->LevelDistribution();
    layout->SetWorldPos(true);
    world.RunFor(0.5);
    EXPECT_GT(X(), -1000.f);
    EXPECT_LT(X(), 7140.f);
    EXPECT_NE(tiles->currentMapNum, 0);
    world.RunFor(0.6);
    game::Level* button = levels->GetLevelByIDInCurrentLevels(90, false);
    ASSERT_TRUE(button);
    EXPECT_NEAR(button->GetTransform()->Position().x, centre, 1);
    // Level 1 stops with the world's head in view.
    game::LevelDate::GetInstance()->LastLevel(1);
    layout->SetWorldPos(true);
    world.RunFor(1.1);
    EXPECT_FLOAT_EQ(X(), 8100 - 960);
    // MoveToTargetLevel clamps at both ends.
    game::Level* first = levels->GetLevelByIDInCurrentLevels(1, true);
    layout->MoveToTargetLevel(first->GetTransform());
    world.RunFor(1.1);
    EXPECT_FLOAT_EQ(X(), 8100 - 960);
    first->GetTransform()->SetLocalPosition({8000, 0, 0});
    layout->MoveToTargetLevel(first->GetTransform());
    world.RunFor(1.1);
    EXPECT_FLOAT_EQ(X(), -(8100 - 960));
}

}  // namespace

namespace {

TEST_F(MapWorld, ANewPlayerGetsTheWelcomeAfterASecondWithTheMapFrozenUntilThen) {
    game::MainPanel* hub = game::MyUIManager::GetInstance()->mainPanel.Get();
    // The dialog was made when its showing was scheduled, and that counts the welcome as shown.
    EXPECT_TRUE(game::TaskDate::GetInstance()->isWelcome);
    game::WelcomePanel* welcome = game::WelcomePanel::GetInstance();
    world.RunFor(0.9);
    EXPECT_FALSE(welcome->isActiving);
    EXPECT_FALSE(hub->IsInteractable());
    EXPECT_FALSE(hub->panelSR->Enabled());
    world.RunFor(0.2);
    EXPECT_TRUE(welcome->isActiving);
    EXPECT_TRUE(hub->panelSR->Enabled());
    // Closing it gives the map back.
    welcome->WELCOME_PANEL_ACTIVE(false);
    EXPECT_TRUE(hub->IsInteractable());
}

TEST_F(MapWorld, AReturningPlayersLaunchPopupHoldsInputUntilItRuns) {
    game::TaskDate::GetInstance()->isWelcome = true;
    int ran = 0;
    // Nothing queued: input stays free, and the queue is still asked 1 s later.
    game::TopCanvas::Instance->ActiveMask(false);
    layout->SetWorldPos(false);
    EXPECT_FALSE(game::TopCanvas::Instance->m_MaskImage->raycastTarget);
    game::EventQueue::AddLast([&ran] { ++ran; });
    world.RunFor(1.1);
    EXPECT_EQ(ran, 1);
    // One popup queued: input is held until it runs.
    game::EventQueue::AddLast([&ran] {
        ++ran;
        game::TopCanvas::Instance->ActiveMask(false);
    });
    layout->SetWorldPos(false);
    EXPECT_TRUE(game::TopCanvas::Instance->m_MaskImage->raycastTarget);
    world.RunFor(1.1);
    EXPECT_EQ(ran, 2);
    EXPECT_FALSE(game::TopCanvas::Instance->m_MaskImage->raycastTarget);
}

}  // namespace

namespace {

TEST_F(MapWorld, GoingToALevelOnThisMapOrOnAMapWithoutItsFiles) {
    game::LevelManager* levels = game::LevelManager::getinstance();
    auto& marks = game::LevelDate::GetInstance()->levelStarMark;
    for (int i = 0; i < 100; ++i) marks[i] = 0;
    // On the shown map: the world scrolls to it, and the caller waits 1 s.
    float delay = 0;
    World()->SetAnchoredPosition({7140, 0});
    EXPECT_TRUE(levels->GotoAndLoadTargetLevel(60, delay));
    EXPECT_EQ(delay, 1.f);
    world.RunFor(1.1);
    game::Level* button = levels->GetLevelByIDInCurrentLevels(60, false);
    ASSERT_TRUE(button);
    EXPECT_NEAR(button->GetTransform()->Position().x, layout->canvas->Position().x, 1);
    // On a map whose files are missing: false, the delay kept, the level set, the question up.
    delay = 0;
    EXPECT_FALSE(levels->GotoAndLoadTargetLevel(450, delay));
    EXPECT_EQ(delay, 0.f);
    EXPECT_EQ(levels->currentLevel, 450);
    auto question = game::MyUIManager::GetInstance()->isDownLoadPanel();
    ASSERT_TRUE(question);
    EXPECT_TRUE(question->isActiving);
    // The newest open level on such a map is not entered, and nothing switches.
    for (int i = 0; i < 450; ++i) marks[i] = 3;
    const int map = game::Date::GetInstance()->mapNum;
    levels->GotoAndLoadNextLevel();
    EXPECT_EQ(game::Date::GetInstance()->mapNum, map);
    EXPECT_EQ(game::MyGameManager::GetInstance()->gameState, game::GameState::Selecting);
}

TEST_F(MapWorld, AfterAMapsLastLevelWithoutTheNextMapsFilesTheHubIsUsable) {
    game::LevelManager* levels = game::LevelManager::getinstance();
    game::MainPanel* hub = game::MyUIManager::GetInstance()->mainPanel.Get();
    world.RunFor(1.1);
    levels->currentLevel = 390;
    hub->MainPanelInteractable(false);
    hub->OffSelecting();
    levels->LoadNextSceneLevel();
    EXPECT_TRUE(hub->IsInteractable());
    EXPECT_TRUE(hub->panelSR->Enabled());
    EXPECT_TRUE(game::MyUIManager::GetInstance()->isDownLoadPanel()->isActiving);
}

}  // namespace

namespace {

TEST_F(MapWorld, TheHeadsScrollToAMapWithoutFilesAsksOnceAndDoesNotComeBack) {
    world.RunFor(1.1);
    auto& marks = game::LevelDate::GetInstance()->levelStarMark;
    for (int i = 0; i < 450; ++i) marks[i] = 3;
    game::LevelDate::GetInstance()->LastLevel(450);
    game::MyUIManager::GetInstance()->mainPanel->HeadGradeBtnClick();
    auto question = game::MyUIManager::GetInstance()->isDownLoadPanel();
    ASSERT_TRUE(question);
    EXPECT_TRUE(question->isActiving);
    question->CloseBtnClick();
    EXPECT_FALSE(question->isActiving);
    world.RunFor(12);
    EXPECT_FALSE(question->isActiving);
    EXPECT_EQ(game::Date::GetInstance()->mapNum, 1);
}

}  // namespace

namespace {

TEST_F(MapWorld, TheNextFieldsPulseRunsWhileTheNextMapsFirstLevelIsOpen) {
    auto go = eng::GameObject::Create<eng::RectTransform>("nextFields");
    auto pulse = go->AddComponent<game::NextFeildsBtn>();
    auto& marks = game::LevelDate::GetInstance()->levelStarMark;
    world.RunFor(2.5);
    EXPECT_FALSE(pulse->isTweening);
    // Map 1 won through: 191 levels open.
    for (int i = 0; i < 191; ++i) marks[i] = i < 190 ? 3 : 0;
    world.RunFor(2.2);
    EXPECT_TRUE(pulse->isTweening);
    world.RunFor(0.5);
    EXPECT_GT(go->GetTransform()->LocalScale().x, 1.01f);
    // Another count stops it, back at scale 1.
    marks[191] = 0;
    world.RunFor(2.2);
    EXPECT_FALSE(pulse->isTweening);
    EXPECT_EQ(go->GetTransform()->LocalScale().x, 1.f);
    bool played = false, stopped = false;
    for (auto& line : world.Logs()) {
        played = played || line.text == "播放";
        stopped = stopped || line.text == "停止";
    }
    EXPECT_TRUE(played && stopped);
}

}  // namespace
