// The pass panel: its first opening (template, both reward tables, the view
// over 60 cells) and a 60-reward collect-all run to the end of its flight.
#include <benchmark/benchmark.h>

#include "tests/game/events/PassPanelWorld.h"

namespace {

void PassFirstOpening(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            passtest::PassPanelWorld w;
            w.Player()->PtsCount(150);
            state.ResumeTiming();
            game::PassPanel* pass = game::PassPanel::Get();
            pass->PASS_PANEL_ACTIVE(true, false);
            state.PauseTiming();
            benchmark::DoNotOptimize(pass->allAwardCanCollectCount);
        }
        state.ResumeTiming();
    }
}
BENCHMARK(PassFirstOpening)->Iterations(10)->Unit(benchmark::kMillisecond);

void CollectAllSixty(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            passtest::PassPanelWorld w;
            game::PassPanel* pass = w.Open(150, true);
            state.ResumeTiming();
            pass->CollectAllBtnClick();
            w.world.RunFor(5);
            state.PauseTiming();
            benchmark::DoNotOptimize(pass->CumulativeMoney);
        }
        state.ResumeTiming();
    }
}
BENCHMARK(CollectAllSixty)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
