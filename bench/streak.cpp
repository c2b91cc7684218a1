// The streak task under load: twelve hits in one frame that complete two
// awards, and the call that starts a doubled coin award's twenty flights.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/test/World.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/ObstacleCardCtrl.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/PlayScreen.h"

namespace {

using namespace game;

struct Play {
    eng::test::World world;
    StreakBonus* streak = nullptr;
    std::vector<eng::Ref<Card>> cards;

    Play() {
        auto root = eng::GameObject::Create("Play");
        auto* levels = root->AddComponent<LevelManager>().Get();
        root->AddComponent<MyGameManager>();
        streak = root->AddComponent<StreakBonus>().Get();
        levels->streakBonus = streak;
        levels->currentLevel = 50;
        root->AddComponent<CardCtrl>();
        root->AddComponent<CardAnimCtrl>();
        root->AddComponent<ObstacleCardCtrl>();
        root->AddComponent<Model>();
        eng::GameObject::Create("PlayScreen")->AddComponent<PlayScreen>();
        world.Step();
        for (int i = 0; i < 12; ++i) {
            auto c = eng::GameObject::Create("card")->AddComponent<Card>();
            c->suit = 1 + i % 4;
            c->rank = 1 + i;
            c->type = CardType::FixedCard;
            c->tokenFactor = TokenFactor::Free;
            cards.push_back(c);
        }
    }

    // A fresh level whose first two awards are wild stock cards (six hits each).
    void Reset() {
        streak->Clear();
        streak->SetLevelParameter();
        streak->curAwardType = streak->nextAwardType = AwardType::WildCard;
        streak->ClearHits();
    }
};

void TwelveHitsCompletingTwoAwards(benchmark::State& state) {
    Play play;
    for (auto _ : state) {
        state.PauseTiming();
        play.Reset();
        state.ResumeTiming();
        for (auto& c : play.cards) play.streak->HitClickHandle(c.Get());
        benchmark::DoNotOptimize(play.streak->AllAwardType.Count());
        state.PauseTiming();
        // The awarded cards go back before the next round.
        while (!play.streak->awardrevokeCardStack.empty()) {
            Model::GetInstance()->DeleteCard(play.streak->awardrevokeCardStack.top().Get());
            play.streak->awardrevokeCardStack.pop();
        }
        Model::GetInstance()->handCardList.Clear();
        play.world.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(TwelveHitsCompletingTwoAwards);

void DoubledCoinAwardBurst(benchmark::State& state) {
    Play play;
    play.Reset();
    // Without a current icon the burst starts in the call itself.
    CardAnimCtrl::AwardImages none{};
    for (auto _ : state) {
        CardAnimCtrl::GetInstance()->AwardMoneyAnim_new(none, true, false);
        state.PauseTiming();
        play.world.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(DoubledCoinAwardBurst);

}  // namespace
