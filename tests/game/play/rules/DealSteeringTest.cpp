// The steering value, steered draws, the first stock card and the match profile.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/math/Random.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/rules/CardCtrl.h"
#include "tests/game/play/board/BoardScene.h"

using namespace game;
using boardtest::BoardScene;

namespace {

// Opens the gates that steering looks at, so that a test can close just the one it is about: the
// game is running, steering is on, ten level marks are open and level 30 lies in the low band.
// Scripted draws are cleared before and after.
struct SteeringScene : BoardScene {
    SteeringScene() {
        eng::Random::ClearScripts();
        flow->gameState = GameState::Gaming;
        flow->isCheat = true;
        auto& marks = LevelDate::GetInstance()->levelStarMark;
        // The marks belong to a singleton and outlast the scene. Without the rebuild, a test that
        // sets one to -1 would close that level for the tests after it.
        marks.Clear();
        for (int i = 0; i < 10; ++i) marks.Add(0);
        levels->currentLevel = 30;
        model->ResetCardValues();
        panel->TestDataClear();
    }
    ~SteeringScene() { eng::Random::ClearScripts(); }

    // A stock card, appended after the others.
    Card* Stock(int suit, int rank, int type = CardType::NormalCard) {
        Card* c = Board(suit, rank, type);
        model->tableCard.Remove(eng::Ref<Card>(c));
        model->fieldCard1.Remove(eng::Ref<Card>(c));
        c->tokenFactor = TokenFactor::Stock;
        c->listID = -1;
        // Steering passes over a card that was shown before, so a stock card starts unopened.
        c->isOpened = false;
        model->handCardList.Add(c);
        return c;
    }
    Card* Waste(int suit, int rank) {
        Card* c = Board(suit, rank);
        model->tableCard.Remove(eng::Ref<Card>(c));
        model->fieldCard1.Remove(eng::Ref<Card>(c));
        c->tokenFactor = TokenFactor::OpenCard;
        model->removeCard.Add(c);
        return c;
    }
    // The pool holds the values still free. A re-valued card gives its old value back and takes
    // the new one out, and the tests check both sides here.
    bool InPool(int suit, int rank) const {
        return model->cardValues.Contains(Card::ValueOf(suit, rank));
    }
};

}  // namespace

