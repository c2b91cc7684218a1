#pragma once
// The jigsaw chapters the game server offers.
#include <string>

#include "engine/containers/List.h"
#include "engine/json/JsonFields.h"

namespace game {

struct JigaswChapters {
    std::string name;  // also the save key of the chapter's downloaded version
    int version = 0;
    std::string path;  // where the chapter bundle comes from
};
ENG_JSON_FIELDS(JigaswChapters, name, version, path)

struct JigaswChaptersConfig {
    eng::List<game::JigaswChapters> JigaswChapters;
};
ENG_JSON_FIELDS(JigaswChaptersConfig, JigaswChapters)

}  // namespace game
