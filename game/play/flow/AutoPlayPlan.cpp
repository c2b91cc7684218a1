/*
 * Looks for a winning line with up to 60 bounded depth-first searches. Plan turns the input into a
 * start State and gives each attempt a new Search, so node counts, visited positions and the
 * random stream never carry over from one attempt to the next. Search::Run passes State by value
 * down the recursion, while the path lives in one shared vector that gains a move before each
 * descent and loses it again on failure. The board is held as bit masks, which limits it to 64
 * cards.
 */
#include "game/play/flow/AutoPlayPlan.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_set>

#include "game/farm/FFTip.h"
#include "game/play/board/MatchRule.h"

namespace game::autoplan {

namespace {

// A position between two moves. Bit i of removed stands for in.board[i], not for a card id, and
// stockPos is the index of the next draw.
struct State {
    uint64_t removed = 0;
    int stockPos = 0;
    int openRank = 0, openSuit = 0;
    int done = 0;
};

class Search {
public:
    // Attempt 0 orders the plays as the greedy line does; later attempts break
    // ties by a stream of their own, every other one without the target bonus.
    Search(const PlanInput& in, int budget, uint64_t attempt) : in(in), budget(budget), attempt(attempt) {
        // The + 1 gives attempt 0 a nonzero seed: a xorshift generator started at zero returns
        // zero forever.
        random = attempt * 0x9E3779B97F4A7C15ull + 1;
        const int n = static_cast<int>(in.board.size());
        // Shifting a 64-bit value by 64 is undefined, so a full board gets its mask directly.
        // Three cards give binary 111.
        all = n == 64 ? ~0ull : (1ull << n) - 1;
        overMask.assign(static_cast<size_t>(n), 0);
        for (int i = 0; i < n; ++i)
            for (int j : in.board[static_cast<size_t>(i)].over)
                if (j >= 0 && j < n) overMask[static_cast<size_t>(i)] |= 1ull << j;
    }

    // On success line holds the whole path; on failure it is as it was on entry. False can also
    // mean that the budget ran out, which OutOfNodes tells apart.
    bool Run(State s, std::vector<int>& line) {
        // A cleared board ends the line even with stock left, so targets still open here make it a
        // dead end.
        if (s.removed == all) return Finished(s);
        if (++nodes > budget) return false;
        // Each move removes a card or advances the stock, so a position can't recur below itself.
        // One seen before has already been explored without a win.
        if (!seen.insert(KeyOf(s)).second) return false;
        const int tasks = static_cast<int>(in.targets.size());
        struct Move {
            int index;
            int score;
        };
        std::vector<Move> moves;
        for (int i = 0; i < static_cast<int>(in.board.size()); ++i) {
            const uint64_t bit = 1ull << i;
            // A card is playable once no card over it remains: cover 110 with 010 removed leaves
            // 100, still covered.
            if ((s.removed & bit) || (overMask[static_cast<size_t>(i)] & ~s.removed)) continue;
            const PlanCard& c = in.board[static_cast<size_t>(i)];
            if (!MatchRule::RanksConnect(c.rank, s.openRank)) continue;
            int score = 0;
            // The play that meets the next target first, then the one that frees most.
            if (s.done < tasks && Meets(c, s.done) && attempt % 2 == 0) score += 1000;
            // Ten points for each card whose last remaining cover is this one. At most 63 cards
            // make 630, so the 1000 for a target outweighs them.
            if (attempt == 0) {
                for (int j = 0; j < static_cast<int>(in.board.size()); ++j)
                    if (!(s.removed & (1ull << j)) && (overMask[static_cast<size_t>(j)] & ~s.removed) == bit) score += 10;
            } else {
                score += static_cast<int>(Next() % 100);
            }
            moves.push_back({i, score});
        }
        std::stable_sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) { return a.score > b.score; });
        for (const Move& m : moves) {
            const PlanCard& c = in.board[static_cast<size_t>(m.index)];
            State next = s;
            next.removed |= 1ull << m.index;
            next.openRank = c.rank;
            next.openSuit = c.suit;
            // With two of three targets met, a miss that fits the first target gives 1, any other
            // miss 0. Once all are met, done no longer changes.
            if (s.done < tasks) next.done = Meets(c, s.done) ? s.done + 1 : Meets(c, 0) ? 1 : 0;
            line.push_back(c.id);
            if (Run(next, line)) return true;
            line.pop_back();
            if (nodes > budget) return false;
        }
        // Drawing is tried only after every play has failed.
        if (s.stockPos < static_cast<int>(in.stock.size())) {
            State next = s;
            const auto& card = in.stock[static_cast<size_t>(s.stockPos)];
            ++next.stockPos;
            next.openRank = card.first;
            next.openSuit = card.second;
            if (s.done < tasks) next.done = 0;
            line.push_back(-1);
            if (Run(next, line)) return true;
            line.pop_back();
        }
        return false;
    }

    bool OutOfNodes() const { return nodes > budget; }

private:
    uint64_t Next() {
        random ^= random << 13;
        random ^= random >> 7;
        random ^= random << 17;
        return random;
    }
    bool Finished(const State& s) const { return s.done >= static_cast<int>(in.targets.size()); }
    bool Meets(const PlanCard& c, int t) const {
        const auto& want = in.targets[static_cast<size_t>(t)];
        return FFTip::Matches(c.rank, c.suit, want.first, want.second);
    }
    struct Key {
        uint64_t removed;
        uint32_t rest;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return std::hash<uint64_t>()(k.removed * 0x9E3779B97F4A7C15ull ^ k.rest); }
    };
    // Packs stockPos from bit 0, rank from 8, suit from 16 and done from 20; the fields stay apart
    // while stockPos is below 256. Values 3, 5, 2 and 1 give 0x120503.
    static Key KeyOf(const State& s) {
        return {s.removed, static_cast<uint32_t>(s.stockPos) | static_cast<uint32_t>(s.openRank & 0xff) << 8 |
                               static_cast<uint32_t>(s.openSuit & 0xf) << 16 | static_cast<uint32_t>(s.done & 0xff) << 20};
    }

    const PlanInput& in;
    int budget;
    uint64_t attempt;
    uint64_t random = 1;
    int nodes = 0;
    uint64_t all = 0;
    std::vector<uint64_t> overMask;
    std::unordered_set<Key, KeyHash> seen;
};

}  // namespace

bool Plan(const PlanInput& in, std::vector<int>& line, int nodeBudget) {
    line.clear();
    if (in.board.size() > 64) return false;
    State s;
    s.openRank = in.openRank;
    s.openSuit = in.openSuit;
    s.done = in.done;
    // One deep search goes astray easily: many short ones in different orders
    // find a line far more often. A search that ends within its budget has
    // tried every line: there is none.
    const int attempts = 60;
    // The default budget of 300000 gives each attempt 5000 nodes; a budget under 60 still gives
    // one.
    const int each = std::max(1, nodeBudget / attempts);
    for (int a = 0; a < attempts; ++a) {
        Search search(in, each, static_cast<uint64_t>(a));
        line.clear();
        if (search.Run(s, line)) return true;
        if (!search.OutOfNodes()) return false;
    }
    line.clear();
    return false;
}

}  // namespace game::autoplan
