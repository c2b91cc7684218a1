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

}  // namespace content
