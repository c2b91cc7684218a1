#pragma once
// The tutorial tips' geometry, indexed by tip number.
#include "engine/containers/List.h"
#include "engine/json/JsonFields.h"

namespace game {

struct guidanceText {
    int width = 0, height = 0;
    float x = 0, y = 0;  // the tip text's offset
};
ENG_JSON_FIELDS(guidanceText, width, height, x, y)

struct guidanceFinger {
    float x = 0, y = 0;
};
ENG_JSON_FIELDS(guidanceFinger, x, y)

struct guidanceArrow {
    int rotateX = 0, rotateZ = 0;  // degrees about the x and z axes
    float x = 0, y = 0;
};
ENG_JSON_FIELDS(guidanceArrow, rotateX, rotateZ, x, y)

struct GuidanceConfig {
    game::guidanceText guidanceText;
    game::guidanceFinger guidanceFinger;
    game::guidanceArrow guidanceArrow;
    int radius = 0;  // the highlight circle around the tip's target
    int ID = 0;
};
ENG_JSON_FIELDS(GuidanceConfig, guidanceText, guidanceFinger, guidanceArrow, radius, ID)

struct GuidanceConfigs {
    eng::List<GuidanceConfig> guidanceConfigs;
};
ENG_JSON_FIELDS(GuidanceConfigs, guidanceConfigs)

}  // namespace game
