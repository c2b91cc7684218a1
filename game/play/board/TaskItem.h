#pragma once
// One challenge target of a fertile-field level.
#include "engine/json/JsonFields.h"

namespace game {

struct TaskItem {
    int rank = 0;  // 1-13, 0 any rank
    int suit = 0;  // 1-4, 0 any suit, 5 any red, 6 any black
};
ENG_JSON_FIELDS(TaskItem, rank, suit)

}  // namespace game
