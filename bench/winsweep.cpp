// A won level's road from the sweep of a 40-card stock to the win screen,
// with a collecting piggy bank, headless at 1/60 s frames. Reports the frames
// per second of wall time over the run and, as counters, the wall time of the
// busiest frame and the number of tweens live in it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/test/World.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Ctrl.h"
#include "game/core/data/LevelDate.h"
#include "game/events/PiggyBank.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelStart.h"
#include "game/play/map/Level.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/PlayScreen.h"
#include "bench/PlayScene.h"
#include "tests/game/play/PlayControllers.h"

namespace {

using namespace game;

std::string WonLevel(int stock) {
    std::string hand = "{\"rank\":3,\"suit\":4}";
    for (int i = 0; i < stock; ++i) hand += ",{\"rank\":9,\"suit\":" + std::to_string(1 + i % 4) + "}";
    return "{\"PanelSetting\":{\"PanelWidth\":0.0},\"GameSetting\":{\"gameModel\":0,\"handCardCount\":" +
           std::to_string(stock + 1) +
           ",\"ballCardCount\":0},\"GameDocuments\":{\"Pairs\":[],\"HandCardList\":[" + hand +
           "],\"BallCardList\":[],\"task\":[],\"Board\":[{\"CardList\":[{\"id\":0,\"x\":0,\"y\":250,\"rotation\":0.0,"
           "\"rank\":4,\"suit\":1,\"covers\":[],\"type\":2,\"faceUp\":1,\"lockSuits\":[],\"isLadder\":false}]}]}}";
}

struct Play : benchplay::PlayScene {

    // Deals the level, plays its card and waits for the win test; the sweep is left to the caller.
    bool ReadyToSweep() {
        PiggyBank::active = true;
        PiggyBank::endTime = eng::Clock::Now() + eng::TimeSpan::FromDays(7);
        PiggyBank::amount = 2000;
        PiggyBank::target1 = 50000;
        PiggyBank::target2 = 80000;
        if (!LevelStart::EnterWithText(5, WonLevel(40))) return false;
        auto settled = [&] {
            if (c.flow->gameState != GameState::Gaming || c.anim->isFlopingHandCard || c.anim->isJumping) return false;
            for (const auto& card : model->fieldCard)
                if (card && card->cardState != CardState::none) return false;
            return true;
        };
        if (!world.RunUntil(settled, 10)) return false;
        Card* card = model->GetCardById(0);
        // The deal steering may have changed the open card: the board card fits it.
        if (Card* open = c.cards->currentCard.Get()) card->rank = open->rank % 13 + 1;
        c.cards->ChangeChooseCard(card);
        if (!world.RunUntil([&] { return c.flow->gameState == GameState::Account; }, 3)) return false;
        c.flow->CancelInvoke("StartCardAccount");
        c.levels->currentLevelObj->starCount = 3;
        return true;
    }

    void Leave() {
        PlayPanel::GetInstance()->Close();
        world.RunFor(0.1);
    }
};

void WonLevelToTheWinScreen(benchmark::State& state) {
    Play play;
    double busiest = 0, wall = 0;
    int busiestTweens = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!play.ReadyToSweep()) {
            state.SkipWithError("the level did not reach its win");
            break;
        }
        state.ResumeTiming();
        play.c.flow->StartCardAccount();
        for (int i = 0; i < 60 * 30 && play.c.flow->gameState != GameState::Win; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            play.world.Step();
            const double dt = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            wall += dt;
            ++frames;
            if (dt > busiest) {
                state.PauseTiming();
                busiest = dt;
                busiestTweens = static_cast<int>(eng::Tweens::Snapshot().size());
                state.ResumeTiming();
            }
        }
        state.PauseTiming();
        play.Leave();
        state.ResumeTiming();
    }
    state.counters["fps_wall"] = wall > 0 ? static_cast<double>(frames) / wall : 0;
    state.counters["busiest_frame_ms"] = busiest * 1000;
    state.counters["busiest_frame_tweens"] = busiestTweens;
}
BENCHMARK(WonLevelToTheWinScreen)->Unit(benchmark::kMillisecond);

}  // namespace
