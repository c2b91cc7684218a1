// The analytics funnel: one frame of the held-event readiness check with 10
// and with 500 events held (its cost must not grow with them), and one
// rewarded-video event sent to a ready service.
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/sdk/Analytics.h"
#include "engine/test/World.h"
#include "game/core/DelayManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/FirebaseInit.h"

namespace {

void HeldEventCheckFrame(benchmark::State& state) {
    setenv("QB_LOG_QUIET", "1", 1);
    eng::test::World world;
    auto* analytics = game::AnalyticsManager::GetInstance();
    for (int i = 0; i < state.range(0); ++i) analytics->FireBaseLog("held", {{"i", std::to_string(i)}});
    auto scheduler = game::DelayManager::Instance();
    for (auto _ : state) scheduler->Update();
    if (game::AnalyticsManager::HeldCount() != static_cast<size_t>(state.range(0))) state.SkipWithError("events lost");
}
BENCHMARK(HeldEventCheckFrame)->Arg(10)->Arg(500);

void SendRewardVideoPlay(benchmark::State& state) {
    setenv("QB_LOG_QUIET", "1", 1);
    eng::test::World world;
    game::FirebaseInit::IsOK(true);
    auto* analytics = game::AnalyticsManager::GetInstance();
    int sent = 0;
    for (auto _ : state) {
        analytics->SendRewardVideoPlay("free_coins");
        if (++sent % 1000 == 0) {
            state.PauseTiming();
            world.Sdk().Analytics().ClearEvents();
            eng::Log::ClearCaptured();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(SendRewardVideoPlay);

}  // namespace
