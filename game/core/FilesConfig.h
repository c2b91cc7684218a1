#pragma once
// The download manifest: how many maps and levels the game has, where each
// map's files come from, and the fertile-field, album and jigsaw bundles.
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

// One feature bundle; for the fertile-field entries `path` lies below the
// base URL and has no extension.
struct ResInfo {
    int version = 0;
    std::string path;
};
ENG_JSON_FIELDS(ResInfo, version, path)

struct desc {
    ResInfo ff_Resource;  // the fertile-field pictures
    ResInfo levels;       // the fertile-field level files
};
ENG_JSON_FIELDS(desc, ff_Resource, levels)

struct ResInfos {
    std::string base_url;
    game::desc desc;
};
ENG_JSON_FIELDS(ResInfos, base_url, desc)

struct FilesConfig {
    float configVersion = 0;
    int scenes_count = 0;
    int level_Count = 0;     // length of the level-progress list
    int ff_level_Count = 0;  // length of the fertile-field list, 15 per field
    eng::List<Scene> scene;  // entry N - 1 describes map N
    ResInfos fertileField;
    ResInfo album;
    ResInfo jigsaw;
};
ENG_JSON_FIELDS(FilesConfig, configVersion, scenes_count, level_Count, ff_level_Count, scene, fertileField, album,
                jigsaw)

}  // namespace game
