#pragma once
// The tables the core and the board read, built from content/: the crop
// config, the download manifest (built-in default and served copy), the map
// layouts of the level buttons and the chapter list.
#include <map>
#include <string>
#include <vector>

namespace content {

struct Crop {
    std::string key, name;
};

struct MapInfo {
    int map = 1;
    int tiles = 8;
    float tail = 1880;
    float Width() const { return tail + (tiles - 1) * 2160.0f; }
    int Levels() const { return map == 1 ? 190 : map == 2 ? 200 : 250; }
};

// The ranges world.json's fields are read in; a value outside is a build
// error naming the field and its range. Nothing authored comes near them.
constexpr int MaxMaps = 1000;
constexpr int MaxTiles = 1000;
constexpr float MaxTail = 1e6f;
constexpr float MaxConfigVersion = 1e6f;
constexpr int MaxRevision = 1000000;  // offered as version 23000 + revision
constexpr int MaxChapter = 10000;

struct World {
    float configVersion = 1;
    std::vector<MapInfo> maps;
    std::map<std::string, int> revisions;  // downloadable file (path below quillbrook_farm/) -> revision
    std::vector<int> chapters;             // jigsaw chapters served as chapter_<n>
    int Version(const std::string& file) const;
};

bool ParseCrops(const std::string& text, std::vector<Crop>& out, std::string& error);
bool ParseWorld(const std::string& text, World& out, std::string& error);

// Crop rules: harvest levels, map boundaries, basket star rows.
int HarvestLevel(int crop);
int MapLastLevel(int map);   // 190, 390, then 250n - 110
int LastCropOfMap(int map);  // 10 on map 1, 10n - 1 after
int BasketStarSumType(int crop);

// "cropConfig": problems go to `errors`.
std::string CropConfigJson(const std::vector<Crop>& crops, int maps, std::vector<std::string>& errors);
// The rules a built "cropConfig" keeps: one key per counted crop, harvest
// levels strictly ascending (crop 0 below 6, then 14, 30, ..., 390 and every
// 25), star-sum and animation types 0 to 3. One line per problem.
std::vector<std::string> CheckCropConfig(const std::string& cropConfigJson);
// "DefaultFilesConfig" and the served manifest, every URL below `base`.
std::string FilesConfigJson(const World& world, int cropCount, const std::string& base);
// "chapters" and the served chapter list.
std::string ChaptersJson(const World& world, const std::string& base);

// Level buttons of a map: a zig-zag band across the world.
struct Point {
    double x = 0, y = 0;
};
std::vector<Point> LevelMapPoints(const MapInfo& map);
std::string LevelMapJson(const MapInfo& map);
// Neighbours closer than 160, or level 15 of map 1 out of view of the crop-master tip's two world positions.
std::vector<std::string> CheckLevelMap(const MapInfo& map);

// The crop layer of a map, "MapCropMgr<N>": a template file of builder
// "MapCropMgr" holding, per crop of the map, its plants (3 for crop 0, else 6)
// evenly spaced between the buttons of the crop's first and last level, y
// alternating -300 and -390. Map 11's plants name their pictures.
int FirstCropOfMap(int map);
std::string MapCropLayerJson(const MapInfo& map, const std::vector<Crop>& crops);
// A layer whose lists are not exactly its map's crops, one line per problem.
std::vector<std::string> CheckMapCropLayer(const MapInfo& map, const std::string& layerJson);
// "cropPosConfig4": the plants of map 4's layer in list order, x and y.
std::string CropPosConfigJson(const MapInfo& map4, const std::vector<Crop>& crops);

}  // namespace content
