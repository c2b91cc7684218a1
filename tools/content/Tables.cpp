/*
 * Reads the crop list and the world description and writes the JSON texts built from them: the
 * crop table, the file list with versions, the jigsaw chapters, the level positions and the plants
 * of each map. ParseCrops and ParseWorld come first, since the writers do not test ranges again.
 * Level numbers tie the rest together: HarvestLevel gives a crop's last level, the map functions
 * divide crops and levels between maps, and PlantsOf turns both into positions taken from
 * LevelMapPoints. The Check functions return their findings as lines of text and change nothing.
 */
#include "tools/content/Tables.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "tools/levelgen/LevelJson.h"

namespace content {

using Json = nlohmann::ordered_json;

namespace {

std::string Num(double v) { return levelgen::FloatText(static_cast<float>(v)); }

std::string Quote(const std::string& s) { return Json(s).dump(); }

// A field outside its allowed range; the text names the field and the range.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Range(float lo, float hi) { return "[" + Num(lo) + ", " + Num(hi) + "]"; }
std::string Range(int lo, int hi) { return "[" + std::to_string(lo) + ", " + std::to_string(hi) + "]"; }

// A whole number in [lo, hi], checked before it is narrowed to int.
int Int(const Json& v, const std::string& field, int lo, int hi) {
    bool inRange = false;
    // The parser stores 5 as unsigned, -5 as signed and 5.0 as a float. is_number_integer() is
    // true for unsigned values as well, so this case must come first, or a value above the int64
    // range would turn negative before the comparison.
    if (v.is_number_unsigned()) {
        inRange = v.get<uint64_t>() <= static_cast<uint64_t>(hi) && static_cast<int64_t>(v.get<uint64_t>()) >= lo;
    } else if (v.is_number_integer()) {
        inRange = v.get<int64_t>() >= lo && v.get<int64_t>() <= hi;
    } else if (v.is_number_float()) {
        // 5.0 passes as 5, while 5.5 gets its own message. A huge whole value such as 1e300 fails
        // the range test, so it never reaches the cast to int below.
        double d = v.get<double>();
        if (std::isfinite(d) && d != std::trunc(d)) throw FieldError(field + ": " + v.dump() + " is not a whole number");
        inRange = d >= lo && d <= hi;
    } else {
        throw FieldError(field + ": expected a whole number in " + Range(lo, hi) + ", got " + v.dump());
    }
    if (!inRange) throw FieldError(field + ": " + v.dump() + " is out of the allowed range " + Range(lo, hi));
    if (v.is_number_float()) return static_cast<int>(v.get<double>());
    return static_cast<int>(v.get<int64_t>());
}

// A finite number in [lo, hi], checked before it is narrowed to float.
float Float(const Json& v, const std::string& field, float lo, float hi) {
    if (!v.is_number()) throw FieldError(field + ": expected a number in " + Range(lo, hi) + ", got " + v.dump());
    double d = v.get<double>();
    // Put as a negation so that a NaN, for which both comparisons are false, is refused too.
    if (!(d >= lo && d <= hi)) throw FieldError(field + ": " + v.dump() + " is out of the allowed range " + Range(lo, hi));
    return static_cast<float>(d);
}

// Returns a reference into `object`, which must outlive it. `where` is the path used in messages:
// "maps[0]" and "tiles" give "maps[0].tiles is missing", and an empty path stands for the top
// level.
const Json& Field(const Json& object, const std::string& where, const char* key) {
    if (!object.is_object()) throw FieldError(where + ": expected an object, got " + object.dump());
    auto it = object.find(key);
    if (it == object.end()) throw FieldError((where.empty() ? "" : where + ".") + key + " is missing");
    return *it;
}

}  // namespace

// A file without a revision counts as revision 1 and gets 23001; revision 4 gives 23004. `file`
// must be spelled as in the revisions object, such as "maps/scene2.ab", or the default is used
// without a word.
int World::Version(const std::string& file) const {
    auto it = revisions.find(file);
    return 23000 + (it == revisions.end() ? 1 : it->second);
}

bool ParseCrops(const std::string& text, std::vector<Crop>& out, std::string& error) {
    auto j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("crops") || !j["crops"].is_array()) {
        error = "crops: expected an object with a \"crops\" list";
        return false;
    }
    out.clear();
    for (auto& c : j["crops"]) {
        if (!c.is_object() || !c.contains("key") || !c.contains("name") || !c["key"].is_string() || !c["name"].is_string()) {
            error = "crops: every crop needs a key and a name";
            return false;
        }
        out.push_back({c["key"].get<std::string>(), c["name"].get<std::string>()});
    }
    return true;
}

