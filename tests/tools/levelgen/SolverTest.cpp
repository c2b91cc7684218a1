// The solver on tiny boards whose answers are known. Fixed cards and a listed
// stock make a deal fully known; boards with dealt values compare win shares.
#include <gtest/gtest.h>

#include "tools/levelgen/Geometry.h"
#include "tools/levelgen/Solver.h"

using namespace levelgen;

namespace {

CardItem At(int id, int x, int y, int type, int rank = 0, int suit = 0) {
    CardItem c;
    c.id = id;
    c.x = x;
    c.y = y;
    c.type = type;
    c.rank = rank;
    c.suit = suit;
    return c;
}

CardItem Fixed(int id, int x, int y, int rank, int suit = 1) { return At(id, x, y, Type::Fixed, rank, suit); }

// One list; covers from the positions. The stock is listed, first drawn first.
Level Board(std::vector<CardItem> cards, std::vector<int> stockRanks, int mode = Mode::Normal) {
    Level lv;
    lv.gameModel = mode;
    CardList list;
    list.cards = std::move(cards);
    ComputeCovers(list.cards);
    lv.board.push_back(list);
    for (int r : stockRanks) {
        CardItem h;
        h.rank = r;
        h.suit = 2;
        h.type = Type::Fixed;
        lv.hand.push_back(h);
    }
    lv.handCardCount = static_cast<int>(lv.hand.size());
    return lv;
}

SolveResult Solve(const Level& lv, bool greedyOnly = false) {
    Solver solver(lv);
    SolverOptions opt;
    opt.nodeBudget = 100000;
    opt.greedyOnly = greedyOnly;
    opt.recordLine = true;
    return solver.Play(1, lv.handCardCount, opt);
}

}  // namespace

TEST(Solver, MatchRuleConnectsRanksAcrossKingAndAce) {
    struct Case {
        Face p, a;
        bool match;
    };
    const Case cases[] = {
        {Face::Of(12, 1), Face::Of(11, 2), true},
        {Face::Of(13, 1), Face::Of(1, 4), true},     // King and Ace
        {Face::Of(5, 1), Face::Of(5, 2), false},
        {Face::Of(5, 1), Face::Of(7, 1), false},
        {{13, 1, 3, Face::Ranks}, Face::Of(2, 1), true},  // double rank K-A takes a Two
        {{0, 0, 2, Face::Colour}, Face::Of(9, 2), true},  // colour by suit only
        {{0, 0, 2, Face::Colour}, Face::Of(8, 1), false},
        {{0, 0, 0, Face::Wild}, Face::Of(3, 3), true},
    };
    for (const Case& c : cases) EXPECT_EQ(FacesMatch(c.p, c.a), c.match);
}

TEST(Solver, WinsAChainAndLosesWithoutAMatch) {
    // The first stock card (4) is turned at the deal; 5 then 6 play on it.
    EXPECT_TRUE(Solve(Board({Fixed(0, 0, 300, 6), Fixed(1, 0, 190, 5)}, {4})).won);
    EXPECT_FALSE(Solve(Board({Fixed(0, 0, 300, 9)}, {4, 2})).won);
    // A covered card waits for the card on it.
    EXPECT_FALSE(Solve(Board({Fixed(0, 0, 300, 5), Fixed(1, 0, 190, 9)}, {4, 8})).won);
    EXPECT_TRUE(Solve(Board({Fixed(0, 0, 300, 9), Fixed(1, 0, 190, 5)}, {4, 8})).won);
}

TEST(Solver, SearchFindsTheWinGreedyMisses) {
    // Open 5: the 6 (over a 7) and the 4 (over a 3, over a 2) both free a card.
    // Greedy takes the 6 first and then has only a 7 to draw to; the win
    // clears the 4-3-2 side first and draws the 7 for the other.
    Level lv = Board({Fixed(0, -400, 300, 7), Fixed(1, -400, 190, 6), Fixed(2, 400, 300, 2), Fixed(3, 400, 190, 3),
                      Fixed(4, 400, 80, 4)},
                     {5, 7});
    EXPECT_FALSE(Solve(lv, true).won);
    SolveResult r = Solve(lv);
    ASSERT_TRUE(r.won);
    EXPECT_EQ(r.line.front(), 4);  // the 4 goes first
}

