#pragma once
// The rules a level file must keep before it is dealt. Level files for the
// later maps and the fertile fields are downloaded, so nothing in them is
// trusted: a file that breaks a rule is rejected as a whole. The level
// generator checks its output with the same function.
#include <string>

#include "game/play/board/PushConfigTest.h"

namespace game {

class LevelValidator {
public:
    static constexpr int MaxBoardLists = 4;
    static constexpr int MaxSmallLocks = 5;
    static constexpr int MaxBallCards = 12;
    // Every other count that drives a loop or an allocation of the deal, far
    // above what any authored level holds (at most 40 stock and 56 board cards).
    static constexpr int MaxStockCards = 500;  // handCardCount and HandCardList
    static constexpr int MaxBoardCards = 500;  // all board lists together
    static constexpr int MaxCovers = 64;       // cards lying on one card
    static constexpr int MaxLockSuits = 4;
    static constexpr int MaxRopes = 64;
    static constexpr int MaxTasks = 64;

    // The first rule the level breaks, as one line of text; empty when it keeps them all.
    static std::string FirstFailedRule(const PushConfigTest& level);
};

}  // namespace game
