// The player head on the real map: its hop to a tapped level and the states
// that follow, the edge guide, the parking off other maps and the idle pulse.
#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/test/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/GameScenes.h"
#include "game/core/configs.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/events/PiggyBank.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/services/ANAManager.h"
#include "game/services/AudioManager.h"
#include "game/services/LoadTimeTest.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/EventQueue.h"
#include "game/ui/WelcomePanel.h"

namespace {

using game::GameState;
using game::Level;
using game::LevelManager;

// Steps the real map scene through simulated time and reads the head's position, the game state
// and the sound counts at chosen moments. SetUp loads the scene, closes the welcome panel and
// overwrites the saved progress, so each test starts with level 22 as the last played and level 25
// as the newest open one. A test then taps a level or calls an animation method directly, runs the
// world on and checks the stage reached. Show has to scroll a level into view before Placed or
// PathOf is used on it, and SetUp does that for level 23 and its neighbours.
class PlayerHead : public ::testing::Test {
protected:
    eng::test::World world;
    LevelManager* levels = nullptr;
    game::InterfaceCtrl* layout = nullptr;
    game::MainPanel* hub = nullptr;
    game::ObjAnimCtrl* anim = nullptr;
    game::MyGameManager* flow = nullptr;

    void SetUp() override {
        // These paths outlive a single test, so they are reset before the scene loads; later would
        // be too late for anything that reads them while loading.
        game::configs::dataPath.clear();
        game::configs::backUpPath.clear();
        game::configs::filePath.clear();
        game::LoadTimeTest::ClearAll();
        game::GameScenes::Register();
        world.GetApp().LoadScene(game::GameScenes::mainScene);
        world.StepFrames(2);
        levels = LevelManager::getinstance();
        layout = game::InterfaceCtrl::GetInstance();
        hub = game::MyUIManager::GetInstance()->mainPanel.Get();
        anim = game::ObjAnimCtrl::GetInstance();
        flow = game::MyGameManager::GetInstance();
        world.RunFor(1.1);
        game::WelcomePanel::GetInstance()->WELCOME_PANEL_ACTIVE(false);
        world.RunFor(1);
        // Levels 1-24 won, 25 open; last played 22.
        auto& marks = game::LevelDate::GetInstance()->levelStarMark;
        // The list counts from zero, so level n is marks[n - 1]: i = 23 gives level 24 three
        // stars, i = 24 gives level 25 a 0, and later levels get -1.
        for (int i = 0; i < marks.Count(); ++i) marks[i] = i < 24 ? 3 : i == 24 ? 0 : -1;
        game::LevelDate::GetInstance()->LastLevel(22);
        game::TaskDate::GetInstance()->isWelcome = true;
        game::PlayerInfo::GetInstance()->Money(100000);
        // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on
        // to use level items that were not loaded.
        ASSERT_TRUE(levels->LoadLevelConfig(1));
        anim->PlayerHeadStaticAnim();
        game::EventQueue::Clear();  // the day's launch popups stay out of the taps
        Show(23);
        hub->index = 22;
        flow->gameState = GameState::Selecting;
    }
    // The bank level is static. Left at 25, it would make a tap on level 25 in a later test open
    // the bank instead of the dialog.
    void TearDown() override { game::PiggyBank::level = 0; }