bool ParseWorld(const std::string& text, World& out, std::string& error) {
    auto j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "world.json: not a JSON object";
        return false;
    }
    // Everything is read into a local World and moved to `out` at the end, so a failure leaves the
    // caller's value as it was.
    World w;
    try {
        w.configVersion = Float(Field(j, "", "configVersion"), "configVersion", 0, MaxConfigVersion);
        const Json& maps = Field(j, "", "maps");
        if (!maps.is_array() || maps.size() > static_cast<size_t>(MaxMaps))
            throw FieldError("maps: expected a list of at most " + std::to_string(MaxMaps) + " maps");
        for (size_t i = 0; i < maps.size(); ++i) {
            std::string at = "maps[" + std::to_string(i) + "]";
            const Json& m = maps[i];
            w.maps.push_back({Int(Field(m, at, "map"), at + ".map", 1, MaxMaps),
                              Int(Field(m, at, "tiles"), at + ".tiles", 1, MaxTiles),
                              Float(Field(m, at, "tail"), at + ".tail", 0, MaxTail)});
        }
        const Json& revisions = Field(j, "", "revisions");
        if (!revisions.is_object()) throw FieldError("revisions: expected an object");
        for (auto& [k, v] : revisions.items()) w.revisions[k] = Int(v, "revisions." + k, 0, MaxRevision);
        const Json& chapters = Field(j, "", "chapters");
        if (!chapters.is_array()) throw FieldError("chapters: expected a list");
        for (size_t i = 0; i < chapters.size(); ++i)
            w.chapters.push_back(Int(chapters[i], "chapters[" + std::to_string(i) + "]", 1, MaxChapter));
    } catch (const FieldError& e) {
        error = std::string("world.json: ") + e.what();
        return false;
    }
    // Entry i must be map i + 1, which rules out gaps and repeats: a list of maps 1 and 3 fails at
    // its second entry. An empty list passes.
    for (size_t i = 0; i < w.maps.size(); ++i)
        if (w.maps[i].map != static_cast<int>(i) + 1) {
            error = "world.json: maps must be listed in order from 1";
            return false;
        }
    out = std::move(w);
    return true;
}

// The level at which crop c, counted from 0, ripens. The table covers crops 0 to 19; after that
// each crop takes 25 levels, so crop 20 ripens at 415 and crop 29 at 640. c must not be negative.
int HarvestLevel(int c) {
    static const int first[] = {5, 14, 30, 50, 70, 90, 110, 130, 150, 170, 190, 210, 230, 250, 275, 300, 325, 345, 365, 390};
    if (c < 20) return first[c];
    return 390 + 25 * (c - 19);
}

// Must agree with HarvestLevel of the map's last crop. From map 3 on both grow by 250 a map, ten
// crops of 25 levels: map 3 ends at 640, the level of crop 29.
int MapLastLevel(int map) { return map == 1 ? 190 : map == 2 ? 390 : 250 * map - 110; }

// Map 1 holds eleven crops, 0 to 10, and map 2 nine, 11 to 19; later maps hold ten each, so map 3
// has 20 to 29.
int LastCropOfMap(int map) { return map == 1 ? 10 : 10 * map - 1; }

// Sorts a crop by the levels since the one before: crop 1 has 14 - 5 = 9 and gets 0, crop 2 has 16
// and gets 1, crop 3 has 20 and gets 2, and a gap of 25 gets 3. Crop 0 has no crop before it, so
// it is answered first.
int BasketStarSumType(int c) {
    if (c == 0) return 0;
    int length = HarvestLevel(c) - HarvestLevel(c - 1);
    return length <= 10 ? 0 : length <= 16 ? 1 : length <= 20 ? 2 : 3;
}