TEST(Solver, AFertileFieldWinNeedsTheChainInOrder) {
    // Open 4; free 5 (diamonds) and 6 (hearts) over nothing; they can only go 5 then 6.
    struct Case {
        std::vector<TaskItem> task;
        std::vector<int> stock;
        bool won;
    };
    const Case cases[] = {
        {{{5, 0}, {6, 0}}, {4}, true},
        {{{6, 0}, {5, 0}}, {4}, false},         // cleared only by breaking the chain
        {{{0, 1}, {0, 3}}, {4}, true},          // rank-free: a diamond, then a heart
        {{{5, 6}, {6, 0}}, {4}, false},         // the 5 is red, the target black
        {{{5, 5}, {6, 5}}, {4}, true},
        {{{4, 0}, {5, 0}, {6, 0}}, {4}, false}, // the turned stock card does not count
        {{{5, 0}, {6, 0}}, {4, 9}, true},
    };
    for (const Case& c : cases) {
        Level lv = Board({Fixed(0, -300, 300, 5, 1), Fixed(1, 300, 300, 6, 3)}, c.stock);
        lv.task = c.task;
        EXPECT_EQ(Solve(lv).won, c.won) << c.task.size() << " targets, first rank " << c.task[0].rank;
    }
    // A draw between the two plays breaks the chain: 5 on 4, draw 7, then 6 on the 7.
    Level drawn = Board({Fixed(0, -300, 300, 5, 1), Fixed(1, 300, 300, 6, 3)}, {4, 7});
    drawn.task = {{5, 0}, {6, 0}};
    EXPECT_TRUE(Solve(drawn).won);  // 5 then 6 at once still wins
    drawn.task = {{5, 0}, {6, 0}, {7, 0}};
    EXPECT_FALSE(Solve(drawn).won);  // the 7 comes from the stock, which breaks the chain
}

TEST(Solver, NumberedCardsStepWithEveryPlay) {
    // Red numbered 5 rises to 6 when the 7 is drawn; black 5 falls to 4 on a drawn 3.
    EXPECT_TRUE(Solve(Board({At(0, 0, 300, Type::Numerical, 5, 1)}, {8, 7})).won);
    EXPECT_TRUE(Solve(Board({At(0, 0, 300, Type::Numerical, 5, 2)}, {8, 3})).won);
    // The turn of the first stock card at the deal steps nothing.
    EXPECT_FALSE(Solve(Board({At(0, 0, 300, Type::Numerical, 5, 1)}, {7})).won);
}

TEST(Solver, MirrorReflectsUntilBroken) {
    // The mirror shows the open 5; broken now it stays a 5 and plays on the 6.
    SolveResult r = Solve(Board({At(0, -300, 300, Type::Mirror), Fixed(1, 300, 300, 6)}, {5}));
    ASSERT_TRUE(r.won);
    EXPECT_EQ(r.line.front(), 0);  // the break comes first
    // Played after the 6 it would show the 6 and never fit.
    EXPECT_FALSE(Solve(Board({At(0, -300, 300, Type::Mirror)}, {5})).won);
}

TEST(Solver, RopePartnersPlayTogether) {
    Level tied = Board({Fixed(0, -75, 300, 5), Fixed(1, 75, 300, 9)}, {4});
    tied.pairs.push_back({0, 1});
    EXPECT_TRUE(Solve(tied).won);
    Level loose = Board({Fixed(0, -75, 300, 5), Fixed(1, 75, 300, 9)}, {4});
    EXPECT_FALSE(Solve(loose).won);
    // A tied card waits while its partner is covered.
    Level held = Board({Fixed(0, -300, 300, 5), Fixed(1, 300, 300, 9), Fixed(2, 300, 190, 10)}, {4, 11});
    held.pairs.push_back({0, 1});
    SolveResult r = Solve(held);
    ASSERT_TRUE(r.won);
    EXPECT_NE(r.line.front(), 0);
}

