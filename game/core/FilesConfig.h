#pragma once
// The download manifest: how many maps and levels the game has and where each
// map's files come from.
#include <string>

#include "engine/containers/List.h"
#include "engine/json/JsonFields.h"

namespace game {

struct DownLoadFile {
    int version = 0;
    std::string url;
};
ENG_JSON_FIELDS(DownLoadFile, version, url)

// One map: files[0] its scene file, files[1] its level files (map 1 has none).
struct Scene {
    int sceneNum = 0;
    int map_count = 0;
    float mapTail_Length = 0;
    eng::List<DownLoadFile> files;
};
ENG_JSON_FIELDS(Scene, sceneNum, map_count, mapTail_Length, files)

struct FilesConfig {
    float configVersion = 0;
    int scenes_count = 0;
    int level_Count = 0;     // length of the level-progress list
    int ff_level_Count = 0;  // length of the fertile-field list, 15 per field
    eng::List<Scene> scene;  // entry N - 1 describes map N
};
ENG_JSON_FIELDS(FilesConfig, configVersion, scenes_count, level_Count, ff_level_Count, scene)

}  // namespace game
