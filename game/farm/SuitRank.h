#pragma once
// A plain (suit, rank) pair.
namespace game {

struct SuitRank {
    int suit = 0;
    int rank = 0;
};

}  // namespace game
