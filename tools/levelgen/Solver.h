#pragma once
// Plays a level the way the board's rules run it: the deal (passes, the
// 52-value pool and its refill, random-card shares, lock re-valuing, stock and
// balls), then a depth-first search over the moves (plays by the match rule,
// covers, the stock, add-N and wild cards, numbered cards, bombs, ice, mirrors,
// suit locks, ropes, chain locks and their loss, ladders, balls). No deal
// steering, no boosters and no streak awards: the share it wins is a
// conservative measure of the level. The first line it tries is the greedy
// one (the play that frees most cards, drawing only when nothing fits).
#include <cstdint>
#include <vector>

#include "tools/levelgen/Level.h"
#include "tools/levelgen/Pcg32.h"

namespace levelgen {

// How a card plays: by ranks, by suit (colour), onto and under anything (wild).
struct Face {
    uint8_t r1 = 0, r2 = 0;  // ranks; r2 only for double-rank faces
    uint8_t suit = 0;
    uint8_t kind = 0;        // Kind below

    enum Kind : uint8_t { Ranks = 0, Colour = 1, Wild = 2 };
    static Face Of(int rank, int suit) { return {static_cast<uint8_t>(rank), 0, static_cast<uint8_t>(suit), Ranks}; }
};

// The one match rule: wild either way; colour by suit; otherwise some rank of
// one connects with some rank of the other (they differ by 1 or 12).
bool FacesMatch(const Face& p, const Face& a);

struct SolveResult {
    bool won = false;
    bool exhausted = false;  // the node budget ran out before an answer
    int nodes = 0;
    std::vector<int> line;   // the winning moves (see Solver::MoveName)
};

struct SolverOptions {
    int nodeBudget = 1500;
    bool balls = true;       // deal ball cards (the newest level's first try)
    bool recordLine = false;
    bool greedyOnly = false; // follow the greedy line only
};

class Solver {
public:
    explicit Solver(const Level& level);
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    // Deals once from the seed with this many stock cards and searches.
    SolveResult Play(uint64_t dealSeed, int stockCount, const SolverOptions& options);

    // Share of `deals` deals won; deal d uses SplitMix64(seed + d). With
    // stopAt > 0 it stops as soon as the answer to "at least stopAt wins" is
    // known and returns -1 - wins when it stopped early.
    int Wins(uint64_t seed, int deals, int stockCount, const SolverOptions& options, int stopAt = 0);

    int BoardCards() const;

private:
    struct Impl;
    Impl* impl;
};

}  // namespace levelgen
