#pragma once
// The game server's answer to a gift code.
#include "engine/json/JsonFields.h"

namespace game {

struct GiftRequest {
    int result = 0;  // 0 granted, 1 wrong code, 2 already used, 3 no match
    int coins = 0;
};
ENG_JSON_FIELDS(GiftRequest, result, coins)

}  // namespace game
