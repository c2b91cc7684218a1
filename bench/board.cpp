// Dealing the densest board and one pass of the hint query over it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/test/World.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardPool.h"
#include "game/play/board/CardType.h"
#include "game/play/board/LevelFile.h"
#include "game/play/board/Model.h"
#include "game/play/rules/BallBasket.h"
#include "game/ui/PlayPanel.h"

namespace {

using namespace game;

// The fixture is found from this source file's own path: two parent steps lead from
// bench/board.cpp to the project root. A file that cannot be opened gives an empty string here,
// and it is left to the Board constructor to reject the text.
std::string DensestLevel() {
    auto path = std::filesystem::path(__FILE__).parent_path().parent_path() / "tests/game/play/board/fixtures/dense.json";
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A play scene with just the parts a deal needs. The level is parsed once in the constructor, so
// Deal can be run many times without timing the file read or the parse.
struct Board {
    eng::test::World world;
    Model* model = nullptr;
    PushConfigTest level;

    Board() {
        auto scene = eng::GameObject::Create("PlayScene");
        auto* layout = scene->AddComponent<InterfaceCtrl>().Get();
        auto board = eng::GameObject::Create("board", scene);
        board->GetTransform()->SetLocalScale({0.01f, 0.01f, 1});
        // The fields have to exist before the card pool, which is hung under fields[0].
        for (int i = 0; i < 4; ++i) layout->fields.push_back(eng::GameObject::Create("field", board));
        layout->ballBasket = eng::GameObject::Create("BallBasket", board)->AddComponent<BallBasket>();
        model = scene->AddComponent<Model>().Get();
        auto pool = eng::GameObject::Create("CardPool", layout->fields[0]);
        model->cardPool = pool->AddComponent<CardPool>();
        auto* panel = scene->AddComponent<PlayPanel>().Get();
        panel->handCardField = eng::GameObject::Create("handCardField", scene);
        // Stops the run with an exception, since a half-read level would give times for a
        // different board.
        if (!LevelFile::Read(DensestLevel(), "dense", level)) throw std::runtime_error("dense.json is not a level");
    }

    // The deal: fixed and open cards first, then the rest; the stock; the covers.
    void Deal() {
        // Card values are reset at the start of each deal, so repeated deals begin alike.
        model->ResetCardValues();
        const auto& lists = level.GameDocuments.Board;
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < lists.size(); ++i)
                for (size_t j = 0; j < lists[i].CardList.size(); ++j) {
                    const int type = lists[i].CardList[j].type;
                    const bool early = type == CardType::FixedCard || type == CardType::OpenCard;
                    // Each card is dealt in exactly one pass. A fixed or open card has early true
                    // and matches pass 0; another type has early false, is passed over in pass 0
                    // and dealt in pass 1.
                    if (early == (pass == 0)) model->GenerateCard(level, static_cast<int>(i), static_cast<int>(j));
                }
        for (int k = 0; k < level.GameSetting.handCardCount; ++k) model->GenerateHandCard(CardType::NormalCard, 0, 0, 0, 1);
        for (const auto& list : lists)
            for (const auto& item : list.CardList)
                for (int c : item.covers) {
                    // Links can be made only when both cards exist, hence after the two passes.
                    // item.id is the card beneath and c the one lying on it. If card 3 has covers
                    // 7 and 9, both go into its upCardList, and 3 goes into the downCardList of
                    // each.
                    Card* under = model->GetCardById(item.id);
                    Card* up = model->GetCardById(c);
                    under->upCardList.Add(up);
                    up->downCardList.Add(under);
                    under->tokenFactor = TokenFactor::Covered;
                }
    }
};

// The board is cleared outside the timing, so each round deals onto an emptied board and the cards
// of earlier deals do not add up.
void DealDensestBoard(benchmark::State& state) {
    Board b;
    for (auto _ : state) {
        b.Deal();
        benchmark::DoNotOptimize(b.model->tableCard.Count());
        state.PauseTiming();
        b.model->Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(DealDensestBoard);

// The board is dealt once, as the query is repeated over the same cards.
void CheckCanRemoveCardOverDensestBoard(benchmark::State& state) {
    Board b;
    b.Deal();
    // Every card free and face up: the query looks at each of them.
    for (const auto& c : b.model->tableCard) {
        c->tokenFactor = TokenFactor::Free;
        c->faceUp = 1;
    }
    // The query is asked for the front card of the stock, so the level's handCardCount must be at
    // least 1.
    Card* aim = b.model->handCardList.Front().Get();
    for (auto _ : state) {
        b.model->CheckCanRemoveCard(aim, false);
        benchmark::DoNotOptimize(CardAnimCtrl::GetInstance()->CanRemoveCardList.Count());
    }
}
BENCHMARK(CheckCanRemoveCardOverDensestBoard);

}  // namespace
