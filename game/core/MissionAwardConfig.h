#pragma once
// One pass reward track, one entry per pass step.
#include <string>

#include "engine/containers/List.h"
#include "engine/json/JsonFields.h"

namespace game {

struct MissionAwardItem {
    int type = 0;        // a MissionAwardType
    std::string count;   // the amount as shown
};
ENG_JSON_FIELDS(MissionAwardItem, type, count)

struct MissionAwardConfig {
    eng::List<MissionAwardItem> missionAwards;
};
ENG_JSON_FIELDS(MissionAwardConfig, missionAwards)

}  // namespace game
