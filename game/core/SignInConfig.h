#pragma once
// The daily sign-in rewards, one entry per day in day order.
#include "engine/containers/List.h"
#include "engine/json/JsonFields.h"

namespace game {

struct price {
    int dayTypes = 0;  // the reward kind
    int count = 0;
};
ENG_JSON_FIELDS(price, dayTypes, count)

// One or two rewards of a day.
struct Price {
    eng::List<price> prices;
};
ENG_JSON_FIELDS(Price, prices)

struct SignInConfig {
    eng::List<Price> objs;
};
ENG_JSON_FIELDS(SignInConfig, objs)

}  // namespace game
