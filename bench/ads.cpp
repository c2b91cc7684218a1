// The ad bridge's hand-offs: one blocking is-loaded query (main thread to the
// UI worker and back) and one AdHandler drain of 100 queued actions.
#include <benchmark/benchmark.h>

#include "engine/android/UiThread.h"
#include "engine/core/GameObject.h"
#include "engine/test/World.h"
#include "game/shop/AdHandler.h"
#include "game/shop/ConfigUtilityClient.h"

namespace {

void BlockingIsLoadedQuery(benchmark::State& state) {
    eng::test::World world;
    auto client = std::make_shared<game::ConfigUtilityClient>();
    client->initialize(nullptr, nullptr);
    eng::android::UiThread::Drain();
    for (auto _ : state) benchmark::DoNotOptimize(client->IsRewardLoaded());
}
BENCHMARK(BlockingIsLoadedQuery);

void AdHandlerDrainOf100(benchmark::State& state) {
    eng::test::World world;
    auto* handler = eng::GameObject::Create("handler")->AddComponent<game::AdHandler>().Get();
    int ran = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 100; ++i) game::AdHandler::ExecuteOnMainThread([&ran] { ++ran; });
        state.ResumeTiming();
        handler->Update();
    }
    benchmark::DoNotOptimize(ran);
}
BENCHMARK(AdHandlerDrainOf100);

}  // namespace
