// The chain search over the visible cards and the re-valuing it drives.
#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/math/Random.h"
#include "game/play/rules/CordLock.h"
#include "game/play/rules/Rope.h"
#include "tests/game/play/board/BoardScene.h"

using namespace game;
using boardtest::BoardScene;
using CardNode = MyGameManager::CardNode;

namespace {

// Resets what the search and the re-valuing read beside the cards: the value pool, a combo limit
// of 9 and an empty combo stack. Scripted draws outlast the scene, so they are cleared at both
// ends and a leftover cannot answer a draw in the next test.
struct ChainScene : BoardScene {
    ChainScene() {
        eng::Random::ClearScripts();
        model->ResetCardValues();
        flow->maxCombo = 9;
        streak->comboStack = {};
    }
    ~ChainScene() { eng::Random::ClearScripts(); }

    Card* Waste(int suit, int rank) {
        Card* c = Board(suit, rank);
        // The card has to leave tableCard before it joins the waste, or it would stand on both
        // lists.
        model->tableCard.Remove(eng::Ref<Card>(c));
        c->tokenFactor = TokenFactor::OpenCard;
        model->removeCard.Add(c);
        return c;
    }
    Card* Stock(int suit, int rank) {
        Card* c = Board(suit, rank, CardType::NormalCard);
        model->tableCard.Remove(eng::Ref<Card>(c));
        c->tokenFactor = TokenFactor::Stock;
        c->listID = -1;
        model->handCardList.Add(c);
        return c;
    }
    // A card just uncovered: on the board, not shown yet.
    Card* Fresh(int suit, int rank, int type = CardType::NormalCard) {
        Card* c = Board(suit, rank, type);
        c->isOpened = false;
        return c;
    }
    void Tie(Card* a, Card* b) {
        auto rope = eng::GameObject::Create("rope")->AddComponent<Rope>();
        for (Card* c : {a, b}) {
            c->cordLock = eng::GameObject::Create("anchor", c->GetGameObject())->AddComponent<CordLock>();
            c->cordLock->card = c;
        }
        rope->SetCards(a->cordLock, b->cordLock);
    }
    // Takes the probability table and the combo limit from the same index, so the two cannot drift
    // apart. A test that skips this call runs without a profile.
    void Profile(int index) {
        flow->matchProbability = &flow->matchProbabilitys[static_cast<size_t>(index)];
        flow->maxCombo = flow->maxCombos[static_cast<size_t>(index)];
    }
};

// Nodes link backwards from the last card, so inserting at the front gives play order. An ice step
// has no card and shows as nullptr; a null node gives an empty list.
std::vector<Card*> Cards(const CardNode* n) {
    std::vector<Card*> out;
    for (; n; n = n->previous) out.insert(out.begin(), n->card);
    return out;
}

}  // namespace

TEST(ChainSearch, LongestChainWinsAndATieKeepsTheEarlier) {
    ChainScene s;
    Card* five = s.Board(1, 5);
    Card* sixA = s.Board(1, 6);
    Card* sixB = s.Board(2, 6);
    Card* seven = s.Board(1, 7);
    Card* nine = s.Board(1, 9);
    std::vector<Card*> match{five}, unChange{sixA, sixB, seven, nine};
    // From the 5, both 6A-7-6B and 6B-7-6A have length 3, and the 9 is out of reach without an 8
    // or a 10. The tie goes to the chain whose first card is listed first.
    CardNode* best = s.flow->GetMatchList(match, unChange, nullptr);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(Cards(best), (std::vector<Card*>{sixA, seven, sixB}));
    EXPECT_EQ(match, (std::vector<Card*>{five}));
    EXPECT_EQ(unChange, (std::vector<Card*>{sixA, sixB, seven, nine}));

    // The second chain may start anywhere: 9 alone loses to 6-7-6.
    CardNode* second = s.flow->GetNextList(unChange);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->count, 3);
}

TEST(ChainSearch, DepthStopsAtMaxComboPlusFive) {
    ChainScene s;
    // With a limit of 0 the depth bound is 0 + 5. The eight cards alternate 6, 5, 6, 5, so a chain
    // could use them all and only the bound brings the count down to 5.
    s.flow->maxCombo = 0;
    std::vector<Card*> match{s.Board(1, 5)}, unChange;
    for (int i = 0; i < 8; ++i) unChange.push_back(s.Board(1 + i % 4, i % 2 ? 5 : 6));
    CardNode* best = s.flow->GetMatchList(match, unChange, nullptr);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->count, 5);
}

