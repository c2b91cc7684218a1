// The deal steering in play, through real taps on dealt levels.
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayWorld.h"
#include "engine/math/Random.h"
#include "game/core/Jsons.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/board/LevelFile.h"
#include "game/play/board/PushConfigTest.h"
#include "game/play/rules/CardCtrl.h"
#include "tests/game/play/board/BoardScene.h"

using namespace game;
using flowtest::C;
using flowtest::LevelJson;
using flowtest::PlayWorld;

namespace {

// Nine free 5s, one of them (9) lying on a normal card (8); nine random
// stock cards. The board keeps clear of the stock, where taps draw.
std::string SteerableLevel() {
    std::vector<C> cards;
    for (int i = 0; i < 8; ++i) cards.push_back({i, -800 + 200 * i, 250, CardType::FixedCard, 5, 1 + i % 4});
    cards.push_back({8, 850, 190, CardType::NormalCard, 0, 0, {9}});
    cards.push_back({9, 850, 250, CardType::FixedCard, 5, 1});
    return LevelJson(cards, {}, 9);
}

// From the third draw in a row on, with the board tight (8 or more table
// cards, 5 or fewer stock cards) and three give-ups and +5 packs, the
// steering value is above 1: every draw that may be steered is.
void SteerEveryDraw(PlayWorld& p) {
    p.flow->isCheat = true;
    PlayPanel::GetInstance()->Fail = 3;
    PlayPanel::GetInstance()->C = 3;
}

void Draw(PlayWorld& p) { p.TapAndSettle(p.model->handCardList[0].Get()); }

struct Drawn {
    int rank, suit;
    std::vector<int> playable;  // the playable ranks just before the draw
};

Drawn DrawOne(PlayWorld& p) {
    p.flow->GetCanRemoveRankList();
    std::vector<int> playable = p.flow->tempList;
    Card* card = p.model->handCardList[0].Get();
    Draw(p);
    return {card->rank, card->suit, playable};
}

bool Has(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

}  // namespace

TEST(SteeringPlay, DrawsAreSteeredOnceLevelFiveIsOpen) {
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "level 5 open" : "level 5 not open");
        PlayWorld p;
        if (!open) LevelDate::GetInstance()->levelStarMark[4] = -1;
        p.Deal(SteerableLevel(), open ? 5 : 4);
        SteerEveryDraw(p);
        for (int i = 0; i < 3; ++i) Draw(p);
        for (int i = 0; i < 3; ++i) {
            const Card* next = p.model->handCardList[0].Get();
            const int dealtRank = next->rank, dealtSuit = next->suit;
            const Drawn d = DrawOne(p);
            if (open) {
                EXPECT_TRUE(Has(d.playable, d.rank)) << d.rank;
            } else {
                EXPECT_EQ(d.rank, dealtRank);
                EXPECT_EQ(d.suit, dealtSuit);
            }
        }
    }
}

TEST(SteeringPlay, ADrawnCardUndoneAndDrawnAgainKeepsItsValue) {
    PlayWorld p;
    LevelDate::GetInstance()->levelStarMark[0] = 1;  // the undo button shows
    PlayerInfo::GetInstance()->revokeCount = 5;
    p.Deal(SteerableLevel());
    SteerEveryDraw(p);
    for (int i = 0; i < 3; ++i) Draw(p);
    const Drawn first = DrawOne(p);
    ASSERT_TRUE(Has(first.playable, first.rank));
    ASSERT_TRUE(p.world.RunUntil([] { return PlayPanel::GetInstance()->revokeBtnAlpha == 1.f; }, 2));
    ASSERT_TRUE(PlayPanel::GetInstance()->RevokeBtnClick());
    ASSERT_TRUE(p.world.RunUntil([&] { return p.Settled() && !p.cards->isRevoking; }, 5));
    p.world.RunFor(0.7);
    const Drawn again = DrawOne(p);
    EXPECT_EQ(again.rank, first.rank);
    EXPECT_EQ(again.suit, first.suit);
}

TEST(SteeringPlay, AFixedLevelKeepsUncoveredValuesButSteersDraws) {
    PlayWorld p;
    PlayerInfo::GetInstance()->EasyGameCount(5);  // a come-back player: easy games due
    PushConfigTest document;
    ASSERT_TRUE(LevelFile::Read(SteerableLevel(), "Level5", document));
    // Entered as the level-file reader enters a fixed first-play file.
    LevelManager::getinstance()->currentLevel = 5;
    p.flow->TurnGameState(GameState::Gaming);
    Jsons::GetInstance()->LoadReadLevel(5, document, false, true);
    PlayPanel::GetInstance()->OpenForLevel();
    ASSERT_TRUE(p.world.RunUntil([&] { return p.flow->gameState == GameState::Gaming && p.Settled(); }, 10));
    EXPECT_EQ(p.flow->matchProbability, nullptr);
    EXPECT_EQ(PlayerInfo::GetInstance()->EasyGameCount(), 5);
    SteerEveryDraw(p);

    Card* under = p.Card(8);
    const int rank = under->rank, suit = under->suit;
    p.TapAndSettle(p.Card(9));
    ASSERT_EQ(under->tokenFactor, TokenFactor::Free);
    EXPECT_EQ(under->rank, rank);
    EXPECT_EQ(under->suit, suit);

    for (int i = 0; i < 3; ++i) Draw(p);
    const Drawn d = DrawOne(p);
    EXPECT_TRUE(Has(d.playable, d.rank)) << d.rank;
}

TEST(SteeringPlay, TheFirstStockCardOfADealIsPlayable) {
    for (const char* fixture : {"dense.json", "lists4.json"}) {
        for (uint64_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(std::string(fixture) + " seed " + std::to_string(seed));
            PlayWorld p;
            eng::Random::InitState(seed);
            p.Deal(boardtest::ReadText(boardtest::FixturePath(fixture)));
            Card* open = p.Open();
            ASSERT_NE(open, nullptr);
            p.model->GetTableCanRemoveCards();
            const auto& playable = p.model->tableCardRemoveCardList;
            if (playable.Empty()) continue;
            const bool matches = std::any_of(playable.begin(), playable.end(), [&](const eng::Ref<Card>& t) {
                return t && CardCtrl::isThisCardCanRemoveAimCard(*open, *t);
            });
            EXPECT_TRUE(matches) << open->rank;
        }
    }
}
