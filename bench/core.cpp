// Cost of one frame with many live behaviours, and of object churn.
#include <benchmark/benchmark.h>

#include "engine/core/App.h"
#include "engine/test/World.h"

namespace {
// The update does next to no work, so the frame time is mostly the engine's cost of reaching each
// behaviour.
struct Spinner : eng::Behaviour {
    float angle = 0;
    void Update() override { angle += 1.f; }
};

void FrameWith5000Updates(benchmark::State& state) {
    eng::test::World world;
    for (int i = 0; i < 5000; ++i) eng::GameObject::Create("obj")->AddComponent<Spinner>();
    // One frame runs untimed, so first-frame work on the new objects stays out of the loop.
    world.Step();
    for (auto _ : state) world.Step();
}
BENCHMARK(FrameWith5000Updates);

void CreateAndDestroy1000(benchmark::State& state) {
    eng::test::World world;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            auto go = eng::GameObject::Create("obj");
            go->AddComponent<Spinner>();
            eng::Destroy(go);
        }
        // The frame is timed too, so any removal that Destroy leaves to the frame counts with the
        // churn.
        world.Step();
    }
}
BENCHMARK(CreateAndDestroy1000);
}  // namespace
