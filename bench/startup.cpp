// A cold headless boot, from the first scene to the end of the main scene's
// start phase: the whole boot, with the loading bar's fixed frames (0.02 a
// frame up to 1) counted and timed apart from the main scene's creation and
// start. And one localization lookup.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/core/App.h"
#include "engine/test/World.h"
#include "game/core/GameScenes.h"
#include "game/core/configs.h"
#include "game/core/localization/LocalizationManager.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void ColdBootToMainSceneStart(benchmark::State& state) {
    double barMs = 0, mainMs = 0;
    int barFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game::configs::dataPath.clear();
        auto world = std::make_unique<eng::test::World>();
        game::GameScenes::Register();
        state.ResumeTiming();

        world->GetApp().LoadScene(game::GameScenes::first);
        world->Step();
        int frames = 0;
        const auto barStart = Clock::now();
        Clock::time_point barEnd = barStart;
        while (frames < 1000) {
            barEnd = Clock::now();
            world->Step();
            ++frames;
            if (eng::SceneManager::ActiveSceneName() == game::GameScenes::mainScene) break;
        }
        // The frame that switched (the main scene's creation), then its start phase.
        world->Step();
        const auto end = Clock::now();

        state.PauseTiming();
        barMs += Ms(barEnd - barStart);
        mainMs += Ms(end - barEnd);
        barFrames = frames - 1;
        world.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bar_frames"] = barFrames;
    state.counters["bar_ms"] = barMs / n;
    state.counters["main_scene_ms"] = mainMs / n;
}
BENCHMARK(ColdBootToMainSceneStart)->Unit(benchmark::kMillisecond);

void GetValueLookup(benchmark::State& state) {
    eng::test::World world;
    game::configs::dataPath.clear();
    auto* manager = game::LocalizationManager::GetInstance();
    manager->LanguageDicInit();
    const std::string key = "Loading";
    for (auto _ : state) benchmark::DoNotOptimize(manager->GetValue(key));
    state.counters["dictionary"] = manager->dic.Count();
}
BENCHMARK(GetValueLookup);

}  // namespace
