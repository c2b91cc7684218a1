// The sound bank: creating it loads every file of its table into the pool
// (part of the cold start), and one effect play.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/test/World.h"
#include "game/core/data/Date.h"
#include "game/services/ANAManager.h"

namespace {

using namespace game;

void SoundBankCreate(benchmark::State& state) {
    eng::test::World world;
    world.Step();
    for (auto _ : state) {
        auto object = eng::GameObject::Create("ANAManager");
        auto bank = object->AddComponent<ANAManager>();
        benchmark::DoNotOptimize(bank->mirrorBreak);
        // Teardown runs with the clock stopped, so the reported time covers only creating the
        // object, adding the component and reading one field. Each pass removes its own bank, so
        // the next one doesn't start beside those of earlier passes.
        state.PauseTiming();
        bank->OnApplicationQuit();
        eng::Destroy(object);
        world.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(SoundBankCreate)->Unit(benchmark::kMillisecond);

void SoundEffectPlay(benchmark::State& state) {
    eng::test::World world;
    world.Step();
    Date::GetInstance()->isSoundMute = false;
    auto bank = eng::GameObject::Create("ANAManager")->AddComponent<ANAManager>();
    int note = 0;
    for (auto _ : state) {
        bank->PlayNativeGetCardAudio(note);
        // Notes cycle through 0 to 24: after 24, (24 + 1) % 25 gives 0.
        note = (note + 1) % 25;
        // The world's list of audio events is emptied off the clock once it passes 4096 entries,
        // which bounds its size however many iterations run.
        if (world.Audio().Events().size() > 4096) {
            state.PauseTiming();
            world.Audio().ClearEvents();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(SoundEffectPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