// Problems are appended to `errors` and the text is returned all the same, so the caller has to
// look at `errors` before using it.
std::string CropConfigJson(const std::vector<Crop>& crops, int maps, std::vector<std::string>& errors) {
    int count = static_cast<int>(crops.size());
    if (count != 10 * maps) errors.push_back("crops: " + std::to_string(count) + " crops for " + std::to_string(maps) + " maps; 10 a map");
    std::set<std::string> keys;
    for (auto& c : crops) {
        if (!keys.insert(c.key).second) errors.push_back("crops: key " + c.key + " is listed twice");
        // Without digits no crop key can equal another one followed by "2", the form
        // EnglishDictionary guards against.
        if (c.key.find_first_of("0123456789") != std::string::npos) errors.push_back("crops: key " + c.key + " holds a digit");
    }
    std::string out = "{\"cropCount\":" + std::to_string(count) + ",\"mapLastCropHarvestLevel\":[";
    for (int m = 1; m <= maps; ++m) {
        if (m > 1) out += ',';
        int last = MapLastLevel(m);
        // Each map ends with the harvest of its last crop.
        if (LastCropOfMap(m) < count && HarvestLevel(LastCropOfMap(m)) != last)
            errors.push_back("crops: map " + std::to_string(m) + " ends at " + std::to_string(last) + " but its last crop ripens at " +
                             std::to_string(HarvestLevel(LastCropOfMap(m))));
        out += std::to_string(last);
    }
    out += "],\"CropKeys\":[";
    for (int c = 0; c < count; ++c) {
        if (c) out += ',';
        out += "{\"key\":" + Quote(crops[c].key) + ",\"harvestLevel\":" + std::to_string(HarvestLevel(c)) +
               ",\"basketStarSumType\":" + std::to_string(BasketStarSumType(c)) + ",\"animType\":" + std::to_string(c % 4) +
               ",\"scale\":[1.0,1.0]}";
    }
    out += "]}";
    return out;
}

std::string FilesConfigJson(const World& w, int cropCount, const std::string& base) {
    int levels = 0;
    for (auto& m : w.maps) levels += m.Levels();
    std::string maps = base + "/quillbrook_farm/maps/";
    std::string out = "{\"configVersion\":" + Num(w.configVersion) + ",\"scenes_count\":" + std::to_string(w.maps.size()) +
                      ",\"level_Count\":" + std::to_string(levels) + ",\"ff_level_Count\":" + std::to_string(15 * (cropCount - 3)) +
                      ",\"scene\":[";
    for (size_t i = 0; i < w.maps.size(); ++i) {
        const MapInfo& m = w.maps[i];
        if (i) out += ',';
        out += "{\"sceneNum\":" + std::to_string(m.map) + ",\"map_count\":" + std::to_string(m.tiles) +
               ",\"mapTail_Length\":" + Num(m.tail) + ",\"files\":[";
        // Map 1 gets an empty list, map 2 only its scene, later maps the scene and then the level
        // files. The leading comma of the second entry relies on the first being there, which
        // holds because a map from 3 up passes this test too.
        if (m.map >= 2) {
            std::string scene = "maps/scene" + std::to_string(m.map) + ".ab";
            out += "{\"version\":" + std::to_string(w.Version(scene)) + ",\"url\":" + Quote(base + "/quillbrook_farm/" + scene) + "}";
        }
        if (m.map >= 3) {
            std::string files = "maps/levelfile" + std::to_string(m.map) + ".ab";
            out += ",{\"version\":" + std::to_string(w.Version(files)) + ",\"url\":" + Quote(base + "/quillbrook_farm/" + files) + "}";
        }
        out += "]}";
    }
    (void)maps;
    // The two fertileField paths are bare names without the .ab ending, beside a base_url, while
    // album and jigsaw carry full URLs. Versions are still looked up by file path with the ending.
    out += "],\"fertileField\":{\"base_url\":" + Quote(base + "/quillbrook_farm/ff/") +
           ",\"desc\":{\"ff_Resource\":{\"version\":" + std::to_string(w.Version("ff/ff_resource.ab")) +
           ",\"path\":\"ff_resource\"},\"levels\":{\"version\":" + std::to_string(w.Version("ff/ff_levels.ab")) +
           ",\"path\":\"ff_levels\"}}},\"album\":{\"version\":" + std::to_string(w.Version("album.ab")) +
           ",\"path\":" + Quote(base + "/quillbrook_farm/album.ab") + "},\"jigsaw\":{\"version\":" +
           std::to_string(w.Version("jigsaw_main.ab")) + ",\"path\":" + Quote(base + "/quillbrook_farm/jigsaw_main.ab") + "}}";
    return out;
}

// Chapters keep the order of World::chapters. Chapter 3 becomes "chapter_3", with the version of
// "jigsaw/chapter_3.ab".
std::string ChaptersJson(const World& w, const std::string& base) {
    std::string out = "{\"JigaswChapters\":[";
    for (size_t i = 0; i < w.chapters.size(); ++i) {
        if (i) out += ',';
        std::string name = "chapter_" + std::to_string(w.chapters[i]);
        std::string file = "jigsaw/" + name + ".ab";
        out += "{\"name\":" + Quote(name) + ",\"version\":" + std::to_string(w.Version(file)) +
               ",\"path\":" + Quote(base + "/quillbrook_farm/" + file) + "}";
    }
    return out + "]}";
}

