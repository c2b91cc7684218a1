// One level headless in the real main scene: the deal (from the level start
// to the first draw) and a whole level played by the autoplay tool, each in
// frames per second of wall time, with the busiest frame of the level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/test/World.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/core/GameScenes.h"
#include "game/core/configs.h"
#include "game/play/flow/AutoPlay.h"
#include "game/play/flow/MyGameManager.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::unique_ptr<eng::test::World> BootMainScene() {
    game::configs::dataPath.clear();
    auto world = std::make_unique<eng::test::World>();
    game::GameScenes::Register();
    world->GetApp().LoadScene(game::GameScenes::first);
    for (int i = 0; i < 1000 && eng::SceneManager::ActiveSceneName() != game::GameScenes::mainScene; ++i) world->Step();
    world->StepFrames(5);
    return world;
}

// Level 1 played to its end; `dealOnly` stops at the first draw.
void PlayLevel(benchmark::State& state, bool dealOnly) {
    double wallMs = 0, busiestMs = 0;
    int frames = 0;
    bool won = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = BootMainScene();
        auto play = eng::GameObject::Create("AutoPlay")->AddComponent<game::AutoPlay>();
        play->level = 1;
        play->play = !dealOnly;
        state.ResumeTiming();

        const auto start = Clock::now();
        int n = 0;
        auto* flow = game::MyGameManager::GetInstance();
        while (n < 60 * 600) {
            const auto t0 = Clock::now();
            world->Step();
            busiestMs = std::max(busiestMs, Ms(Clock::now() - t0));
            ++n;
            if (dealOnly ? flow->gameState == game::GameState::Gaming && flow->gameStart : play->Done()) break;
        }
        wallMs += Ms(Clock::now() - start);
        frames = n;

        state.PauseTiming();
        won = won && (dealOnly || play->result == "win");
        world.reset();
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["frames"] = frames;
    state.counters["fps"] = wallMs > 0 ? frames * iterations / (wallMs / 1000) : 0;
    state.counters["busiest_frame_ms"] = busiestMs;
    if (!won) state.SkipWithError("level 1 was not won");
}

void DealLevel1(benchmark::State& state) { PlayLevel(state, true); }
void AutoplayLevel1(benchmark::State& state) { PlayLevel(state, false); }

}  // namespace

BENCHMARK(DealLevel1)->Unit(benchmark::kMillisecond);
BENCHMARK(AutoplayLevel1)->Unit(benchmark::kMillisecond);
