#pragma once
// Local positions of a map's crops, in crop-list order.
#include "engine/containers/List.h"
#include "engine/json/JsonFields.h"

namespace game {

struct CropItem {
    float x = 0, y = 0;
};
ENG_JSON_FIELDS(CropItem, x, y)

struct CropPosConfig {
    eng::List<CropItem> cropItemList;
};
ENG_JSON_FIELDS(CropPosConfig, cropItemList)

}  // namespace game
