// The obstacles' per-play and per-frame work: one redraw of a 1500-unit rope
// with its band mesh, and the reactions of a 60-card table holding 20
// obstacles to one play.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/test/World.h"
#include "engine/ui/RectTransform.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/Boom.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/CordLock.h"
#include "game/play/rules/Mirror.h"
#include "game/play/rules/ObstacleCardCtrl.h"
#include "game/play/rules/Rope.h"
#include "game/play/rules/RopeImage.h"
#include "game/ui/PlayScreen.h"

namespace {

using namespace game;

// Ties a rope between two locks 1500 units apart and redraws it on each pass. The ends never move,
// so each redraw is for the same length.
void RopeRedraw1500(benchmark::State& state) {
    eng::test::World world;
    auto root = eng::GameObject::Create("ropes");
    auto a = eng::GameObject::Create("A", root)->AddComponent<CordLock>();
    auto b = eng::GameObject::Create("B", root)->AddComponent<CordLock>();
    b->GetTransform()->SetLocalPosition({1500, 0, 0});
    auto rope = eng::GameObject::Create("rope", root)->AddComponent<Rope>();
    rope->ropeImage = eng::GameObject::Create<eng::RectTransform>("band", rope->GetGameObject())->AddComponent<RopeImage>();
    rope->SetCards(a, b);
    for (auto _ : state) {
        rope->UpdateRepe();
        // Marks the band's vertex data as used, so that the compiler cannot drop work whose result
        // nobody reads.
        benchmark::DoNotOptimize(rope->ropeImage->vertices.data());
    }
}
BENCHMARK(RopeRedraw1500);

void ObstacleReactions60(benchmark::State& state) {
    eng::test::World world;
    auto root = eng::GameObject::Create("Play");
    root->AddComponent<LevelManager>();
    // The state is set directly, since no level is started here.
    root->AddComponent<MyGameManager>()->gameState = GameState::Gaming;
    root->AddComponent<CardCtrl>();
    root->AddComponent<CardAnimCtrl>();
    auto* obstacles = root->AddComponent<ObstacleCardCtrl>().Get();
    auto* model = root->AddComponent<Model>().Get();
    eng::GameObject::Create("PlayScreen")->AddComponent<PlayScreen>();
    world.Step();
    for (int i = 0; i < 60; ++i) {
        auto c = eng::GameObject::Create("card")->AddComponent<Card>();
        c->suit = 1 + i % 4;
        c->rank = 1 + i % 13;
        c->tokenFactor = TokenFactor::Free;
        c->type = CardType::FixedCard;
        // Takes every third card, so 20 of the 60 become obstacles. The remainder of i by 9 can
        // then only be 0, 3 or 6, which gives 7 numerical cards, 7 boom cards and 6 mirror cards;
        // the default branch is the remainder 6.
        if (i % 3 == 0 && i < 60) {
            switch (i % 9) {
                case 0:
                    c->type = CardType::NumericalCard;
                    break;
                case 3:
                    c->type = CardType::BoomCard;
                    c->boom = eng::GameObject::Create("Boom", c->GetGameObject())->AddComponent<Boom>();
                    // Both counts start at 1 << 30, or 1,073,741,824, so that a count moving by
                    // one per play does not run out during the benchmark and change what is being
                    // measured.
                    c->boom->boomNum = c->boom->BOOM_MAX_NUM = 1 << 30;
                    break;
                default:
                    c->type = CardType::MirrorCard;
                    c->mirror = eng::GameObject::Create("Mirror", c->GetGameObject())->AddComponent<Mirror>();
                    break;
            }
        }
        model->tableCard.Add(c);
    }
    // The played card is the current card and is not added to the table, so the table keeps its 60
    // cards on each pass. The card itself holds OpenCard, while the call in the loop passes Free,
    // the factor the table cards have.
    auto played = eng::GameObject::Create("played")->AddComponent<Card>();
    played->suit = 2;
    played->rank = 5;
    played->type = CardType::FixedCard;
    played->tokenFactor = TokenFactor::OpenCard;
    CardCtrl::GetInstance()->currentCard = played;
    int n = 0;
    for (auto _ : state) {
        obstacles->ObstacleCardFunction(played.Get(), TokenFactor::Free);
        // Resets the mirrors' suits and ranks after every 4096 plays, so that what gathers in them
        // cannot grow with the length of the run. The clock is stopped meanwhile, and doing this
        // rarely keeps the cost of stopping it small. The first reset comes after play 4096, not
        // before the first play.
        if (++n % 4096 == 0) {
            state.PauseTiming();
            for (auto& c : model->tableCard)
                if (c->mirror) c->mirror->suits = {}, c->mirror->ranks = {};
            state.ResumeTiming();
        }
    }
}
BENCHMARK(ObstacleReactions60);

}  // namespace
