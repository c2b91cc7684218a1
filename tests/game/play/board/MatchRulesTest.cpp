/*
 * Checks which board cards may be played on a given waste card, how card values are rewritten to
 * serve locks and targets, and how cards overlap and cover one another. Most tests place cards
 * through BoardScene, set state such as tokenFactor, faceUp or isHide by hand, call one Model
 * method and read the outcome. The hint tests read it from CanRemoveCardList on the CardAnimCtrl
 * singleton, which CheckCanRemoveCard refills on every call, so one reference serves a whole test.
 * Several tests seed or script eng::Random before values are rewritten, so that a run can be
 * repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardScene.h"
#include "engine/math/Random.h"
#include "game/farm/FFTip.h"
#include "game/play/board/MatchRule.h"
#include "game/play/rules/CordLock.h"
#include "game/play/rules/Lock.h"
#include "game/play/rules/Mirror.h"
#include "game/play/rules/Rope.h"

using namespace game;
using boardtest::BoardScene;

namespace {

// Keeps the order of the list, so the comparisons below check the order of the hints as well as
// their content.
std::vector<int> Ids(const CardList& list) {
    std::vector<int> ids;
    for (const auto& c : list) ids.push_back(c->ID);
    return ids;
}

// The waste top the hints are asked about.
Card* Waste(BoardScene& scene, int suit, int rank, int type = CardType::FixedCard) {
    Card* c = scene.Board(suit, rank, type);
    // Marks the card as lying on the waste and no longer free on the board. A Queen put down here
    // for one check is therefore not listed when a King is asked about later in the same test.
    c->tokenFactor = TokenFactor::OpenCard;
    scene.model->removeCard.Add(c);
    return c;
}

// Ties two cards with a rope. Each card first gets an anchor whose cordLock points back to it,
// because SetCards joins the two cards through those anchors.
void Tie(BoardScene& scene, Card* a, Card* b) {
    auto rope = eng::GameObject::Create("rope")->AddComponent<Rope>();
    for (Card* c : {a, b}) {
        c->cordLock = eng::GameObject::Create("anchor", c->GetGameObject())->AddComponent<CordLock>();
        c->cordLock->card = c;
    }
    rope->SetCards(a->cordLock, b->cordLock);
    (void)scene;
}

}  // namespace

TEST(MatchRule, RanksConnectByOneOrKingAndAce) {
    BoardScene scene;
    struct Case {
        // The p fields build the first argument of Matches and the a fields the second; the case
        // comments read as the first card placed on the second.
        int pSuit, pRank, pType, aSuit, aRank, aType;
        bool match;
    };
    const int F = CardType::FixedCard, D = CardType::DoublePointCard, C = CardType::ColorCard, M = CardType::MirrorCard;
    // A double rank packs two ranks as first times 100 plus second: 1112 is Jack and Queen, 506 is
    // 5 and 6, 1301 is King and Ace. One neighbouring pair is enough, so 506 fits 708 through 6
    // and 7, while 506 and 809 are at least two apart. A mirror's own rank picks the rule it
    // follows: 0 goes by suit, 1213 counts as a double rank and 7 as a plain 7.
    const Case cases[] = {
        {1, 13, F, 2, 12, F, true},     // King on a Queen
        {1, 11, F, 2, 12, F, true},     // Jack on a Queen
        {1, 10, F, 2, 12, F, false},
        {1, 12, F, 2, 12, F, false},
        {1, 1, F, 2, 13, F, true},      // Ace on a King
        {1, 2, F, 2, 13, F, false},
        {1, 1112, D, 2, 12, F, true},   // either rank of a double-rank card
        {1, 1213, D, 2, 12, F, true},
        {1, 910, D, 2, 12, F, false},
        {1, 12, F, 3, 1301, D, true},   // King-Ace takes Queen, King, Ace and Two
        {1, 13, F, 3, 1301, D, true},
        {1, 1, F, 3, 1301, D, true},
        {1, 2, F, 3, 1301, D, true},
        {1, 3, F, 3, 1301, D, false},
        {1, 506, D, 3, 708, D, true},   // 6 and 7
        {1, 506, D, 3, 809, D, false},
        {2, 9, F, 2, 100, C, true},     // colour cards by suit, whatever the rank
        {4, 9, F, 2, 100, C, false},
        {2, 100, C, 2, 4, F, true},
        {3, 5, F, 3, 0, M, true},       // a mirror reflecting a colour card
        {1, 5, F, 3, 0, M, false},
        {1, 4, F, 3, 1213, M, false},   // a mirror reflecting a double-rank card
        {1, 11, F, 3, 1213, M, true},
        {1, 8, F, 3, 7, M, true},
        {1, 100, F, 3, 100, F, false},  // wild ranks get no exception
    };
    for (const Case& c : cases) {
        // Cards of earlier cases stay in the scene, which does no harm because Matches is handed
        // just the two cards it compares.
        Card* p = scene.Board(c.pSuit, c.pRank, c.pType);
        Card* a = scene.Board(c.aSuit, c.aRank, c.aType);
        EXPECT_EQ(MatchRule::Matches(*p, *a), c.match)
            << c.pRank << " (type " << c.pType << ") on " << c.aRank << " (type " << c.aType << ")";
    }
}

TEST(CheckCanRemoveCard, ListsTheFreeMatchingCards) {
    BoardScene scene;
    Card* king = scene.Board(1, 13);
    Card* jack = scene.Board(2, 11);
    Card* ten = scene.Board(3, 10);
    Card* dp = scene.Board(4, 1112, CardType::DoublePointCard);
    // Apart from the wild card, the cards from here to randomAddN have a King's or Jack's rank
    // that would fit the Queen, and each has one property that rules it out: covered, face down,
    // dimmed, on another list, or a random card dealt as AddN.
    Card* covered = scene.Board(1, 13);
    covered->tokenFactor = TokenFactor::Covered;
    Card* down = scene.Board(1, 11);
    down->faceUp = 0;
    Card* hidden = scene.Board(1, 13);
    hidden->isHide = true;
    Card* elsewhere = scene.Board(1, 13);
    elsewhere->listID = 1;
    Card* wild = scene.Board(1, 100, CardType::WildCard);
    Card* randomAddN = scene.Board(1, 13, CardType::RandomCard);
    randomAddN->RandomCardType = RandomCardType::AddNCard;
    Card* queen = Waste(scene, 3, 12);
    (void)ten;
    (void)wild;

    auto& found = CardAnimCtrl::GetInstance()->CanRemoveCardList;
    scene.model->CheckCanRemoveCard(queen, true);
    // The hints come in board order. The double-rank card 1112 qualifies through its Jack, since
    // its Queen equals the waste rank and does not connect.
    EXPECT_EQ(Ids(found), (std::vector<int>{king->ID, jack->ID, dp->ID}));
    (void)covered, (void)down, (void)hidden, (void)elsewhere, (void)randomAddN;

    // A King on the waste: Queens and Aces (and the double-rank card's Queen).
    Card* ace = scene.Board(2, 1);
    Card* queen2 = scene.Board(2, 12);
    // The new result replaces the old one: king and jack drop out, and the double-rank card stays,
    // this time through its Queen.
    scene.model->CheckCanRemoveCard(Waste(scene, 4, 13), true);
    EXPECT_EQ(Ids(found), (std::vector<int>{dp->ID, ace->ID, queen2->ID}));
}

TEST(CheckCanRemoveCard, AddNAndWildWasteTops) {
    BoardScene scene;
    Card* five = scene.Board(1, 5);
    Card* seven = scene.Board(2, 7);
    auto& found = CardAnimCtrl::GetInstance()->CanRemoveCardList;

    Card* six = Waste(scene, 3, 6);
    // This card is not added to removeCard, so the six is still the last card there. Its own rank
    // 3 would fit neither the 5 nor the 7, so finding both shows that the six was used.
    Card* addN = scene.Board(1, 3, CardType::AddNCard);
    addN->tokenFactor = TokenFactor::OpenCard;
    scene.model->CheckCanRemoveCard(addN, true);
    EXPECT_EQ(Ids(found), (std::vector<int>{five->ID, seven->ID})) << "tested through the waste card below it";
    (void)six;

    Card* wildTop = Waste(scene, 1, 100, CardType::WildCard);
    scene.model->CheckCanRemoveCard(wildTop, true);
    EXPECT_TRUE(found.Empty()) << "a wild waste top lists no board card";

    // A random card dealt as wild keeps the rule: only colour cards of its suit match rank 100.
    Card* colour = scene.Board(2, 100, CardType::ColorCard);
    Card* randomWild = Waste(scene, 2, 100, CardType::RandomCard);
    randomWild->RandomCardType = RandomCardType::WildCard;
    scene.model->CheckCanRemoveCard(randomWild, true);
    EXPECT_EQ(Ids(found), (std::vector<int>{colour->ID}));

    // The list still holds the colour card from the call before, so finding it empty shows that a
    // null card clears old hints and does not just return early.
    scene.model->CheckCanRemoveCard(nullptr, true);
    EXPECT_TRUE(found.Empty());
}

TEST(CheckCanRemoveCard, ColourAndMirrorWasteTops) {
    BoardScene scene;
    Card* spade7 = scene.Board(2, 7);
    Card* spadeK = scene.Board(2, 13);
    scene.Board(4, 8);
    Card* heart3 = scene.Board(3, 3);
    Card* heart9 = scene.Board(3, 9);
    auto& found = CardAnimCtrl::GetInstance()->CanRemoveCardList;

    // The 7 and the King are both listed, as rank plays no part here. The suit 4 card is not,
    // although spades and clubs are both black: a colour card goes by exact suit.
    scene.model->CheckCanRemoveCard(Waste(scene, 2, 100, CardType::ColorCard), true);
    EXPECT_EQ(Ids(found), (std::vector<int>{spade7->ID, spadeK->ID}));

    // This mirror card has rank 0 and no Mirror object attached, so it acts like a colour card of
    // suit 3 and lists the 3 and the 9 of that suit.
    scene.model->CheckCanRemoveCard(Waste(scene, 3, 0, CardType::MirrorCard), true);
    EXPECT_EQ(Ids(found), (std::vector<int>{heart3->ID, heart9->ID}));
}

TEST(CheckCanRemoveCard, TiedCardsWaitForTheirPartner) {
    BoardScene scene;
    auto& found = CardAnimCtrl::GetInstance()->CanRemoveCardList;
    Card* a = scene.Board(1, 5);
    Card* b = scene.Board(2, 9);
    Tie(scene, a, b);
    Card* six = Waste(scene, 3, 6);

    // The partner is a 9 and does not fit the six, yet the 5 is listed. A tied card needs its
    // partner to be playable, not to match.
    scene.model->CheckCanRemoveCard(six, true);
    EXPECT_EQ(Ids(found), (std::vector<int>{a->ID}));
    b->tokenFactor = TokenFactor::Covered;
    scene.model->CheckCanRemoveCard(six, true);
    EXPECT_TRUE(found.Empty()) << "the partner is covered";
    b->tokenFactor = TokenFactor::Free;
    b->isHide = true;
    scene.model->CheckCanRemoveCard(six, true);
    EXPECT_TRUE(found.Empty()) << "the partner is dimmed";
    b->isHide = false;

    // A partner that still holds its mirror holds back an unshielded card, not an ice card.
    b->type = CardType::MirrorCard;
    b->mirror = eng::GameObject::Create("mirror", b->GetGameObject())->AddComponent<Mirror>();
    scene.model->CheckCanRemoveCard(six, true);
    EXPECT_TRUE(found.Empty());
    a->type = CardType::IceCard;
    a->iceCount = 2;
    scene.model->CheckCanRemoveCard(six, true);
    EXPECT_EQ(Ids(found), (std::vector<int>{a->ID}));

    // A mirror card that still holds its mirror is never listed itself.
    Card* mirror = scene.Board(1, 7, CardType::MirrorCard);
    // Rank 7 would fit the six and the card is free, so the mirror it still holds is what keeps it
    // off the list.
    mirror->mirror = eng::GameObject::Create("mirror", mirror->GetGameObject())->AddComponent<Mirror>();
    scene.model->CheckCanRemoveCard(six, true);
    EXPECT_FALSE(found.Contains(mirror));
}

TEST(CheckCanRemoveCard, BallCardsFollowUnlessLeftOut) {
    BoardScene scene;
    auto& found = CardAnimCtrl::GetInstance()->CanRemoveCardList;
    Card* board = scene.Board(1, 4);
    Card* ball = scene.model->GenerateBallCard(0, 6, 2, false);
    scene.model->GenerateBallCard(1, 9, 2, false);
    Card* five = Waste(scene, 3, 5);
    scene.model->CheckCanRemoveCard(five, false);
    // Board cards come first and ball cards after them. The ball with the 6 connects to the five,
    // and the one with the 9 does not.
    EXPECT_EQ(Ids(found), (std::vector<int>{board->ID, ball->ID}));
    scene.model->CheckCanRemoveCard(five, true);
    EXPECT_EQ(Ids(found), (std::vector<int>{board->ID}));
}

TEST(CheckCardMatching, KeepsFittingCardsAndReValuesForTheRest) {
    struct Case {
        LockType type;
        std::vector<int> points;
        std::vector<std::pair<int, int>> cards;  // suit, rank
        std::vector<int> keptIndices;             // cards that fit and keep their value
    };
    // In the first case two locks want suit 1 and card 0 alone has it, so card 0 is kept and
    // another card must change. In the third, colour 1 takes suits 1 and 3 and colour 2 takes
    // suits 2 and 4, so cards 0 and 1 already serve both locks. In the last, nothing fits and all
    // three cards must change.
    const Case cases[] = {
        {LockType::Suit, {1, 1}, {{1, 4}, {2, 4}, {3, 5}, {4, 6}}, {0}},
        {LockType::Rank, {9, 2}, {{2, 9}, {3, 3}, {1, 4}}, {0}},
        {LockType::Color, {1, 2}, {{3, 4}, {4, 5}, {1, 6}}, {0, 1}},
        {LockType::Suit, {2, 3, 4}, {{1, 1}, {1, 2}, {1, 3}}, {}},
    };
    for (const Case& c : cases) {
        BoardScene scene;
        scene.model->ResetCardValues();
        // Fixes the random draws, so that a failing case fails the same way on every run.
        eng::Random::InitState(3);
        CardList list;
        for (auto [suit, rank] : c.cards) list.Add(scene.Board(suit, rank));
        auto go = eng::GameObject::Create("lock");
        auto lock = go->AddComponent<Lock>();
        lock->lockType = c.type;
        for (int p : c.points) {
            auto sl = eng::GameObject::Create("small", go)->AddComponent<SmallLock>();
            sl->point = p;
            sl->lockType = c.type;
            lock->smallLocks.Add(sl);
        }
        // Taken as plain numbers because CheckCardMatching rewrites suit and rank on the cards
        // themselves, leaving no old value to compare with.
        std::vector<std::pair<int, int>> before;
        for (const auto& card : list) before.push_back({card->suit, card->rank});
        scene.model->CheckCardMatching(list, *lock);

        SCOPED_TRACE(static_cast<int>(c.type));
        for (int k : c.keptIndices) EXPECT_EQ(before[static_cast<size_t>(k)], std::make_pair(list[k]->suit, list[k]->rank));
        // Every small lock now has its own card on the list.
        std::vector<bool> taken(static_cast<size_t>(list.Count()), false);
        // A card that has served one lock is marked taken and cannot serve another. Points {1, 1}
        // therefore need two different cards of suit 1.
        for (int p : c.points) {
            bool found = false;
            for (int i = 0; i < list.Count() && !found; ++i) {
                const Card& card = *list[i];
                // Colour locks accept two suits: point 1 takes 1 or 3, and point 2 takes 2 or 4.
                const bool fits = c.type == LockType::Suit   ? card.suit == p
                                  : c.type == LockType::Rank ? card.rank == p
                                                             : card.suit == p || card.suit == p + 2;
                // A fitting value is not enough. The card must also be flagged isOpened, the mark
                // that CheckCardMatching leaves on cards it has matched to a lock.
                if (fits && !taken[static_cast<size_t>(i)] && card.isOpened) found = taken[static_cast<size_t>(i)] = true;
            }
            EXPECT_TRUE(found) << "point " << p;
        }
    }
}

TEST(CheckCardMatching, NeverReValuesSpecialOrDoubleRankCards) {
    BoardScene scene;
    scene.model->ResetCardValues();
    CardList list;
    list.Add(scene.Board(1, 3, CardType::AddNCard));
    list.Add(scene.Board(1, 405, CardType::DoublePointCard));
    list.Add(scene.Board(1, 100, CardType::WildCard));
    list.Add(scene.Board(1, 6));
    auto go = eng::GameObject::Create("lock");
    auto lock = go->AddComponent<Lock>();
    for (int p : {4, 4}) {
        auto sl = eng::GameObject::Create("small", go)->AddComponent<SmallLock>();
        // No lockType is set here, so the default applies. The last check shows that it works by
        // suit: point 4 ends up as the card's suit.
        sl->point = p;
        lock->smallLocks.Add(sl);
    }
    // Two locks share one card that may change, so this call must also cope with a lock it cannot
    // serve and return normally.
    scene.model->CheckCardMatching(list, *lock);
    EXPECT_EQ(list[0]->suit, 1);
    EXPECT_EQ(list[1]->suit, 1);
    EXPECT_EQ(list[2]->suit, 1);
    EXPECT_EQ(list[3]->suit, 4) << "the one eligible card serves the first lock; the second stays unserved";
}

TEST(CheckCardMatchingInFFLevel, TheBoardHoldsTwoCardsPerTarget) {
    struct Case {
        std::vector<std::pair<int, int>> targets;  // suit, rank
    };
    // Suit 0 stands for any suit, 5 and 6 for the odd and even suits, and rank 0 for any rank. The
    // cases cover an exact card, each kind of open target, and several targets at once.
    const Case cases[] = {
        {{{2, 7}}},
        {{{3, 0}}},
        {{{0, 9}, {0, 10}}},
        {{{5, 0}, {6, 0}, {5, 0}}},
        {{{5, 4}}},
    };
    for (const Case& c : cases) {
        for (uint64_t seed : {1, 2, 3}) {
            BoardScene scene;
            // Seeded before the deal and not just before the matching, so that the dealt board
            // repeats for a given seed too.
            eng::Random::InitState(seed);
            scene.Deal(scene.Fixture("dense.json"));
            eng::List<eng::Ref<FFTip>> tips;
            for (auto [suit, rank] : c.targets) {
                auto tip = eng::GameObject::Create("tip")->AddComponent<FFTip>();
                tip->suit = suit;
                tip->rank = rank;
                tips.Add(tip);
            }
            scene.model->CheckCardMatchingInFFLevel(scene.model->tableCard, tips);
            SCOPED_TRACE("seed " + std::to_string(seed) + " first target " + std::to_string(c.targets[0].first) + "/" +
                         std::to_string(c.targets[0].second));
            int opened = 0;
            for (const auto& card : scene.model->tableCard) opened += card->isOpened ? 1 : 0;
            // An exact count: one target opens two cards and three targets open six, with no card
            // shared between targets.
            EXPECT_EQ(opened, 2 * static_cast<int>(c.targets.size()));
            for (auto [suit, rank] : c.targets) {
                if (rank == 0) continue;  // any-rank targets become a run of ranks
                int fit = 0;
                for (const auto& card : scene.model->tableCard) {
                    // Suits above 4 are compared by parity, so 5 accepts suits 1 and 3, and 6
                    // accepts 2 and 4.
                    const bool suitOk = suit == 0 || (suit > 4 ? card->suit % 2 == suit % 2 : card->suit == suit);
                    if (card->isOpened && card->rank == rank && suitOk) ++fit;
                }
                // With a single target only two cards are opened in all, so both of them have to
                // fit it.
                EXPECT_GE(fit, 2);
            }
        }
    }
}

TEST(CheckCardMatchingInFFLevel, AnyRankTargetsBecomeConnectedRanks) {
    BoardScene scene;
    scene.Deal(scene.Fixture("dense.json"));
    eng::List<eng::Ref<FFTip>> tips;
    for (int i = 0; i < 2; ++i) {
        auto tip = eng::GameObject::Create("tip")->AddComponent<FFTip>();
        tip->suit = 6;
        tip->rank = 0;  // any rank
        tips.Add(tip);
    }
    // r starts at 4, is drawn again at the third entry as 9; each entry takes the next rank.
    eng::Random::ScriptInts({4, 9});
    // Two targets make four entries. From 4 the first two become 5 and 6, and from 9 the last two
    // become 10 and 11. The numbers are scripted after Deal, so that dealing cannot use them up.
    scene.model->CheckCardMatchingInFFLevel(scene.model->tableCard, tips);
    std::vector<int> ranks;
    for (const auto& card : scene.model->tableCard)
        if (card->isOpened) {
            ranks.push_back(card->rank);
            EXPECT_EQ(card->suit % 2, 0) << "any black suit becomes spades or clubs";
        }
    // The opened cards were gathered in table order, which need not be the order in which the
    // ranks were handed out.
    std::sort(ranks.begin(), ranks.end());
    EXPECT_EQ(ranks, (std::vector<int>{5, 6, 10, 11}));
}

TEST(TipFinders, FirstPlayableCardOfEachKind) {
    BoardScene scene;
    Model& m = *scene.model;
    EXPECT_EQ(m.GetDoublePointCardOnTable(), nullptr);
    Card* coveredDp = scene.Board(1, 405, CardType::DoublePointCard);
    coveredDp->tokenFactor = TokenFactor::Covered;
    Card* turning = scene.Board(1, 506, CardType::DoublePointCard);
    turning->faceUp = 0;
    // While a card is filping, the face that counts is the opposite of faceUp: 0 is treated as
    // showing and, two lines on, 1 as hidden. The covered card before it is passed over
    // throughout.
    turning->cardState = CardState::filping;
    EXPECT_EQ(m.GetDoublePointCardOnTable(), turning) << "a card turning face up shows its face";
    turning->faceUp = 1;
    EXPECT_EQ(m.GetDoublePointCardOnTable(), nullptr) << "a face-up card turning over hides it";

    Card* mirror = scene.Board(0, 0, CardType::MirrorCard);
    EXPECT_EQ(m.GetReflectionCardOnTable(), mirror);
    mirror->listID = 2;
    EXPECT_EQ(m.GetReflectionCardOnTable(), nullptr) << "not the list in play";

    Card* a = scene.Board(1, 5);
    Card* b = scene.Board(2, 5);
    Tie(scene, a, b);
    b->isHide = true;
    // Card a is itself free and visible, but its dimmed partner is enough to rule it out. Once the
    // partner is shown again both ends qualify, and the first on the table is returned.
    EXPECT_EQ(m.GetRopeCardOnTable(), nullptr);
    b->isHide = false;
    EXPECT_EQ(m.GetRopeCardOnTable(), a);
}

TEST(IsListCardAllRemove, ListsUpToTheGivenOneHoldOnlyWildCards) {
    BoardScene scene;
    scene.Deal(scene.Fixture("lists4.json"));
    Model& m = *scene.model;
    // Just sets the state that IsListCardAllRemove reads; no move is played, so nothing else on
    // the board reacts.
    auto play = [&](int id) { m.GetCardById(id)->tokenFactor = TokenFactor::Waste; };
    EXPECT_FALSE(m.IsListCardAllRemove(0));
    play(0);
    // Card 1 stays on the board. Turning it wild is enough, because leftover wild cards do not
    // keep a list from counting as cleared.
    m.GetCardById(1)->type = CardType::WildCard;
    EXPECT_TRUE(m.IsListCardAllRemove(0));
    EXPECT_FALSE(m.IsListCardAllRemove(1));
    play(10);
    // A card returned to the stock counts as gone from its list, whereas the same card inside a
    // ball, tried next, does not.
    m.GetCardById(11)->tokenFactor = TokenFactor::Stock;
    EXPECT_TRUE(m.IsListCardAllRemove(1));
    m.GetCardById(11)->tokenFactor = TokenFactor::Ball;
    EXPECT_FALSE(m.IsListCardAllRemove(1)) << "a card in a ball is still in play";
    for (int id : {11, 20, 21, 30, 31}) play(id);
    EXPECT_TRUE(m.IsListCardAllRemove(3));
    // An index past the last list is accepted and gives the answer for the whole board.
    EXPECT_TRUE(m.IsListCardAllRemove(4)) << "there are four board lists";
}

TEST(GetPaintAimCard, RecordsTheFreeCardsOfTheOtherColour) {
    BoardScene scene;
    Card* spade = scene.Board(2, 5);
    scene.Board(1, 6);
    Card* club = scene.Board(4, 7);
    Card* covered = scene.Board(4, 8);
    covered->tokenFactor = TokenFactor::Covered;
    // Suit 3 is red, so the free black cards are recorded. The suit 1 card shares its colour and
    // the second club is covered, which leaves both out.
    scene.model->GetPaintAimCard(3);
    EXPECT_EQ(Ids(CardAnimCtrl::GetInstance()->paintingCard), (std::vector<int>{spade->ID, club->ID}));
    // Popping empties a stack, so this works on a copy and leaves the one in the streak as it was.
    auto stack = scene.streak->paintMarkCardStack;
    std::vector<int> popped;
    while (!stack.empty()) {
        popped.push_back(stack.top());
        stack.pop();
    }
    // Read from the bottom up, the stack holds each card's suit followed by its id: 2 and the
    // spade, then 4 and the club. The 2 on top equals the number of cards recorded.
    EXPECT_EQ(popped, (std::vector<int>{2, club->ID, 4, spade->ID, 2}));
}

TEST(GetTableCanRemoveCards, FreeVisibleCardsFromTheEnd) {
    BoardScene scene;
    Model& m = *scene.model;
    Card* a = scene.Board(1, 5);
    Card* hidden = scene.Board(1, 6);
    hidden->isHide = true;
    Card* mirror = scene.Board(0, 0, CardType::MirrorCard);
    Card* iceTied = scene.Board(1, 7, CardType::IceCard);
    Card* mirrorPartner = scene.Board(1, 8);
    mirrorPartner->type = CardType::MirrorCard;
    Tie(scene, iceTied, mirrorPartner);
    Card* normalTied = scene.Board(2, 9);
    Card* icePartner = scene.Board(2, 10, CardType::IceCard);
    Tie(scene, normalTied, icePartner);
    Card* last = scene.Board(3, 11);
    (void)mirror;
    m.GetTableCanRemoveCards();
    // The walk runs from the last card to the first. The 9 is held back by its ice partner, and
    // the dimmed card and both mirror cards are left out. The ice card tied to a mirror card is
    // still listed, as is the ice card tied to the 9.
    EXPECT_EQ(Ids(m.tableCardRemoveCardList), (std::vector<int>{last->ID, icePartner->ID, iceTied->ID, a->ID}));

    // Chain-lock and ladder boards take only board list 0.
    scene.levels->levelModel = LevelModel::RollLock;
    Card* other = m.GenerateCard(CardType::FixedCard, 1);
    // Free and visible, so its list number is the one thing that can keep it out. The same card is
    // listed as soon as levelModel goes back to Normal.
    other->tokenFactor = TokenFactor::Free;
    m.GetTableCanRemoveCards();
    EXPECT_FALSE(m.tableCardRemoveCardList.Contains(other));
    scene.levels->levelModel = LevelModel::Normal;
    m.GetTableCanRemoveCards();
    EXPECT_TRUE(m.tableCardRemoveCardList.Contains(other));
}

TEST(PositionPnpoly, OverlapOfRotatedCards) {
    BoardScene scene;
    Card* a = scene.Board(1, 1);
    Card* b = scene.Board(1, 2);
    auto place = [](Card* c, float x, float y, float rot) {
        c->GetTransform()->SetLocalPosition({x, y, 0});
        c->GetTransform()->SetLocalEulerAngles({0, 0, rot});
    };
    struct Case {
        float bx, by, brot;
        bool overlap;
        const char* what;
    };
    // The touching cases show a card 140 wide and 218 high. In the plus shape no corner lies
    // inside the other card, so a test of corners alone would miss it. At 45 degrees and 150 to
    // the right, the nearest corner reaches about (23, 28), well inside the half width of 70.
    const Case cases[] = {
        {0, 0, 90, true, "a plus shape: each centre inside the other"},
        {140, 0, 0, false, "side by side, touching along an edge"},
        {139, 0, 0, true, "one unit of overlap"},
        {0, 218, 0, false, "one above the other, touching"},
        {100, 150, 0, true, "corners overlapping"},
        {150, 0, 45, true, "a tilted neighbour reaching over"},
        {300, 0, 30, false, "far apart"},
    };
    for (const Case& c : cases) {
        place(a, 0, 0, 0);
        place(b, c.bx, c.by, c.brot);
        EXPECT_EQ(Model::PositionPnpoly(*a, *b), c.overlap) << c.what;
        // The answer must not depend on which card is asked about first, so every case runs both
        // ways.
        EXPECT_EQ(Model::PositionPnpoly(*b, *a), c.overlap) << c.what << " (swapped)";
    }
}

TEST(PositionPnpoly, Extremes) {
    EXPECT_EQ(Model::vertMinValue({3, -2, 5}), -2);
    EXPECT_EQ(Model::vertMaxValue({3, -2, 5}), 5);
    std::array<eng::Vector3, 5> points{{{1, 9, 0}, {-4, 2, 0}, {3, -7, 0}, {0, 0, 0}, {8, 1, 0}}};
    // Each axis is searched separately: the smallest x comes from the second point and the
    // smallest y from the third. The result is a corner of the bounding box and need not be one of
    // the points.
    EXPECT_EQ(Model::cornersMinValue(points).x, -4);
    EXPECT_EQ(Model::cornersMinValue(points).y, -7);
    EXPECT_EQ(Model::cornersMaxValue(points).x, 8);
    EXPECT_EQ(Model::cornersMaxValue(points).y, 9);
}

TEST(SetCoverPNPoly, AnInsertedCardCoversWhatLiesBelowAndIsCoveredByWhatLiesAbove) {
    BoardScene scene;
    Card* below = scene.Board(1, 1);
    Card* apart = scene.Board(1, 2);
    Card* inserted = scene.Board(0, 100, CardType::WildCard);
    Card* above = scene.Board(1, 3);
    below->GetTransform()->SetLocalPosition({0, 0, 0});
    apart->GetTransform()->SetLocalPosition({600, 0, 0});
    inserted->GetTransform()->SetLocalPosition({50, 40, 0});
    above->GetTransform()->SetLocalPosition({90, 80, 0});
    CardList list;
    // Later entries lie above earlier ones, so the inserted card has two cards under it in the
    // list and one over it. The offsets of 50 by 40 and 40 by 40 are well within a card's size,
    // while 600 is far outside it.
    for (Card* c : {below, apart, inserted, above}) list.Add(c);

    scene.model->SetCoverPNPoly(list, 3);
    // A cover is stored at both ends, as an up link on the lower card and a down link on the upper
    // one. Both must agree, so both are checked.
    EXPECT_TRUE(below->upCardList.Contains(inserted));
    EXPECT_TRUE(inserted->downCardList.Contains(below));
    EXPECT_EQ(below->tokenFactor, TokenFactor::Covered);
    EXPECT_EQ(below->cardState, CardState::filping) << "a covered card turns over";
    EXPECT_TRUE(apart->upCardList.Empty());
    EXPECT_EQ(apart->tokenFactor, TokenFactor::Free);
    EXPECT_TRUE(inserted->upCardList.Contains(above));
    EXPECT_TRUE(above->downCardList.Contains(inserted));
    EXPECT_EQ(inserted->tokenFactor, TokenFactor::Covered);

    // The turn takes time, and faceUp is checked after it has run its course, when cardState is
    // back to none.
    scene.world.RunFor(0.6);
    EXPECT_EQ(below->cardState, CardState::none);
    EXPECT_EQ(below->faceUp, 0);

    // A second pass adds no link twice.
    scene.model->SetCoverPNPoly(list, 3);
    // The top card overlaps this one as well, at 90 by 80 apart, but a count of one shows that the
    // pass links the inserted card with its neighbours and adds no link between cards that were
    // already there.
    EXPECT_EQ(below->upCardList.Count(), 1);
    EXPECT_EQ(inserted->upCardList.Count(), 1);
}
