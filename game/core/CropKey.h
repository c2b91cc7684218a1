#pragma once
// One crop of the farm as the crop configuration lists it.
#include <string>

#include "engine/containers/List.h"
#include "engine/json/JsonFields.h"

namespace game {

struct CropKey {
    std::string key;            // name key of the crop's sprites and texts
    int harvestLevel = 0;       // the level whose win makes the crop harvestable
    int basketStarSumType = 0;  // row of the basket star thresholds
    int animType = 0;
    eng::List<float> scale{0.f, 0.f};
};
ENG_JSON_FIELDS(CropKey, key, harvestLevel, basketStarSumType, animType, scale)

}  // namespace game