TEST(ChainSearch, IceStepSpendsTheEndCardAndAnchorsFurtherDown) {
    ChainScene s;
    Card* three = s.Waste(1, 3);
    Card* five = s.Waste(1, 5);
    Card* ice = s.Board(1, 6, CardType::IceCard);
    ice->iceCount = 1;
    Card* four = s.Board(2, 4);
    // The 5 on top fits the iced 6 and is spent on it, which leaves the 3 as the end, and the 4
    // fits that. Starting with the 4 ends at once, since a 6 does not fit a 4.
    std::vector<Card*> match{three, five}, unChange{ice, four};
    CardNode* best = s.flow->GetMatchList(match, unChange, nullptr);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(Cards(best), (std::vector<Card*>{nullptr, four}));
    EXPECT_EQ(ice->iceCount, 1);
    EXPECT_EQ(match, (std::vector<Card*>{three, five}));

    // A chain of one ice step anchors the next card on the waste card below the top.
    CardNode* chain = s.flow->NewCardNode(nullptr, nullptr);
    Card* added = s.Fresh(3, 11);
    std::unordered_set<Card*> pairs;
    eng::Random::ScriptInts({1});  // rank - 1
    // The ice step uses up the 5, so the new card is valued against the 3: 3 - 1 = 2. It also
    // joins the chain as a second node.
    ASSERT_TRUE(s.flow->AddCard2CardNode(chain, added, match, pairs));
    EXPECT_EQ(added->rank, 2);
    EXPECT_EQ(chain->count, 2);

    // Nothing to anchor on: no change, false.
    CardNode* empty = s.flow->NewCardNode(nullptr, nullptr);
    std::vector<Card*> none;
    Card* lone = s.Fresh(3, 11);
    EXPECT_FALSE(s.flow->AddCard2CardNode(empty, lone, none, pairs));
    EXPECT_EQ(lone->rank, 11);
}

TEST(ChainSearch, NumberedCardsCountWithTheirNextStep) {
    struct Case {
        int waste, plain, suit, shown;
    };
    // Suit 2 falls: 1 shows 13 after a step; suit 1 rises: 13 shows 1.
    const Case cases[] = {{11, 12, 2, 1}, {3, 2, 1, 13}};
    for (const Case& c : cases) {
        ChainScene s;
        // In the first case 12 goes on the 11, and that play moves the falling card from 1 to 13,
        // which fits the 12; with the shown 1 the chain would stop at one card. In the second, 2
        // goes on the 3 and 13 rises to 1.
        std::vector<Card*> match{s.Board(3, c.waste)};
        Card* numbered = s.Board(c.suit, c.shown, CardType::NumericalCard);
        std::vector<Card*> unChange{s.Board(4, c.plain), numbered};
        CardNode* best = s.flow->GetMatchList(match, unChange, nullptr);
        ASSERT_NE(best, nullptr);
        EXPECT_EQ(best->count, 2) << c.suit;
        EXPECT_EQ(numbered->rank, c.shown);
    }
    ChainScene s;
    Card* n = s.Board(2, 1, CardType::NumericalCard);
    MyGameManager::ActionChange(*n, true);
    EXPECT_EQ(n->rank, 13);
    MyGameManager::ActionChange(*n, false);
    EXPECT_EQ(n->rank, 1);
}

TEST(ChainSearch, WildCardsMatchAnythingInTheSearch) {
    ChainScene s;
    // The wild card's 100 is next to no real rank, so the match has to come from its type,
    // whichever side it is on.
    Card* wild = s.Board(0, 100, CardType::WildCard);
    Card* king = s.Board(1, 13);
    EXPECT_TRUE(MyGameManager::Match(*wild, *king));
    EXPECT_TRUE(MyGameManager::Match(*king, *wild));
    EXPECT_FALSE(MyGameManager::Match(*king, *s.Board(2, 10)));
}

