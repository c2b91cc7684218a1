#pragma once
// One board list of a level file and the chain lock that closes it.
#include <vector>

#include "engine/json/JsonFields.h"
#include "game/play/board/CardItem.h"
#include "game/play/board/LockItem.h"

namespace game {

struct CardListTest {
    std::vector<CardItem> CardList;
    std::vector<LockItem> LockList;  // empty: no chain lock
};
ENG_JSON_FIELDS(CardListTest, CardList, LockList)

}  // namespace game
