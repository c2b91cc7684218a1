#pragma once
// The built-in crop table: the crops in order and the last level of each map.
#include "engine/containers/List.h"
#include "engine/json/JsonFields.h"
#include "game/core/CropKey.h"

namespace game {

struct CropConfig {
    int cropCount = 0;
    // Entry n - 1 is the last level of map n (ascending).
    eng::List<int> mapLastCropHarvestLevel;
    eng::List<CropKey> CropKeys;
};
ENG_JSON_FIELDS(CropConfig, cropCount, mapLastCropHarvestLevel, CropKeys)

}  // namespace game