    // Scrolls so that the level stands at the view's centre, as a drag does.
    void Show(int level) {
        // The item list begins at lowIndex, so the level is found by its offset: if lowIndex is 1,
        // level 23 is item 22. A level outside the loaded range must not be passed.
        const auto& item = levels->LevelConfig.LevelItemList[level - levels->lowIndex];
        const float x = hub->levelObjs2->GetTransform()->TransformPoint({item.x, item.y, 0}).x;
        // The map moves against the gap between the item and the view's centre: an item 3 to the
        // right shifts the map by -3. The levels are distributed after the move, so that they
        // follow the new scroll position.
        layout->world->SetAnchoredPosition({layout->world->AnchoredPosition().x - (x - Centre()), 0});
        levels->LevelDistribution();
    }
    Level* Placed(int level) { return levels->GetLevelByIDInCurrentLevels(level, false); }
    std::string PathOf(int level) { return Placed(level)->GetGameObject()->Path(); }
    eng::Transform* Head() { return hub->head->GetTransform(); }
    float Centre() { return layout->canvas->Position().x; }
    // Half the view's width in world units, with 100 canvas units to one world unit: a canvas 1920
    // wide gives 9.6.
    float Half() { return layout->canvasSize.x / 200; }
};

TEST_F(PlayerHead, ATapHopsForASecondThenWaitsAndTheDialogFollows) {
    const int plays = anim ? game::ANAManager::GetInstance()->mainPanelPlays.Count() : 0;
    world.Tap(PathOf(25));
    EXPECT_EQ(flow->gameState, GameState::Loading);
    EXPECT_TRUE(anim->isPlayerHeadMove);
    EXPECT_EQ(game::ANAManager::GetInstance()->mainPanelPlays.Count(), plays + 1);
    // The count taken before the tap is also the index of the next entry, so this reads the sound
    // that the tap itself added.
    EXPECT_EQ(game::ANAManager::GetInstance()->mainPanelPlays[plays], 0);
    // A second tap while the head is in the air is refused (the dim layer also takes taps meanwhile).
    Placed(24)->LoadLevel();
    EXPECT_EQ(levels->currentLevel, 25);
    // At 0.85 s the head must still be in the air, and the wait below allows 0.3 s more, so the
    // landing has to fall between about 0.85 and 1.15 s.
    world.RunFor(0.85);
    EXPECT_EQ(flow->gameState, GameState::Loading);
    ASSERT_TRUE(world.RunUntil([&] { return flow->gameState == GameState::Waiting; }, 0.3));
    EXPECT_FALSE(anim->isPlayerHeadMove);
    const eng::Vector3 at = Head()->Position(), button = Placed(25)->GetTransform()->Position();
    EXPECT_NEAR(at.x, button.x, 0.05);
    // Landing and dialog are two separate steps: the panel is still closed when the state turns to
    // Waiting and has 0.4 s to open.
    EXPECT_FALSE(game::EntrancePanel::GetInstance()->isActiving);
    ASSERT_TRUE(world.RunUntil([] { return game::EntrancePanel::GetInstance()->isActiving; }, 0.4));
}

TEST_F(PlayerHead, OnItsOwnLevelTheHeadWaitsAtOnceWithoutASound) {
    const int plays = game::ANAManager::GetInstance()->mainPanelPlays.Count();
    // SetUp made 22 the last played level, so the head already stands there. No time is run
    // between the tap and the checks, so Waiting has to be reached without passing through a hop.
    world.Tap(PathOf(22));
    EXPECT_EQ(flow->gameState, GameState::Waiting);
    EXPECT_FALSE(anim->isPlayerHeadMove);
    EXPECT_EQ(game::ANAManager::GetInstance()->mainPanelPlays.Count(), plays);
}

TEST_F(PlayerHead, AHeadFarOffToTheRightStartsFromTheVisibleEdge) {
    // The right edge lies one half view from the centre, so three half views put the head a full
    // view width beyond it.
    Head()->SetPosition({Centre() + 3 * Half(), 0, 0});
    // No tap happens here, so the chosen level and its number are set by hand before the move is
    // started.
    levels->chooseLevel = eng::Ref<Level>(Placed(23));
    levels->currentLevel = 23;
    anim->PlayerHeadMoveAnim();
    // Checked before any time runs: the jump to the edge happens inside the call, and the hop to
    // level 23 starts from there.
    EXPECT_NEAR(Head()->Position().x, Centre() + Half(), 1e-3);
    EXPECT_NEAR(Head()->Position().y, 3, 1e-3);
    world.RunFor(1.1);
    EXPECT_NEAR(Head()->Position().x, Placed(23)->GetTransform()->Position().x, 0.05);
}

TEST_F(PlayerHead, ThePiggyBankLevelOpensTheBankInsteadOfTheDialog) {
    game::PiggyBank::level = 25;
    // Cleared first, so that finding it true later can only be the work of this tap.
    game::PiggyBank::active = false;
    world.Tap(PathOf(25));
    ASSERT_TRUE(world.RunUntil([&] { return !anim->isPlayerHeadMove; }, 1.2));
    EXPECT_EQ(flow->gameState, GameState::PiggyBankOpen);
    EXPECT_TRUE(game::PiggyBank::active);
    // In the ordinary case the dialog opens within 0.4 s of landing, so half a second without it
    // shows that it is not coming.
    world.RunFor(0.5);
    EXPECT_FALSE(game::EntrancePanel::GetInstance()->isActiving);
    game::PiggyBank::active = false;
}

TEST_F(PlayerHead, TheEdgeGuideSits80UnitsInsideTheEdgeLessTheNotch) {
    auto* guide = dynamic_cast<eng::RectTransform*>(hub->headGuideObj->GetTransform());
    const float w = layout->canvasSize.x;
    struct Case {
        float headX;  // in half views from the centre
        eng::ScreenOrientation orientation;
        float notch, x;
        bool shown;
    };
    // On a canvas 1920 wide the guide stands at 880 on the right and -880 on the left. A notch of
    // 40 on the same side pulls it in to 840 or -840.
    const Case cases[] = {
        {3, eng::ScreenOrientation::LandscapeLeft, 0, w / 2 - 80, true},
        {-3, eng::ScreenOrientation::LandscapeLeft, 0, -w / 2 + 80, true},
        {3, eng::ScreenOrientation::LandscapeRight, 40, w / 2 - 80 - 40, true},
        {-3, eng::ScreenOrientation::LandscapeLeft, 40, -w / 2 + 80 + 40, true},
        // The notch only counts on its own side.
        {3, eng::ScreenOrientation::LandscapeLeft, 40, w / 2 - 80, true},
    };
    for (const Case& c : cases) {
        eng::Screen::SetOrientation(c.orientation);
        anim->m_NotchScreenOffset = c.notch;
        Head()->SetPosition({Centre() + c.headX * Half(), 0, 0});
        anim->PlayerHeadGuideAnim();
        EXPECT_NEAR(guide->AnchoredPosition().x, c.x, 1e-3) << c.headX << " notch " << c.notch;
        EXPECT_EQ(hub->headGuideObj->ActiveSelf(), c.shown);
        // Head and guide exclude each other: exactly one of them is active at a time.
        EXPECT_NE(hub->head->ActiveSelf(), c.shown);
    }
    // Near the centre the guide goes and the head shows.
    Head()->SetPosition({Centre() + 0.5f * Half(), 0, 0});
    anim->PlayerHeadGuideAnim();
    EXPECT_FALSE(hub->headGuideObj->ActiveSelf());
    EXPECT_TRUE(hub->head->ActiveSelf());
    // The orientation is static too, so it is put back for the tests that follow.
    eng::Screen::SetOrientation(eng::ScreenOrientation::LandscapeLeft);
}

TEST_F(PlayerHead, OnAnotherMapTheHeadIsParkedBeyondTheWorldAndTheMapStays) {
    const float half = layout->WORLD_LENGTH / 2;
    const eng::Vector3 world0 = layout->world->Position();
    // 400 parks the head off the right end and 0 off the left. With a world 10000 long, that is
    // 6500 and -6500.
    for (int last : {400, 0}) {
        game::LevelDate::GetInstance()->lastLevel = last;
        hub->SetHeadPos();
        const float x = Head()->LocalPosition().x;
        EXPECT_NEAR(x, last > 0 ? half + 1500 : -half - 1500, 1e-3) << last;
        EXPECT_FALSE(eng::Tweens::IsTweening("PlayerHeadStatic"));
    }
    // Longer than a hop, so a map scroll that started late would show up in the position check.
    world.RunFor(1.2);
    EXPECT_EQ(layout->world->Position(), world0);
}

TEST_F(PlayerHead, TheIdlePulseRunsOnlyWhileSelectingAndAlwaysComesBack) {
    Level* last = Placed(22);
    ASSERT_TRUE(last);
    struct Case {
        const char* what;
        GameState state;
        bool hop, pulses;
    };
    const Case cases[] = {{"selecting", GameState::Selecting, false, true},
                          {"during a hop", GameState::Selecting, true, false},
                          {"in a level", GameState::Gaming, false, false}};
    for (const Case& c : cases) {
        flow->gameState = c.state;
        anim->isPlayerHeadMove = c.hop;
        const int before = anim->levelAttractPulses;
        anim->LevelAttractAnim();
        EXPECT_EQ(anim->levelAttractPulses - before, c.pulses ? 1 : 0) << c.what;
        // The next call stays scheduled even when the pulse was refused, so pulsing can resume
        // once the state allows it.
        EXPECT_TRUE(anim->IsInvoking("LevelAttractAnim")) << c.what;
        anim->isPlayerHeadMove = false;
        world.RunFor(2);
        anim->StopLevelAttractAnim();
        EXPECT_NEAR(last->GetTransform()->LocalScale().x, 1, 1e-4) << c.what;
    }
    // With music playing, entering Selecting adds no pulse of its own.
    game::AudioManager::GetInstance()->PlayBgMusic();
    ASSERT_TRUE(game::AudioManager::IsBgPlaying());
    // The pending call is removed first; otherwise the check after the state change could not tell
    // an old call from a new one.
    anim->CancelInvoke("LevelAttractAnim");
    flow->TurnGameState(GameState::Selecting);
    EXPECT_FALSE(anim->IsInvoking("LevelAttractAnim"));
    game::AudioManager::GetInstance()->StopBgMusic();
}

}  // namespace
