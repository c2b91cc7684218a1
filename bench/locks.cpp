// The busiest frame of a chain-lock board's scroll: a three-lock board of
// five small locks each, one frame of the scroll (contacts of the chain ends,
// tweens) and the move end (dimming of every card and lock, the markers, the
// lock-loss test).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/test/World.h"
#include "engine/ui/EventSystem.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/core/Ctrl.h"
#include "game/core/data/LevelDate.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/LevelStart.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/LockCtrl.h"
#include "game/play/rules/ObstacleCardCtrl.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/PlayScreen.h"

namespace {

using namespace game;

// Builds the level text: four boards of ten cards, the first three with five locks each and the
// last with an empty lock list. Commas go before each item but the first, so no list ends in a
// stray one.
std::string LockBoard() {
    std::string board;
    int id = 0;
    for (int l = 0; l < 4; ++l) {
        std::string cards, locks;
        // The id runs on across the boards while i restarts, giving ids 0 to 39. Card 3 of the
        // second board has id 13, x -700 + 450 = -250, rank 1 + 13 % 13 = 1 and suit 1 + 13 % 4 =
        // 2.
        for (int i = 0; i < 10; ++i, ++id)
            cards += std::string(i ? "," : "") + "{\"id\":" + std::to_string(id) + ",\"x\":" + std::to_string(-700 + 150 * i) +
                     ",\"y\":0,\"rotation\":0.0,\"rank\":" + std::to_string(1 + id % 13) + ",\"suit\":" +
                     std::to_string(1 + id % 4) + ",\"covers\":[],\"type\":1,\"faceUp\":1,\"lockSuits\":[],\"isLadder\":false}";
        if (l < 3)
            for (int k = 0; k < 5; ++k)
                locks += std::string(k ? "," : "") + "{\"point\":" + std::to_string(1 + k % 4) + ",\"lockType\":0}";
        board += std::string(l ? "," : "") + "{\"CardList\":[" + cards + "],\"LockList\":[" + locks + "]}";
    }
    return "{\"PanelSetting\":{\"PanelWidth\":0.0},\"GameSetting\":{\"gameModel\":2,\"handCardCount\":20,\"ballCardCount\":0},"
           "\"GameDocuments\":{\"Pairs\":[],\"HandCardList\":[],\"BallCardList\":[],\"task\":[],\"Board\":[" +
           board + "]}}";
}

// Builds the play objects by hand instead of loading a scene, enters the level from LockBoard, and
// then measures forced scroll moves. The checks before the loop stop the run if the board would
// not scroll.
void ChainLockScrollFrame(benchmark::State& state) {
    eng::test::World world;
    auto root = eng::GameObject::Create("Play");
    auto* levels = root->AddComponent<LevelManager>().Get();
    root->AddComponent<MyGameManager>();
    levels->streakBonus = root->AddComponent<StreakBonus>();
    root->AddComponent<CardCtrl>();
    root->AddComponent<CardAnimCtrl>();
    root->AddComponent<ObstacleCardCtrl>();
    auto* layout = root->AddComponent<InterfaceCtrl>().Get();
    root->AddComponent<LockCtrl>();
    root->AddComponent<Model>();
    auto hub = eng::GameObject::Create("Ctrl")->AddComponent<Ctrl>(false);
    hub->eventSystem = eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
    auto camera = eng::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<eng::Camera>()->orthographicSize = 5.4f;
    eng::GameObject::Create("PlayScreen")->AddComponent<PlayScreen>();
    auto* progress = LevelDate::GetInstance();
    LevelDate::LEVEL_COUNT = 10;
    progress->levelStarMark.Clear();
    // One mark for each of the ten levels counted above: 0 for the first five entries and -1 for
    // the rest. The list is cleared first so that its length matches LEVEL_COUNT.
    for (int i = 0; i < 10; ++i) progress->levelStarMark.Add(i < 5 ? 0 : -1);
    world.Step();
    if (!LevelStart::EnterWithText(5, LockBoard())) {
        state.SkipWithError("the level was refused");
        return;
    }
    // Waits for play to begin, then runs on for a while, so that work set going by the level start
    // does not fall into the first measured passes.
    world.RunUntil([] { return MyGameManager::GetInstance()->gameState == GameState::Gaming; }, 10);
    world.RunFor(2);
    // The three expected big locks are the three boards with a filled lock list. With fewer, or
    // with movement off, the loop would measure a cheaper frame than the one intended.
    if (layout->isLockNoMove || LockCtrl::GetInstance()->bigLocks.Count() != 3) {
        state.SkipWithError("not a scrolling three-lock board");
        return;
    }
    // The sign flips on each pass, so the left value goes 0.01, -0.01, 0.01 and two passes cancel
    // out.
    float step = 0.01f;
    for (auto _ : state) {
        // Both values are written again on each pass, so a move does not depend on what the
        // previous one left in them.
        layout->leftCheckPointLeftCardSpace = step;
        layout->rightCheckPointRightCardSpace = 10;
        step = -step;
        layout->InterfaceMove();
        world.Step();
        // Ends the move at once after a single frame. The work done at the move's end is thereby
        // counted in the same pass, and the next InterfaceMove does not find the board still under
        // way.
        layout->boardTween.Complete();
        benchmark::DoNotOptimize(layout->isPanelMoving);
    }
}
BENCHMARK(ChainLockScrollFrame);

}  // namespace
