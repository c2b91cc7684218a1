#pragma once
// One small lock of a chain lock.
#include "engine/core/Behaviour.h"
#include "game/play/board/LockType.h"

namespace game {

class SmallLock : public eng::Behaviour {
public:
    int point = 0;  // the suit, rank or colour that opens it
    LockType lockType = LockType::Suit;
    bool isComplete = false;
};

}  // namespace game
