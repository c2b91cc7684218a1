// The deal steering's chain search: one uncover on the densest board and on a
// board where every order of the free cards is a chain, a ball card's value
// while a six-ball level is dealt, and the same-colour chain of the wild tip.
// Each case reports the chain steps made per call.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/test/World.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardPool.h"
#include "game/play/board/CardType.h"
#include "game/play/board/LevelFile.h"
#include "game/play/board/Model.h"
#include "game/play/rules/BallBasket.h"
#include "game/ui/PlayPanel.h"
#include "tests/game/play/PlayControllers.h"

namespace {

using namespace game;

std::string DensestLevel() {
    auto path = std::filesystem::path(__FILE__).parent_path().parent_path() / "tests/game/play/board/fixtures/dense.json";
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Scene {
    eng::test::World world;
    Model* model = nullptr;
    BallBasket* basket = nullptr;
    playtest::PlayControllers play;

    Scene() {
        auto root = eng::GameObject::Create("PlayScene");
        play = playtest::AddPlayControllers(root);
        auto board = eng::GameObject::Create("board", root);
        board->GetTransform()->SetLocalScale({0.01f, 0.01f, 1});
        play.layout->board = board;
        for (int i = 0; i < 4; ++i) play.layout->fields.push_back(eng::GameObject::Create("field", board));
        auto basketGo = eng::GameObject::Create("BallBasket", board);
        basket = basketGo->AddComponent<BallBasket>().Get();
        for (int i = 0; i < 12; ++i) basket->ballCardPoss.push_back(eng::GameObject::Create("ball", basketGo));
        play.layout->ballBasket = basket;
        model = root->AddComponent<Model>().Get();
        auto pool = eng::GameObject::Create("CardPool", play.layout->fields[0]);
        model->cardPool = pool->AddComponent<CardPool>();
        model->cardPoolObj = pool;
        auto* panel = root->AddComponent<PlayPanel>().Get();
        panel->handCardField = eng::GameObject::Create("handCardField", root);
        panel->awardCardField = eng::GameObject::Create("awardCardField", root);
        world.Step();
        Profile0();
    }

    void Profile0() {
        play.flow->matchProbability = &play.flow->matchProbabilitys[0];
        play.flow->maxCombo = play.flow->maxCombos[0];
    }

    // The densest board dealt, its free cards shown and the first stock card on the waste.
    void DealDense(bool balls) {
        PushConfigTest level;
        if (!LevelFile::Read(DensestLevel(), "dense", level)) throw std::runtime_error("dense.json is not a level");
        if (balls) level.GameSetting.ballCardCount = 6;
        eng::Random::InitState(7);
        play.levels->GenerateCards(level, false, balls);
        for (const auto& c : model->tableCard)
            if (c->tokenFactor == TokenFactor::Free) c->isOpened = true;
        if (!model->handCardList.Empty()) model->removeCard.Add(model->handCardList[0]);
    }

    Card* Free(int suit, int rank) {
        Card* c = model->GenerateCard(CardType::FixedCard, 0);
        c->suit = suit;
        c->rank = rank;
        c->tokenFactor = TokenFactor::Free;
        c->isOpened = true;
        return c;
    }
};

// One uncover: the card is re-valued, then put back as dealt for the next call.
void MeasureUncover(benchmark::State& state, Scene& s, Card* fresh) {
    fresh->isOpened = false;
    const int suit = fresh->suit, rank = fresh->rank;
    const auto pool = s.model->cardValues;
    const long long before = s.play.flow->chainSteps;
    for (auto _ : state) {
        s.play.flow->ChangeMatchCard();
        fresh->suit = suit;
        fresh->rank = rank;
        s.model->cardValues = pool;
    }
    state.counters["steps"] = benchmark::Counter(static_cast<double>(s.play.flow->chainSteps - before),
                                                 benchmark::Counter::kAvgIterations);
}

void BM_UncoverDenseBoard(benchmark::State& state) {
    Scene s;
    s.DealDense(false);
    Card* fresh = nullptr;
    for (const auto& c : s.model->tableCard)
        if (c->tokenFactor == TokenFactor::Free) fresh = c.Get();
    MeasureUncover(state, s, fresh);
}
BENCHMARK(BM_UncoverDenseBoard)->Unit(benchmark::kMillisecond);

// Twelve free 5s and 6s, so that every alternating order is a chain from the
// waste's 7, and six ball cards (Jacks: with connecting ranks the depth cap
// of 14 would leave some 10^10 orders to try).
void BM_UncoverEveryOrderAChain(benchmark::State& state) {
    Scene s;
    s.model->ResetCardValues();
    for (int i = 0; i < 12; ++i) s.Free(1 + i % 4, i < 6 ? 5 : 6);
    Card* waste = s.Free(1, 7);
    s.model->tableCard.Remove(eng::Ref<Card>(waste));
    waste->tokenFactor = TokenFactor::OpenCard;
    s.model->removeCard.Add(waste);
    for (int i = 0; i < 6; ++i) {
        Card* ball = s.model->GenerateBallCard(i, 11, 1 + i % 4, false);
        ball->rank = 11;
    }
    Card* fresh = s.Free(2, 1);
    MeasureUncover(state, s, fresh);
}
BENCHMARK(BM_UncoverEveryOrderAChain)->Unit(benchmark::kMillisecond)->Iterations(3);

// The value of the sixth ball card, with five already in the basket.
void BM_BallCardValueWhileDealing(benchmark::State& state) {
    Scene s;
    s.DealDense(true);
    s.basket->cards[5].Reset();
    const long long before = s.play.flow->chainSteps;
    for (auto _ : state) benchmark::DoNotOptimize(s.play.flow->GetBallCardMatchValue());
    state.counters["steps"] = benchmark::Counter(static_cast<double>(s.play.flow->chainSteps - before),
                                                 benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BallCardValueWhileDealing)->Unit(benchmark::kMillisecond);

void BM_SameSuitListSixHitsMissing(benchmark::State& state) {
    Scene s;
    s.DealDense(false);
    const long long before = s.play.flow->chainSteps;
    for (auto _ : state) benchmark::DoNotOptimize(s.play.flow->IsSameSuitList(6, 1));
    state.counters["steps"] = benchmark::Counter(static_cast<double>(s.play.flow->chainSteps - before),
                                                 benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SameSuitListSixHitsMissing)->Unit(benchmark::kMillisecond);

}  // namespace