TEST(ReValue, DoubleRankAndColourAnchors) {
    // A double-rank card stores two neighbouring ranks as lower * 100 + higher, so 405 is 4 and 5.
    // Draw 0 steps up from the anchor and 1 steps down. Up from a King wraps to 1 and gives 102;
    // down from an Ace wraps to 13, which can only be the higher half, so the result is 1213. A
    // draw of -1 means that no number is scripted.
    struct Case {
        const char* name;
        int cardType, cardRank, anchorType, anchorSuit, anchorRank, draw;
        int suit, rank;
    };
    const int D = CardType::DoublePointCard, N = CardType::NormalCard, C = CardType::ColorCard;
    const Case cases[] = {
        {"double on a King, +1", D, 405, N, 2, 13, 0, 1, 102},
        {"double on a King, -1", D, 405, N, 2, 13, 1, 1, 1213},
        {"double on an Ace, +1", D, 405, N, 2, 1, 0, 1, 203},
        {"double on an Ace, -1", D, 405, N, 2, 1, 1, 1, 1213},
        {"double on a Queen, +1", D, 405, N, 2, 12, 0, 1, 1213},
        {"plain on a King wraps", N, 5, N, 2, 13, 0, 1, 1},
        {"plain on a wild card stays a real rank", N, 5, CardType::WildCard, 0, 100, 1, 1, 12},
        {"colour anchor gives its suit", N, 5, C, 4, 100, -1, 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChainScene s;
        Card* card = s.Board(1, c.cardRank, c.cardType);
        Card* anchor = s.Board(c.anchorSuit, c.anchorRank, c.anchorType);
        const int pooled = s.model->cardValues.Count();
        if (c.draw >= 0) eng::Random::ScriptInts({c.draw});
        MyGameManager::ChangeCardToMatch(*card, *anchor);
        EXPECT_EQ(card->suit, c.suit);
        EXPECT_EQ(card->rank, c.rank);
        // Double-rank values never enter or leave the pool.
        if (c.cardType == D) {
            EXPECT_EQ(s.model->cardValues.Count(), pooled);
        }
    }
}

TEST(ChangeMatchCard, FatesByProfileDraws) {
    // The first draw selects the fate under the profile; in the re-valuing cases the last 0 steps
    // up from the anchor. On profile 0, a 0 takes the main chain (5 + 1 = 6), 4 the second chain
    // (9 + 1 = 10) and 8 a visible card, here the 2 (2 + 1 = 3). On profile 1 an 8 keeps the old
    // 12.
    struct Case {
        const char* name;
        int profile;
        std::vector<int> ints;
        int rank;
    };
    // Waste top 5; visible 9 and 2 (the second chain is 9, the earlier of two singles).
    const Case cases[] = {
        {"main chain", 0, {0, 0}, 6},
        {"second chain", 0, {4, 0}, 10},
        {"pair with a visible card", 0, {8, 0, 0}, 3},
        {"profile 0 never keeps", 0, {9, 0, 0}, 3},
        {"keep", 1, {8}, 12},
        {"profile 2 pairs below 6", 2, {5, 0, 0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChainScene s;
        s.Profile(c.profile);
        s.Waste(1, 5);
        s.Board(1, 9);
        s.Board(1, 2);
        Card* fresh = s.Fresh(3, 12);
        eng::Random::ScriptInts(c.ints);
        s.flow->ChangeMatchCard();
        EXPECT_EQ(fresh->rank, c.rank);
        EXPECT_EQ(fresh->suit, 3);
    }
    // The same draws give a 6 on profile 0, so an unchanged 12 shows that the missing profile
    // stopped the re-valuing.
    ChainScene s;
    s.Waste(1, 5);
    Card* fresh = s.Fresh(3, 12);
    eng::Random::ScriptInts({0, 0});
    s.flow->ChangeMatchCard();  // no profile: nothing
    EXPECT_EQ(fresh->rank, 12);
}

TEST(ChangeMatchCard, MainChainGrowsPastTheLimitByChance) {
    // The limit of profile 0 is 9, so a combo of 12 is 3 over: a draw of 0.29 stays on the main
    // chain and 0.31 does not. At 9 nothing is over and even a draw of 1 passes; at 15 even 0
    // fails.
    struct Case {
        int combo;
        float draw;
        int rank;  // 6 on the main chain, 10 on the second
    };
    // Excess 3 gives 0.3; from an excess of 6 never.
    const Case cases[] = {{12, 0.29f, 6}, {12, 0.31f, 10}, {9, 1.f, 6}, {14, 0.09f, 6}, {15, 0.f, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        ChainScene s;
        s.Profile(0);
        s.streak->comboStack = {};
        s.streak->comboStack.push(c.combo);
        s.Waste(1, 5);
        s.Board(1, 9);
        Card* fresh = s.Fresh(3, 12);
        // The first 0 asks for the main chain. When the chance fails, the card goes to the second
        // chain on the 9 instead, so a 10 marks a refusal.
        eng::Random::ScriptInts({0, 0});
        eng::Random::ScriptFloats({c.draw});
        s.flow->ChangeMatchCard();
        EXPECT_EQ(fresh->rank, c.rank);
    }
}

TEST(ChangeMatchCard, RopedCardBringsItsPartnerWhichKeepsItsValue) {
    ChainScene s;
    s.Profile(0);
    s.Waste(1, 5);
    Card* roped = s.Fresh(3, 12);
    // The partner is fresh too and would qualify for a value of its own; only the rope to the
    // roped card spares it.
    Card* partner = s.Fresh(4, 9);
    s.Tie(roped, partner);
    // Main chain for the roped card (+1); a further fate draw would re-value the partner.
    eng::Random::ScriptInts({0, 0, 0, 0});
    s.flow->ChangeMatchCard();
    EXPECT_EQ(roped->rank, 6);
    EXPECT_EQ(partner->rank, 9);
    EXPECT_EQ(partner->suit, 4);
}

TEST(BallCardValue, MainSecondPairAndWholeDeck) {
    // The first draw selects the fate: 0 main, 4 second, 8 pair. In the board cases the last draw
    // counts in blocks of 13, so a 2 on the stock card gives 2 * 13 + 5 = 31.
    struct Case {
        const char* name;
        bool board;
        std::vector<int> ints;
        int value;
    };
    // First stock card 5; board cards 9 and 2 with nothing on them.
    const Case cases[] = {
        {"main: on the stock card", true, {0, 0, 2}, 2 * 13 + 5},
        {"second: on the 9", true, {4, 0, 0}, 9},
        {"pair: on the 2", true, {8, 0, 0, 1}, 13 + 2},
        {"nothing to anchor: whole deck", false, {0, 1, 7}, 13 + 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChainScene s;
        if (c.board) {
            s.Stock(1, 5);
            s.Board(1, 9);
            s.Board(1, 2);
            Card* covered = s.Board(1, 11);
            covered->upCardList.Add(covered);  // a card lies on it: no anchor
        }
        // Without a board there is no anchor, so the two draws after the fate give the block and
        // the place in it: 1 * 13 + 7 = 20.
        eng::Random::ScriptInts(c.ints);
        EXPECT_EQ(s.flow->GetBallCardMatchValue(), c.value);
    }
}

TEST(ChainSearch, LeavesListsIceAndNumberedCardsAsFound) {
    struct Snapshot {
        int suit, rank, iceCount;
        bool operator==(const Snapshot&) const = default;
    };
    for (const char* fixture : {"dense.json", "lists4.json", "types.json", "rolllock.json"}) {
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(std::string(fixture) + " seed " + std::to_string(seed));
            ChainScene s;
            // Seeding comes before the deal, so a failing pair of fixture and seed can be repeated
            // with the same draws.
            eng::Random::InitState(seed);
            s.Deal(s.Fixture(fixture));
            s.Profile(0);
            std::vector<Card*> match, unChange;
            if (!s.model->handCardList.Empty()) match.push_back(s.model->handCardList[0].Get());
            for (const auto& c : s.model->tableCard)
                if (c && MyGameManager::IsSteeringCandidate(*c)) unChange.push_back(c.Get());
            // The search is exponential in the candidates and the all-types board
            // frees 22 of them: every second one keeps each kind and about as
            // many as the densest board frees.
            if (unChange.size() > 12) {
                std::vector<Card*> half;
                for (size_t i = 0; i < unChange.size(); i += 2) half.push_back(unChange[i]);
                unChange = half;
            }
            auto snap = [&] {
                std::vector<Snapshot> out;
                // Reads the whole field and not just the candidates, so a change left on another
                // card shows too.
                for (const auto& c : s.model->fieldCard) out.push_back({c->suit, c->rank, c->iceCount});
                return out;
            };
            const auto before = snap();
            const auto matchBefore = match, unChangeBefore = unChange;
            s.flow->GetMatchList(match, unChange, nullptr);
            EXPECT_EQ(match, matchBefore);
            EXPECT_EQ(unChange, unChangeBefore);
            s.flow->GetNextList(unChange);
            EXPECT_EQ(unChange, unChangeBefore);
            for (int parity : {0, 1}) s.flow->IsSameSuitList(3, parity);
            // Compared once after all the searches, so a numbered step or an ice layer that one of
            // them failed to put back shows here.
            EXPECT_EQ(snap(), before);
        }
    }
}
