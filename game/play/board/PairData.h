#pragma once
// One rope: the ids of the two tied board cards.
#include "engine/json/JsonFields.h"

namespace game {

struct PairData {
    int A = 0;
    int B = 0;
};
ENG_JSON_FIELDS(PairData, A, B)

}  // namespace game
