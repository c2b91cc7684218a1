#pragma once
// The level buttons of one map: local positions in level order.
#include "engine/containers/List.h"
#include "engine/json/JsonFields.h"

namespace game {

struct LevelItem {
    float x = 0, y = 0;
};
ENG_JSON_FIELDS(LevelItem, x, y)

struct LevelConfig {
    eng::List<LevelItem> LevelItemList;
};
ENG_JSON_FIELDS(LevelConfig, LevelItemList)

}  // namespace game
