#pragma once
// One small lock of a chain lock.
#include "engine/json/JsonFields.h"
#include "game/play/board/LockType.h"

namespace game {

struct LockItem {
    int point = 0;  // a suit 1-4, a rank 1-13 or a colour (1 red, 2 black), by lockType
    LockType lockType = LockType::Suit;
};
ENG_JSON_FIELDS(LockItem, point, lockType)

}  // namespace game
