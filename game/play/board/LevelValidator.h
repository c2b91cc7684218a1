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

    // The first rule the level breaks, as one line of text; empty when it keeps them all.
    static std::string FirstFailedRule(const PushConfigTest& level);
};

}  // namespace game
