#pragma once
// A look-ahead for the self-playing level: a depth-first search over the plays
// and draws of a board of plain cards (the values the deal gave them), which
// clears the board with every fertile-field target met in order. A draw breaks
// the target chain; a play that misses the next target starts it again when it
// meets the first one.
#include <utility>
#include <vector>

namespace game::autoplan {

struct PlanCard {
    int id = 0;
    int rank = 0, suit = 0;
    std::vector<int> over;  // indices of the board cards lying on this one
};

struct PlanInput {
    std::vector<PlanCard> board;
    std::vector<std::pair<int, int>> stock;    // rank and suit, the next draw first
    int openRank = 0, openSuit = 0;
    std::vector<std::pair<int, int>> targets;  // rank and suit, in order
    int done = 0;                              // targets met in a row so far
};

// The moves (board card ids, -1 for a draw) of a line that wins; false when the
// node budget runs out or no line wins.
bool Plan(const PlanInput& in, std::vector<int>& line, int nodeBudget = 300000);

}  // namespace game::autoplan
