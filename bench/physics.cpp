// Point query over a board of overlapping card colliders, and one contact
// step with a few dynamic pieces among them.
#include <benchmark/benchmark.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/test/World.h"

using namespace eng;

namespace {
// Lays the cards in rows of ten, 60 by 40 apart; at 100 by 140 they overlap their neighbours. Card
// 23 lands at (180, 80), turned by 10 degrees. The first `dynamic` cards also get a body.
void BuildBoard(int cards, int dynamic) {
    auto board = GameObject::Create("board");
    for (int i = 0; i < cards; ++i) {
        auto card = GameObject::Create("card", board);
        card->GetTransform()->SetLocalPosition({float(i % 10) * 60.f, float(i / 10) * 40.f, 0});
        card->GetTransform()->SetLocalEulerAngles({0, 0, float(i % 7) * 5.f});
        card->AddComponent<BoxCollider2D>()->size = {100, 140};
        if (i < dynamic) card->AddComponent<Rigidbody2D>();
    }
}

void BM_OverlapPointAll(benchmark::State& state) {
    test::World world;
    BuildBoard(static_cast<int>(state.range(0)), 0);
    // A card reaches at most about 86 units from its centre, so only rows below the sixth can
    // cover this point. The boards of 60 and 500 cards therefore give the same hits, and the
    // larger one adds only misses.
    Vector2 p{250, 100};
    for (auto _ : state) benchmark::DoNotOptimize(Physics2D::OverlapPointAll(p));
}
BENCHMARK(BM_OverlapPointAll)->Arg(60)->Arg(500);

void BM_ContactStep(benchmark::State& state) {
    test::World world;
    // Four cards of the bottom row get bodies. StepContacts is called directly, which leaves the
    // rest of a frame out of the measurement.
    BuildBoard(static_cast<int>(state.range(0)), 4);
    auto& physics = App::Current().Service<PhysicsWorld2D>();
    for (auto _ : state) physics.StepContacts();
}
BENCHMARK(BM_ContactStep)->Arg(60)->Arg(500);
}  // namespace
