// The ad bridge's hand-offs: one blocking is-loaded query (main thread to the
// UI worker and back), one AdHandler drain of 100 queued actions, and the
// frame that ends a rewarded-video cycle.
#include <benchmark/benchmark.h>

#include <thread>

#include "engine/android/UiThread.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/AdMediation.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Ctrl.h"
#include "game/play/flow/MyGameManager.h"
#include "game/shop/ADManager.h"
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

// The frame that ends a rewarded-video cycle and pays the three-card grant,
// with its two blocking is-loaded queries.
void FrameEndingAVideoCycle(benchmark::State& state) {
    eng::test::WorldConfig config;
    config.settings["ads.mode"] = "scripted";
    eng::test::World world(config);
    auto* hub = game::Ctrl::GetInstance();
    hub->eventSystem = eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
    hub->MyGameManager = eng::GameObject::Create("MyGameManager")->AddComponent<game::MyGameManager>();
    auto ads = eng::GameObject::Create("ADManager")->AddComponent<game::ADManager>();
    hub->adManager = ads;
    world.RunFor(2.0, 0.1);
    for (auto _ : state) {
        state.PauseTiming();
        eng::Log::ClearCaptured();
        ads->rewardVideoType = game::RewardVideoType::add3_button;
        ads->isPlayingAD = true;
        ads->isADFinishCallBack = true;
        // A dismissal raised between frames lands in the frame after the next:
        // each timed frame ends the cycle of the iteration before.
        std::thread([] { eng::sdk::AdMediation::Get().Raise(eng::sdk::AdKind::Reward, "onDismiss"); }).join();
        state.ResumeTiming();
        world.Step(0.1);
    }
    benchmark::DoNotOptimize(ads->isPlayingAD);
}
BENCHMARK(FrameEndingAVideoCycle);