TEST(CheatValue, FollowsBandBoardDrawsAndExtras) {
    struct Case {
        const char* name;
        int level, table, tableWild, stock, stockWild, p, A, C, W, Fail;
        float value;
    };
    // The cases sit at the edges. Level 60 still gives 0.70, while 61 gives 0.48. Eight table
    // cards against five in the stock are tight, 0.3 at one draw; one wild card on each side makes
    // them count as 7 and 6, which is loose, 0.1. The highest low-band value is 1.24, so there is
    // no cap at 1.
    const Case cases[] = {
        {"tight, third draw, +5, two give-ups", 30, 10, 0, 4, 0, 2, 0, 1, 0, 2, 0.70f},
        {"two table cards: halved, loose", 30, 2, 0, 4, 0, 2, 0, 1, 0, 2, 0.35f},
        {"level 61", 61, 10, 0, 4, 0, 2, 0, 1, 0, 2, 0.48f},
        {"level 60 is the low band", 60, 10, 0, 4, 0, 2, 0, 1, 0, 2, 0.70f},
        {"low band highest", 60, 10, 0, 4, 0, 3, 3, 2, 5, 9, 1.24f},
        {"high band highest", 61, 10, 0, 4, 0, 5, 1, 1, 5, 9, 0.76f},
        {"low loose no draw", 30, 10, 0, 9, 0, 0, 0, 0, 0, 0, 0.f},
        {"high tight no draw", 61, 10, 0, 4, 0, 0, 0, 0, 0, 0, 0.1f},
        {"low loose, many draws", 30, 10, 0, 9, 0, 7, 0, 0, 0, 0, 0.4f},
        {"high loose, many draws", 61, 10, 0, 9, 0, 7, 0, 0, 0, 0, 0.3f},
        {"high loose no draw", 61, 10, 0, 9, 0, 0, 0, 0, 0, 0, 0.f},
        {"T 8 / H 5 is tight", 30, 8, 0, 5, 0, 1, 0, 0, 0, 0, 0.3f},
        {"T 7 / H 6 is loose", 30, 8, 1, 5, 1, 1, 0, 0, 0, 0, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SteeringScene s;
        s.levels->currentLevel = c.level;
        for (int i = 0; i < c.table; ++i) s.Board(1, 5, i < c.tableWild ? CardType::WildCard : CardType::FixedCard);
        for (int i = 0; i < c.stock; ++i) s.Stock(2, 3, i < c.stockWild ? CardType::WildCard : CardType::NormalCard);
        s.panel->FlipStack.push(c.p);
        s.panel->A = c.A;
        s.panel->C = c.C;
        s.panel->W = c.W;
        s.panel->Fail = c.Fail;
        s.flow->CheatValueHandle();
        EXPECT_NEAR(s.flow->CheatValue, c.value, 1e-5f);
    }
}

TEST(CheatValue, NothingOutsideGaming) {
    SteeringScene s;
    s.flow->gameState = GameState::Pausing;
    // A value set beforehand shows that the handler neither recomputes nor resets it outside a
    // running game.
    s.flow->CheatValue = 0.9f;
    s.panel->FlipStack.push(3);
    s.flow->CheatValueHandle();
    EXPECT_FLOAT_EQ(s.flow->CheatValue, 0.9f);
}

TEST(Cheat, GatesLeaveTheCardAlone) {
    struct Case {
        const char* name;
        bool opened, level5Closed, cheatOff;
        int type;
        float value;
    };
    const Case cases[] = {
        {"shown before", true, false, false, CardType::NormalCard, 2.f},
        {"level 5 not open", false, true, false, CardType::NormalCard, 2.f},
        {"wild card", false, false, false, CardType::WildCard, 2.f},
        {"sweeper card", false, false, false, CardType::SweeperCard, 2.f},
        {"steering off", false, false, true, CardType::NormalCard, 2.f},
        {"value 0 steers nothing", false, false, false, CardType::NormalCard, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SteeringScene s;
        // The 7 offers the ranks 8 and 6, so a steered card would have a value to take and an
        // unchanged one means that the gate held.
        s.Board(1, 7);
        Card* drawn = s.Stock(2, 1, c.type);
        drawn->isOpened = c.opened;
        if (c.level5Closed) LevelDate::GetInstance()->levelStarMark[4] = -1;
        s.flow->isCheat = !c.cheatOff;
        s.flow->CheatValue = c.value;
        // A draw of 0 lies below the value 2, so in the first five cases only the gate can stop
        // the steering. In the last, draw and value are equal, which must not count as a hit.
        eng::Random::ScriptFloats({0.f});
        const int suit = drawn->suit, rank = drawn->rank;
        s.flow->Cheat();
        EXPECT_EQ(drawn->suit, suit);
        EXPECT_EQ(drawn->rank, rank);
    }
}

TEST(Cheat, SteeredCardMatchesByRankAndTakesAColourSuit) {
    SteeringScene s;
    s.Board(1, 7);
    s.Board(3, 0, CardType::ColorCard);
    Card* drawn = s.Stock(2, 1);
    // The drawn card holds this value, so it leaves the pool first; otherwise finding it there
    // afterwards would prove nothing.
    s.model->RemoveCardValue(Card::ValueOf(2, 1));
    s.flow->CheatValue = 1.5f;  // above 1: even a draw of 1 is steered
    eng::Random::ScriptFloats({1.f});
    eng::Random::ScriptInts({1, 0});  // second playable rank (6), the only colour suit
    s.flow->Cheat();
    EXPECT_EQ(drawn->rank, 6);
    EXPECT_EQ(drawn->suit, 3);
    EXPECT_TRUE(s.InPool(2, 1));
    EXPECT_FALSE(s.InPool(3, 6));
    EXPECT_EQ(s.panel->preRank, 1);
    EXPECT_EQ(s.panel->preSuit, 2);
}

TEST(PlayableRanks, WrapsNumberedAndDoubleRankCards) {
    SteeringScene s;
    s.Board(1, 13);                               // King: 1, 12
    Card* numbered = s.Board(2, 1, CardType::NumericalCard);  // falling: 1, 12
    (void)numbered;
    s.Board(3, 203, CardType::DoublePointCard);   // 4, 2 and next to 2: 3, 1
    s.Board(4, 0, CardType::ColorCard);
    Card* hidden = s.Board(1, 5);
    // Shown, this 5 would add a 6 to the ranks; the list below has none.
    hidden->isHide = true;
    s.flow->GetCanRemoveRankList();
    // Ranks are listed once each, in the order found. The King gives 1 and 12, the numbered card
    // steps to 13 and gives the same two again, and 203 adds 4, 2 and 3. The order matters,
    // because a draw picks by index.
    EXPECT_EQ(s.flow->tempList, (std::vector<int>{1, 12, 4, 2, 3}));
    EXPECT_EQ(s.flow->tempSuitList, (std::vector<int>{4}));
}

TEST(GameStartStrategy, MakesTheFirstStockCardPlayable) {
    {
        SCOPED_TRACE("a match stays");
        SteeringScene s;
        s.Board(1, 9);
        Card* first = s.Stock(2, 10);
        s.Stock(3, 8);
        s.flow->GameStartStrategy();
        EXPECT_EQ(first->rank, 10);
        EXPECT_EQ(first->suit, 2);
    }
    {
        SCOPED_TRACE("a later normal stock card is swapped in");
        SteeringScene s;
        s.Board(1, 9);
        Card* first = s.Stock(2, 4);
        // The 8 fits the 9 and lies nearer than the 10, so a search that ignored the type would
        // pick it.
        Card* fixed = s.Stock(1, 8, CardType::FixedCard);  // not a normal card: never swapped
        Card* later = s.Stock(3, 10);
        const auto pool = s.model->cardValues;
        s.flow->GameStartStrategy();
        EXPECT_EQ(first->rank, 10);
        EXPECT_EQ(first->suit, 3);
        // Suit and rank change places together, so no value is gained or lost and the pool keeps
        // its size.
        EXPECT_EQ(later->rank, 4);
        EXPECT_EQ(later->suit, 2);
        EXPECT_EQ(fixed->rank, 8);
        EXPECT_EQ(s.model->cardValues.Count(), pool.Count());
    }
    {
        SCOPED_TRACE("only a King: the first card becomes an Ace");
        SteeringScene s;
        s.Board(1, 13);
        Card* first = s.Stock(2, 4);
        // With no other stock card to swap in, a new value is made: 13 + 1 wraps to 1 and the suit
        // stays. The old value must be out of the pool for its return to show.
        s.model->RemoveCardValue(Card::ValueOf(2, 4));
        s.flow->GameStartStrategy();
        EXPECT_EQ(first->rank, 1);
        EXPECT_EQ(first->suit, 2);
        EXPECT_TRUE(s.InPool(2, 4));
        EXPECT_FALSE(s.InPool(2, 1));
    }
    {
        SCOPED_TRACE("a colour card passes on its suit");
        SteeringScene s;
        s.Board(4, 0, CardType::ColorCard);
        Card* first = s.Stock(2, 4);
        s.flow->GameStartStrategy();
        EXPECT_EQ(first->suit, 4);
        EXPECT_EQ(first->rank, 4);
    }
    {
        SCOPED_TRACE("no playable card changes nothing");
        SteeringScene s;
        Card* covered = s.Board(1, 3);
        covered->tokenFactor = TokenFactor::Covered;
        Card* first = s.Stock(2, 9);
        s.flow->GameStartStrategy();
        EXPECT_EQ(first->rank, 9);
        EXPECT_EQ(first->suit, 2);
    }
}

TEST(MatchProfile, EasyGamesFirstGameOfTheDayAndFixedLevels) {
    SteeringScene s;
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->IsTodayFirstGame(false);
    player->EasyGameCount(5);
    // Profiles for 5, 4, 3, 2 and 1 easy games left, in that order. Each call spends one, so the
    // fifth leaves 0 and the call after the loop gets no profile.
    const int expected[] = {2, 1, 0, 1, 0};
    for (int i = 0; i < 5; ++i) {
        s.flow->SetMatchProbability(false);
        ASSERT_NE(s.flow->matchProbability, nullptr);
        EXPECT_EQ(s.flow->matchProbability, &s.flow->matchProbabilitys[static_cast<size_t>(expected[i])]) << i;
        EXPECT_EQ(s.flow->maxCombo, s.flow->maxCombos[static_cast<size_t>(expected[i])]);
        EXPECT_EQ(player->EasyGameCount(), 4 - i);
    }
    s.flow->SetMatchProbability(false);
    EXPECT_EQ(s.flow->matchProbability, nullptr);

    // No easy games are left here, so the profile can only come from the first game of the day,
    // where a draw picks the index. The call uses the flag up.
    player->IsTodayFirstGame(true);
    eng::Random::ScriptInts({1});
    s.flow->SetMatchProbability(false);
    EXPECT_EQ(s.flow->matchProbability, &s.flow->matchProbabilitys[1]);
    EXPECT_EQ(s.flow->maxCombo, 7);
    EXPECT_FALSE(player->IsTodayFirstGame());

    // A damaged count past the table reads as 5.
    player->EasyGameCount(9);
    s.flow->SetMatchProbability(false);
    EXPECT_EQ(s.flow->matchProbability, &s.flow->matchProbabilitys[2]);
    EXPECT_EQ(player->EasyGameCount(), 4);

    // A fixed first-play file and a reward level get no profile and spend no easy game.
    player->IsTodayFirstGame(true);
    // The flag is cleared although no profile was given, so the next game does not count as the
    // first.
    s.flow->SetMatchProbability(true);
    EXPECT_EQ(s.flow->matchProbability, nullptr);
    EXPECT_FALSE(player->IsTodayFirstGame());
    // The flag is down and 4 easy games are left, so only the level can hold the profile back.
    s.levels->currentLevel = -1;
    s.flow->SetMatchProbability(false);
    EXPECT_EQ(s.flow->matchProbability, nullptr);
    EXPECT_EQ(player->EasyGameCount(), 4);
}

TEST(Add5Tips, OneStockCardTakesAPlayableRank) {
    SteeringScene s;
    s.Board(1, 7);
    Card* a = s.Stock(2, 1);
    Card* b = s.Stock(2, 2);
    eng::Random::ScriptInts({1, 0});  // the second stock card, rank 8
    s.flow->Add5CardTipsHandle();
    EXPECT_EQ(a->rank, 1);
    EXPECT_EQ(b->rank, 8);
    EXPECT_FALSE(s.InPool(b->suit, 8));
}

TEST(SameSuitList, FindsAOneColourChainLastCardFirst) {
    SteeringScene s;
    s.Board(1, 5);
    s.Board(2, 6);
    s.Board(3, 6);
    s.Board(3, 7);
    // Parity 1 takes the odd suits, which leaves out the 6 of suit 2. The chain 5-6-7 has the
    // suits 1, 3, 3 and is reported from the 7 back.
    auto found = s.flow->IsSameSuitList(3, 1);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, (std::vector<int>{3, 3, 1}));
    // No value means fewer cards than the length asked for, here 4 against 5. An empty list means
    // that there were enough cards but no chain, so the two have to be told apart.
    EXPECT_FALSE(s.flow->IsSameSuitList(5, 1).has_value());  // too few cards
    auto black = s.flow->IsSameSuitList(2, 0);               // one black card only
    ASSERT_TRUE(black.has_value());
    EXPECT_TRUE(black->empty());
    EXPECT_EQ(MyGameManager::GetSuit(1), "S");
    EXPECT_EQ(MyGameManager::GetSuit(4), "C");
    EXPECT_EQ(MyGameManager::GetSuit(0), "");
}

TEST(SameSuitList, NoChainThroughIce) {
    SteeringScene s;
    s.Board(1, 5);
    Card* ice = s.Board(3, 6, CardType::IceCard);
    ice->iceCount = 1;
    s.Board(3, 7);
    // A chain of three needs the iced 6 between the 5 and the 7, and an iced card cannot carry the
    // next one.
    auto through = s.flow->IsSameSuitList(3, 1);
    ASSERT_TRUE(through.has_value());
    EXPECT_TRUE(through->empty());
    EXPECT_EQ(ice->iceCount, 1);
    // The iced card may end a chain.
    auto ending = s.flow->IsSameSuitList(2, 1);
    ASSERT_TRUE(ending.has_value());
    EXPECT_EQ(ending->size(), 2u);
}
