/*
 * Checks a hand-written level for fixed card values, a full stock list, a winnable deal and the
 * facts its name calls for, and returns the breaches as text. The value and stock tests come first
 * and end the check when they fail, since the rules by name read the first stock card. After that,
 * errors pile up without stopping. The run search keeps its own cover counts and leaves the level
 * unchanged.
 */
#include "tools/levelgen/Handmade.h"

#include <algorithm>
#include <functional>
#include <set>

#include "tools/levelgen/Solver.h"

namespace levelgen {

namespace {

// The pointer leads into the level, so it holds only while the board's vectors are not changed. An
// id on no list gives nullptr, which callers test first.
const CardItem* ById(const Level& lv, int id) {
    for (auto& l : lv.board)
        for (auto& c : l.cards)
            if (c.id == id) return &c;
    return nullptr;
}

// Within ranks 1 to 13 a difference of 12 occurs just between 1 and 13, so the two ends join: 13
// and 1 connect, 7 and 7 do not.
bool Connect(int a, int b) {
    int d = std::abs(a - b);
    return d == 1 || d == 12;
}

// Longest run of board plays from the deal without a draw, and whether one
// run shows `suits` different suits; plain-value boards only.
bool RunFromStart(const Level& lv, int minPlays, int minSuits) {
    std::vector<const CardItem*> cards;
    for (auto& l : lv.board)
        for (auto& c : l.cards) cards.push_back(&c);
    if (lv.hand.empty()) return false;
    std::vector<int> coverCount(cards.size(), 0);
    // An unknown id gives -1, which equals no position, so a cover naming it is never lifted and
    // the card under it stays blocked.
    auto index = [&](int id) {
        for (size_t i = 0; i < cards.size(); ++i)
            if (cards[i]->id == id) return static_cast<int>(i);
        return -1;
    };
    for (size_t i = 0; i < cards.size(); ++i) coverCount[i] = static_cast<int>(cards[i]->covers.size());
    std::vector<bool> gone(cards.size(), false);
    // Depth-first search with undo: gone and coverCount are shared by all depths and put back
    // after each try, while suits is copied, so a branch cannot leak suits into its siblings. Both
    // minimums must hold on one path; with minPlays 1 and minSuits 4 the run still takes at least
    // four plays.
    std::function<bool(int, int, std::set<int>)> dfs = [&](int openRank, int plays, std::set<int> suits) -> bool {
        if (plays >= minPlays && static_cast<int>(suits.size()) >= minSuits) return true;
        for (size_t i = 0; i < cards.size(); ++i) {
            if (gone[i] || coverCount[i] > 0 || !Connect(cards[i]->rank, openRank)) continue;
            gone[i] = true;
            std::vector<int> freed;
            for (size_t j = 0; j < cards.size(); ++j)
                for (int c : cards[j]->covers)
                    if (index(c) == static_cast<int>(i)) {
                        --coverCount[j];
                        // One entry per decrement, so the undo below matches it exactly.
                        freed.push_back(static_cast<int>(j));
                    }
            auto next = suits;
            next.insert(cards[i]->suit);
            bool ok = dfs(cards[i]->rank, plays + 1, next);
            for (int j : freed) ++coverCount[j];
            gone[i] = false;
            if (ok) return true;
        }
        return false;
    };
    // The first stock card gives the open rank; it counts neither as a play nor as a suit.
    return dfs(lv.hand[0].rank, 0, {});
}

}  // namespace

std::vector<std::string> CheckHandmade(const Level& lv, const std::string& name) {
    std::vector<std::string> errors;
    for (auto& l : lv.board)
        for (auto& c : l.cards) {
            bool fixedValue = c.type == Type::Fixed || (c.type == Type::Open && c.rank != 14) || c.type == Type::Mirror;
            if (!fixedValue) errors.push_back("card " + std::to_string(c.id) + " of type " + std::to_string(c.type) + " has no fixed value");
        }
    if (lv.hand.empty() || lv.handCardCount != static_cast<int>(lv.hand.size()))
        errors.push_back("handCardCount must equal the listed stock cards");
    if (!errors.empty()) return errors;

    Solver solver(lv);
    SolverOptions opt;
    opt.nodeBudget = 3000000;
    opt.balls = false;
    auto win = solver.Play(1, lv.handCardCount, opt);
    // A spent search budget is told apart from a search that ended without a win, so only the
    // second is called unwinnable.
    if (!win.won) errors.push_back(win.exhausted ? "no win found within the search budget" : "cannot be won");

    auto freeMatching = [&](int rank) {
        for (auto& c : lv.board[0].cards)
            if (c.covers.empty() && Connect(c.rank, rank)) return true;
        return false;
    };
    int cards = lv.CardCount();
    if (name == "Level1") {
        if (cards < 16 || cards > 20) errors.push_back("Level1 needs 16 to 20 cards");
        if (!ById(lv, 19)) errors.push_back("Level1 needs card id 19");
        if (!freeMatching(lv.hand[0].rank)) errors.push_back("no free card matches the first stock card");
    } else if (name == "Level2") {
        if (freeMatching(lv.hand[0].rank)) errors.push_back("a free card matches the first stock card");
        bool later = false;
        for (size_t k = 1; k < lv.hand.size(); ++k) later = later || freeMatching(lv.hand[k].rank);
        if (!later) errors.push_back("no later stock card matches a free card");
    } else if (name == "Level3") {
        if (!RunFromStart(lv, 5, 3)) errors.push_back("no run of 5 plays over 3 suits from the start");
    } else if (name == "Level4") {
        if (!RunFromStart(lv, 1, 4)) errors.push_back("no early run of plays over all four suits");
    } else if (name == "Level7" || name == "Level16") {
        SolverOptions greedy = opt;
        greedy.greedyOnly = true;
        if (!solver.Play(1, lv.handCardCount, greedy).won) errors.push_back(name + " is not won by plain greedy play");
    } else if (name == "Level31") {
        if (lv.gameModel != Mode::Roll) errors.push_back("Level31 must be a Roll level");
        const CardItem* first = nullptr;
        for (auto& c : lv.board[0].cards)
            if (c.type == Type::Fixed) {
                first = &c;
                break;
            }
        // The order of tests matters: covers and rank are read only once the first fixed card is
        // known to exist and to have id 0.
        if (!first || first->id != 0) errors.push_back("card id 0 must be the first fixed card in list order");
        else if (!first->covers.empty() || !Connect(first->rank, lv.hand[0].rank))
            errors.push_back("card id 0 must be free and match the first stock card");
    } else if (name == "Level42") {
        const CardItem* c = ById(lv, 15);
        if (!c || c->type != Type::Mirror || !c->covers.empty()) errors.push_back("card id 15 must be a free mirror card");
    } else if (name == "Level58") {
        if (lv.pairs.size() != 1 || lv.pairs[0].a != 8 || lv.pairs[0].b != 9) errors.push_back("Pairs must be [{A:8,B:9}]");
        for (int id : {8, 9}) {
            const CardItem* c = ById(lv, id);
            if (!c || !c->covers.empty()) errors.push_back("tied card " + std::to_string(id) + " must be free");
        }
    }
    return errors;
}

}  // namespace levelgen
