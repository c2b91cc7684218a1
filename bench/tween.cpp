// One frame of the tween step with many tweens alive, and making and killing them.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/test/World.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace eng;

// Objects each carrying tweensPerObject endless moves (there and back), all playing.
std::vector<Ref<GameObject>> Populate(int objects, int tweensPerObject) {
    std::vector<Ref<GameObject>> made;
    made.reserve(objects);
    for (int i = 0; i < objects; ++i) {
        auto go = GameObject::Create("t" + std::to_string(i));
        Transform* t = go->GetTransform();
        for (int k = 0; k < tweensPerObject; ++k) {
            // Durations differ slightly so that the loops don't all turn in the same frame: object
            // 0 starts at 1 s, and the fifth tween of object 1999 lasts 1 + 0.001 * 2003 = 3.003
            // s.
            const float d = 1.f + 0.001f * static_cast<float>(i + k);
            // With five tweens per object, k = 0 and 3 move, 1 and 4 scale, and 2 rotates; with
            // one tween there are only moves. Loops of -1 never finish, so the number alive stays
            // constant while frames are timed.
            switch (k % 3) {
                case 0: Tweens::LocalMoveX(t, 10, d).SetLoops(-1, LoopType::Yoyo); break;
                case 1: Tweens::Scale(t, 2, d).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine); break;
                default: Tweens::LocalRotate(t, {0, 0, 90}, d).SetLoops(-1, LoopType::Restart); break;
            }
        }
        made.push_back(go);
    }
    return made;
}

void FrameWith2000RunningTweens(benchmark::State& state) {
    test::World world;
    auto objects = Populate(2000, 1);
    // The first frame after the tweens are made is stepped outside the loop, so the timed frames
    // show the steady cost.
    world.Step();
    for (auto _ : state) world.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(FrameWith2000RunningTweens)->Unit(benchmark::kMicrosecond);

void FrameWith10000LiveTweens(benchmark::State& state) {
    test::World world;
    // 2000 objects with 5 tweens each make the 10,000 counted below: 4,000 moves, 4,000 scales and
    // 2,000 rotations.
    auto objects = Populate(2000, 5);
    world.Step();
    for (auto _ : state) world.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(FrameWith10000LiveTweens)->Unit(benchmark::kMicrosecond);

// 10,000 tweens in sequences of five, one frame, then all killed by target.
void MakeAndKill10000Tweens(benchmark::State& state) {
    test::World world;
    std::vector<Transform*> boxes;
    // The objects are made once, before the loop, so that only the tweens are created and killed
    // on the clock.
    for (int i = 0; i < 2000; ++i) boxes.push_back(GameObject::Create("s" + std::to_string(i))->GetTransform());
    for (auto _ : state) {
        for (Transform* t : boxes) {
            // The target set here is what lets KillTarget(t) find the sequence later.
            Sequence s = Tweens::NewSequence().SetTarget(t);
            // Five appended moves of 0.2 s last 1 s in all, so after one frame of 1/60 s each
            // sequence is still in its first move and is ended by the kill, not by completing.
            for (int k = 0; k < 5; ++k) s.Append(Tweens::LocalMoveX(t, static_cast<float>(k), 0.2f));
        }
        world.Step(1.0 / 60);
        for (Transform* t : boxes) Tweens::KillTarget(t);
        // This second frame, the one that follows the kills, is timed too, so an iteration covers
        // creation, two frames and the killing.
        world.Step(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(MakeAndKill10000Tweens)->Unit(benchmark::kMillisecond);

}  // namespace