// x runs evenly from 300 inside the left edge to 300 inside the right one; the step divides by n -
// 1, so a map needs at least two levels. y adds a wave 40 levels long to a zigzag of 85 up and
// down around 30, so it stays between -205 and 265.
std::vector<Point> LevelMapPoints(const MapInfo& m) {
    const double pi = 3.14159265358979323846;
    int n = m.Levels();
    double w = m.Width();
    std::vector<Point> pts;
    for (int i = 0; i < n; ++i) {
        Point p;
        p.x = -w / 2 + 300 + i * (w - 600) / (n - 1);
        p.y = 30 + 150 * std::sin(2 * pi * i / 40) + (i % 2 == 0 ? -85 : 85);
        pts.push_back(p);
    }
    return pts;
}

std::string LevelMapJson(const MapInfo& m) {
    std::string out = "{\"LevelItemList\":[";
    auto pts = LevelMapPoints(m);
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i) out += ',';
        out += "{\"x\":" + Num(pts[i].x) + ",\"y\":" + Num(pts[i].y) + "}";
    }
    return out + "]}";
}

std::vector<std::string> CheckLevelMap(const MapInfo& m) {
    std::vector<std::string> errors;
    auto pts = LevelMapPoints(m);
    if (static_cast<int>(pts.size()) < m.Levels())
        errors.push_back("LevelMap" + std::to_string(m.map) + ": " + std::to_string(pts.size()) + " entries, the map has " +
                         std::to_string(m.Levels()) + " levels");
    for (size_t i = 1; i < pts.size(); ++i) {
        // The zigzag gives neighbours a height difference of 170, of which the wave takes away at
        // most about 24. With 146 left, a step in x of about 66 is enough to reach 160.
        double d = std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
        if (d < 160) errors.push_back("LevelMap" + std::to_string(m.map) + ": levels " + std::to_string(i) + " and " +
                                      std::to_string(i + 1) + " are " + std::to_string(d) + " apart");
    }
    // Entry 14 is level 15. The two offsets together allow it an x from about -7245 to -5668.
    if (m.map == 1 && pts.size() > 14) {
        // The crop-master tip moves the world to either offset; level 15 must be in view (half a 1920 canvas, less half a button).
        for (double offset : {6340.85, 6572.55})
            if (std::fabs(pts[14].x + offset) > 960 - 55)
                errors.push_back("LevelMap1: level 15 is out of view at world offset " + std::to_string(offset));
    }
    return errors;
}


std::vector<std::string> CheckCropConfig(const std::string& text) {
    std::vector<std::string> errors;
    auto j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("CropKeys") || !j["CropKeys"].is_array() ||
        !j.contains("cropCount") || !j["cropCount"].is_number_integer())
        return {"cropConfig: not a crop table"};
    const auto& keys = j["CropKeys"];
    const int count = j["cropCount"].get<int>();
    if (count != static_cast<int>(keys.size()))
        errors.push_back("cropConfig: cropCount " + std::to_string(count) + " but " + std::to_string(keys.size()) + " keys");
    int previous = 0;
    for (size_t c = 0; c < keys.size(); ++c) {
        const auto& k = keys[c];
        const std::string at = "cropConfig: crop " + std::to_string(c);
        auto type = [&](const char* field) {
            int v = k.contains(field) && k[field].is_number_integer() ? k[field].get<int>() : -1;
            if (v < 0 || v > 3) errors.push_back(at + ": " + field + " is not 0 to 3");
        };
        type("basketStarSumType");
        type("animType");
        if (!k.contains("harvestLevel") || !k["harvestLevel"].is_number_integer()) {
            errors.push_back(at + ": no harvest level");
            continue;
        }
        const int level = k["harvestLevel"].get<int>();
        if (c > 0 && level <= previous) errors.push_back(at + ": harvest level " + std::to_string(level) + " is not after " + std::to_string(previous));
        // Crop 0 may ripen at any level below 6, while each later crop must match HarvestLevel
        // exactly.
        if (c == 0 && level >= 6) errors.push_back(at + ": harvest level " + std::to_string(level) + " is not below 6");
        if (c > 0 && level != HarvestLevel(static_cast<int>(c)))
            errors.push_back(at + ": harvest level " + std::to_string(level) + ", the baskets need " + std::to_string(HarvestLevel(static_cast<int>(c))));
        previous = level;
    }
    return errors;
}

// One after the last crop of the map before: 11 for map 2, 20 for map 3. Change it together with
// LastCropOfMap, or a crop falls on two maps or on none.
int FirstCropOfMap(int map) { return map == 1 ? 0 : map == 2 ? 11 : 10 * map - 10; }