TEST(Solver, LadderListIsPassedOnlyWhenCleared) {
    // List 0: a ladder 6 and a plain 4 on the open 5. Taking the ladder first
    // would pass the board on and strand the 4.
    Level lv;
    lv.gameModel = Mode::Ladder;
    CardList l0, l1;
    l0.cards = {Fixed(0, -75, 300, 6), Fixed(1, 75, 300, 4)};
    l0.cards[0].isLadder = true;
    l1.cards = {Fixed(2, 0, 300, 5)};
    lv.board = {l0, l1};
    for (int r : {5, 7}) {
        CardItem h;
        h.rank = r;
        h.suit = 1;
        lv.hand.push_back(h);
    }
    lv.handCardCount = 2;
    SolveResult r = Solve(lv);
    ASSERT_TRUE(r.won);
    EXPECT_EQ(r.line.front(), 1);
}

TEST(Solver, ChainLockMustOpenBeforeItsListRunsOut) {
    // List 0 holds one card, list 1 waits behind a suit lock.
    auto level = [](CardItem first) {
        Level lv;
        lv.gameModel = Mode::RollLock;
        CardList l0, l1;
        l0.cards = {first};
        l0.locks = {{1, LockKind::Suit}};
        l1.cards = {Fixed(1, 0, 300, 6)};
        lv.board = {l0, l1};
        CardItem h;
        h.rank = 4;
        h.suit = 3;
        lv.hand = {h, h};
        lv.hand[1].rank = 5;
        lv.handCardCount = 2;
        return lv;
    };
    // A 5 of suit 1 opens the lock on its way to the waste; the 6 behind follows.
    EXPECT_TRUE(Solve(level(Fixed(0, 0, 300, 5, 1))).won);
    // A wild card never opens a small lock: list 0 runs out with the lock closed.
    EXPECT_FALSE(Solve(level(At(0, 0, 300, Type::Wild))).won);
}

TEST(Solver, ObstaclesCostWinsOverManyDeals) {
    // Dealt values: compare win shares of one board with and without the obstacle.
    auto board = [](int type, int rank) {
        Level lv;
        CardList l;
        for (int i = 0; i < 6; ++i) l.cards.push_back(At(i, -375 + 150 * i, 300, Type::Normal));
        for (int i = 0; i < 5; ++i) l.cards.push_back(At(6 + i, -300 + 150 * i, 190, Type::Normal));
        l.cards[8].type = type;
        l.cards[8].rank = rank;
        ComputeCovers(l.cards);
        lv.board.push_back(l);
        return lv;
    };
    SolverOptions opt;
    opt.nodeBudget = 2000;
    auto share = [&](const Level& lv) {
        Solver s(lv);
        return s.Wins(99, 300, 10, opt);
    };
    int plain = share(board(Type::Normal, 0));
    EXPECT_LT(share(board(Type::Ice, 3)), plain);   // three hits before it plays
    EXPECT_LT(share(board(Type::Boom, 8)), plain);  // and a bomb may go off
    EXPECT_GT(share(board(Type::Wild, 0)), plain);  // a wild card helps
}

TEST(Solver, SameSeedSameDeal) {
    Level lv;
    CardList l;
    for (int i = 0; i < 10; ++i) l.cards.push_back(At(i, -675 + 150 * i, 300, Type::Normal));
    lv.board.push_back(l);
    Solver a(lv), b(lv);
    SolverOptions opt;
    EXPECT_EQ(a.Wins(5, 200, 12, opt), b.Wins(5, 200, 12, opt));
}