namespace {

int FirstLevelOfMap(int map) { return map == 1 ? 1 : MapLastLevel(map - 1) + 1; }

struct Plant {
    double x, y;
};

// Spreads a crop's plants evenly in x between its first and last level. Crop 20 covers levels 391
// to 415, which on map 3 are points 0 to 24, and its six plants divide that stretch into five
// steps. Crop 0 has three plants over levels 1 to 5.
std::vector<Plant> PlantsOf(const MapInfo& m, int crop) {
    auto pts = LevelMapPoints(m);
    const int first = crop == 0 ? 1 : HarvestLevel(crop - 1) + 1, last = HarvestLevel(crop);
    const int i0 = first - FirstLevelOfMap(m.map), i1 = last - FirstLevelOfMap(m.map);
    std::vector<Plant> plants;
    // A crop whose levels do not all lie on the map gets no plants, which CheckMapCropLayer then
    // reports.
    if (i0 < 0 || i1 >= static_cast<int>(pts.size())) return plants;
    const int n = crop == 0 ? 3 : 6;
    for (int k = 0; k < n; ++k)
        plants.push_back({pts[i0].x + k * (pts[i1].x - pts[i0].x) / (n - 1), k % 2 == 0 ? -300.0 : -390.0});
    return plants;
}

}  // namespace

// When the crop list ends before the map's last crop, the remaining lists are left out, and
// CheckMapCropLayer reports each of them as having no list.
std::string MapCropLayerJson(const MapInfo& m, const std::vector<Crop>& crops) {
    std::string out = "{\"builder\":\"MapCropMgr\",\"data\":{\"mapCropNum\":" + std::to_string(m.map) + ",\"cropLists\":[";
    for (int c = FirstCropOfMap(m.map); c <= LastCropOfMap(m.map) && c < static_cast<int>(crops.size()); ++c) {
        if (c > FirstCropOfMap(m.map)) out += ',';
        out += "{\"ID\":" + std::to_string(c) + ",\"crops\":[";
        auto plants = PlantsOf(m, c);
        for (size_t k = 0; k < plants.size(); ++k) {
            if (k) out += ',';
            out += "{\"x\":" + Num(plants[k].x) + ",\"y\":" + Num(plants[k].y) +
                   ",\"growScale\":[1,1,1],\"completeScale\":[1,1,1]";
            // Map 11's template brings its own pictures.
            if (m.map == 11)
                out += ",\"grow\":" + Quote(crops[c].key + "成长") + ",\"complete\":" + Quote(crops[c].key + "成熟");
            out += "}";
        }
        out += "]}";
    }
    return out + "]}}";
}

std::vector<std::string> CheckMapCropLayer(const MapInfo& m, const std::string& text) {
    const std::string at = "MapCropMgr" + std::to_string(m.map) + ": ";
    auto j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.contains("data") || !j["data"].contains("cropLists") || !j["data"]["cropLists"].is_array())
        return {at + "not a crop layer"};
    std::vector<std::string> errors;
    std::set<int> ids;
    for (auto& list : j["data"]["cropLists"]) {
        const int id = list.value("ID", -1);
        if (!ids.insert(id).second) errors.push_back(at + "crop " + std::to_string(id) + " is listed twice");
        if (id < FirstCropOfMap(m.map) || id > LastCropOfMap(m.map)) errors.push_back(at + "crop " + std::to_string(id) + " is not on this map");
        if (!list.contains("crops") || list["crops"].empty()) errors.push_back(at + "crop " + std::to_string(id) + " has no plants");
    }
    for (int c = FirstCropOfMap(m.map); c <= LastCropOfMap(m.map); ++c)
        if (!ids.count(c)) errors.push_back(at + "crop " + std::to_string(c) + " has no list");
    return errors;
}

// Holds the same plants in the same order as MapCropLayerJson, but in one flat list without crop
// numbers, so only its position links an entry to a crop. With all its crops, map 1 has 3 + 10 * 6
// = 63 entries, and crop 1 starts at entry 3.
std::string CropPosConfigJson(const MapInfo& m, const std::vector<Crop>& crops) {
    std::string out = "{\"cropItemList\":[";
    bool firstItem = true;
    for (int c = FirstCropOfMap(m.map); c <= LastCropOfMap(m.map) && c < static_cast<int>(crops.size()); ++c)
        for (auto& p : PlantsOf(m, c)) {
            if (!firstItem) out += ',';
            firstItem = false;
            out += "{\"x\":" + Num(p.x) + ",\"y\":" + Num(p.y) + "}";
        }
    return out + "]}";
}

}  // namespace content
