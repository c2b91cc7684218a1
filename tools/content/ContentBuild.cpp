/*
 * Builds the game's output folder from the content sources and collects problems instead of
 * stopping at the first. One builder object carries the shared state: sources are read first,
 * levels are checked and kept as text, tables are written, and bundles are then staged as folders,
 * packed and compared with the names they should hold. Later phases rely on earlier ones, as the
 * album bundle needs the album tables and the fertile-field pictures need the levels' targets.
 * Downloadable bundles are also hashed and held against a lock file, so changed content needs a
 * new revision.
 */
#include "tools/content/ContentBuild.h"

#include "tools/content/Audio.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/content/Png.h"
#include "game/farm/FFTip.h"
#include "tools/bundle/Packer.h"
#include "tools/content/Album.h"
#include "tools/content/Animators.h"
#include "tools/content/Localization.h"
#include "tools/content/PassTables.h"
#include "tools/content/Placeholder.h"
#include "tools/content/Tables.h"
#include "tools/levelgen/Curve.h"
#include "tools/levelgen/Handmade.h"
#include "tools/levelgen/LevelJson.h"
#include "tools/levelgen/LevelRules.h"
#include "tools/levelgen/Pcg32.h"
#include "tools/levelgen/Pins.h"
#include "tools/levelgen/Plan.h"
#include "tools/levelgen/Report.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace content {

namespace {

// Reads in binary mode so the bytes, PNG data included, arrive unchanged. On failure the output
// string keeps its former value, so callers that reuse one string must look at the result.
bool ReadText(const fs::path& p, std::string& out) {
    std::ifstream f(p, std::ios::binary);
    if (!f) return false;
    std::stringstream ss;
    ss << f.rdbuf();
    out = ss.str();
    return true;
}

// Writes to a temporary neighbour and renames it over the target, so an existing file stays in
// place while the new text is being written. Missing parent folders are created, which lets
// callers pass names containing slashes.
bool WriteText(const fs::path& p, const std::string& text) {
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    fs::path tmp = p;
    tmp += ".tmp";
    {
        // The stream lives in its own block so that it is flushed and closed before the rename
        // below.
        std::ofstream f(tmp, std::ios::binary);
        if (!f) return false;
        f << text;
        if (!f) return false;
    }
    fs::rename(tmp, p, ec);
    return !ec;
}

// One picture the build needs: its asset name, its size in pixels and a label passed to the
// placeholder painter. An empty label means that the inventory gave none.
struct Sprite {
    std::string name;
    int w = 0, h = 0;
    std::string label;
};

// A derived sprite list: a map's crop sprites ("crops", at w x h) or its background tiles ("tiles").
void Derive(const std::string& kind, int map, int w, int h, const std::vector<Crop>& crops, const World& world,
            std::vector<Sprite>& out) {
    if (kind == "crops") {
        // First crop index of the map: 0 for map 1, 11 for map 2, and then tens, so map 3 starts
        // at 10 * 3 - 10 = 20 and map 4 at 30. The loop also stops at the end of the crop table,
        // so a short table gives fewer sprites rather than a bad index. Each crop adds two
        // sprites, one per growth stage.
        int first = map == 1 ? 0 : map == 2 ? 11 : 10 * map - 10;
        int last = LastCropOfMap(map);
        for (int c = first; c <= last && c < static_cast<int>(crops.size()); ++c)
            for (const char* stage : {"成长", "成熟"}) out.push_back({crops[c].key + stage, w, h, "crop " + std::to_string(c)});
    } else if (kind == "tiles") {
        // Maps count from 1 while the vector counts from 0; this test guards the index below.
        if (map < 1 || map > static_cast<int>(world.maps.size())) throw std::runtime_error("no such map");
        const MapInfo& m = world.maps[map - 1];
        for (int t = 1; t <= m.tiles; ++t) {
            // The naming differs by map: tile 3 is "03" on map 4, "1-3" on map 1 and plain "3"
            // elsewhere. On map 4 the zero is added below 10 only, so tile 12 stays "12".
            std::string name = map == 4 ? (t < 10 ? "0" : "") + std::to_string(t)
                                        : map == 1 ? "1-" + std::to_string(t) : std::to_string(t);
            // Tiles are 2160 wide except the last, which takes the map's tail width. With 5 tiles,
            // 1 to 4 are 2160 x 1080 and tile 5 is tail x 1080. The w and h arguments play no part
            // here.
            out.push_back({name, t == m.tiles ? static_cast<int>(m.tail) : 2160, 1080, "tile " + std::to_string(t)});
        }
    } else {
        throw std::runtime_error("unknown derived list " + kind);
    }
}

// An inventory lists sprites, or derives them: a map's crop sprites or its tiles.
bool ReadInventory(const fs::path& file, const std::vector<Crop>& crops, const World& world, std::vector<Sprite>& out,
                   std::vector<std::string>& errors) {
    std::string text;
    if (!ReadText(file, text)) {
        errors.push_back(file.string() + ": missing");
        return false;
    }
    auto j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        errors.push_back(file.string() + ": not a JSON object");
        return false;
    }
    // A missing field, a wrong type and an unknown derived list all throw, and the handler turns
    // them into one problem line. Sprites appended before the throw stay in the output, so the
    // result has to be checked where a complete list matters.
    try {
        // The name and both sizes are required, only the label may be absent. A file may hold a
        // list and a derivation together; the derived sprites then follow the listed ones.
        if (j.contains("sprites"))
            for (auto& s : j["sprites"]) out.push_back({s.at("name").get<std::string>(), s.at("w").get<int>(), s.at("h").get<int>(), s.value("label", "")});
        if (j.contains("derived"))
        {
            const std::string kind = j["derived"].get<std::string>();
            // Only crops take their size from the inventory. Tiles get theirs from the world data,
            // so their file needs no w and h.
            const bool sized = kind == "crops";
            Derive(kind, j.at("map").get<int>(), sized ? j.at("w").get<int>() : 0, sized ? j.at("h").get<int>() : 0, crops,
                   world, out);
        }
    } catch (const std::exception& e) {
        errors.push_back(file.string() + ": " + e.what());
        return false;
    }
    return true;
}

// Sixteen digits with leading zeros, plus one byte for the terminator. A value of 255 gives
// 00000000000000ff, so hashes have equal length and compare as plain text.
std::string Hex(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// A bundle's folder before packing. The add methods write the asset's file and note it in the
// manifest; Finish must come last, since the packer learns the contents from the bundle.json it
// writes. The folder stays on disk when the object goes out of scope, which lets packing happen
// later from the path alone.
struct Stage {
    fs::path root;
    Json manifest = Json::object();

    Stage(const fs::path& dir, const std::string& name) : root(dir) {
        std::error_code ec;
        // Emptying the folder first matters for the lock: the hash covers whatever lies in it, so
        // a leftover from an earlier build would change the result.
        fs::remove_all(root, ec);
        fs::create_directories(root);
        manifest["name"] = name;
        manifest["assets"] = Json::array();
        // Stays empty, because the assets are listed one by one.
        manifest["include"] = Json::array();
    }
    bool Text(const std::string& name, const std::string& body) {
        std::string path = "text/" + name + ".json";
        // The manifest entry is made even when the write below fails. The result tells the caller
        // about the failure.
        manifest["assets"].push_back({{"name", name}, {"type", "text"}, {"path", path}});
        return WriteText(root / path, body);
    }
    bool Sprite(const std::string& name, const std::vector<uint8_t>& png) {
        std::string path = "sprite/" + name + ".png";
        manifest["assets"].push_back({{"name", name}, {"type", "sprite"}, {"path", path}});
        // The string serves only as a byte container for the PNG data.
        return WriteText(root / path, std::string(png.begin(), png.end()));
    }
    // For templates that have a body of their own. Templates drawn by a builder alone carry no
    // path and are added to the manifest directly by the callers.
    bool Template(const std::string& name, const std::string& builder, const std::string& body) {
        std::string path = "template/" + name + ".json";
        manifest["assets"].push_back({{"name", name}, {"type", "template"}, {"path", path}, {"builder", builder}});
        return WriteText(root / path, body);
    }
    void Atlas(const std::string& name, const std::vector<std::string>& sprites, const std::string& artDir) {
        Json a = {{"name", name}, {"type", "atlas"}, {"sprites", sprites}};
        // The folder is named relative to the stage and only when there is art. The callers must
        // have copied the pictures there; this method writes no file.
        if (!artDir.empty()) a["dir"] = artDir;
        manifest["assets"].push_back(a);
    }
    bool Finish() { return WriteText(root / "bundle.json", manifest.dump(1)); }
};

// State and phases of one build. The phases pass data through the members, so their order in Run
// matters, and each reports through Error and then carries on where it can.
struct Builder {
    // Only a reference is held, so the options must outlive the builder.
    const BuildOptions& opt;
    BuildResult result;
    fs::path src, out, stageRoot;
    World world;
    std::vector<Crop> crops;
    AlbumTables album;
    levelgen::Curve curve;
    levelgen::Pins pins;
    // Filled by CheckLevels; the level bundles take their file contents from here instead of
    // reading the disk again.
    std::map<std::string, std::string> levelText;  // level name -> file text
    std::map<std::string, std::vector<levelgen::TaskItem>> ffTargets;  // fertile-field level -> its targets
    // Keyed by name alone, so a later sprite of the same name replaces the earlier size. Run lends
    // this map to the placeholder painter through a pointer, so it has to stay alive and in place
    // until that pointer is reset.
    std::map<std::string, PlaceholderSpec> spriteSize;  // for the atlases' placeholders, by name
    // The first holds what versions.lock said before the build, the second collects the revision
    // and hash of each keyed bundle packed in this one.
    Json lock = Json::object(), newLock = Json::object();

    // The staging folder lies inside the output folder.
    explicit Builder(const BuildOptions& o) : opt(o), src(o.source), out(o.out), stageRoot(fs::path(o.out) / ".stage") {}

    void Error(const std::string& e) { result.errors.push_back(e); }

    bool Load(const fs::path& rel, std::string& text) {
        // Paths are taken relative to the content folder, and a failed read is reported here, so
        // callers need no message of their own for it.
        if (!ReadText(src / rel, text)) {
            Error(rel.string() + ": missing from content/");
            return false;
        }
        return true;
    }

    void ReadSources() {
        std::string text, error;
        // A failed Load has already reported itself and ends the condition early; the second Error
        // is reached only when the text was read but did not parse.
        if (Load("world.json", text) && !ParseWorld(text, world, error)) Error(error);
        if (Load("tables/crops.json", text) && !ParseCrops(text, crops, error)) Error(error);
        if (Load("levels/curve.json", text) && !levelgen::ParseCurve(text, curve, error)) Error(error);
        if (Load("levels/pins.json", text) && !levelgen::ParsePins(text, pins, error)) Error(error);
        // Read without Load because the file may be absent, as on a first build. The lock then
        // stays an empty object, and outside update mode CheckLock reports each bundle that has no
        // entry.
        if (ReadText(src / "versions.lock", text)) {
            lock = Json::parse(text, nullptr, false);
            if (lock.is_discarded() || !lock.is_object()) {
                Error("versions.lock: not a JSON object");
                // Replaced by an empty object so that the later lookups work on an object.
                lock = Json::object();
            }
        }
    }

    // ---------- levels ----------

    void CheckLevels() {
        // One slot per level file. A worker fills the text, the problems and the parsed level; the
        // read flag says whether the level may be used.
        struct File {
            fs::path path;
            std::string name, text;
            bool hand = false;
            std::vector<std::string> errors;
            levelgen::Level level;
            bool read = false;
        };
        std::vector<File> files;
        // Sorted within each folder, since directory order is unspecified. The collecting order
        // also decides which file wins when a level exists twice.
        auto collect = [&](const fs::path& dir, bool hand) {
            std::vector<fs::path> found;
            for (auto& f : fs::directory_iterator(dir))
                if (f.path().extension() == ".json") found.push_back(f.path());
            std::sort(found.begin(), found.end());
            for (auto& p : found) files.push_back({p, p.stem().string(), "", hand, {}, {}, false});
        };
        // The handmade folder goes first, so a handmade level is kept and a generated one of the
        // same name is reported as the duplicate.
        if (fs::is_directory(src / "levels/handmade")) collect(src / "levels/handmade", true);
        std::vector<fs::path> mapDirs;
        for (auto& d : fs::directory_iterator(src / "levels"))
            if (d.is_directory() && d.path().filename().string().rfind("map", 0) == 0) mapDirs.push_back(d.path());
        // The order is by path text, so map10 comes before map2. It affects only the order of
        // reports and of duplicates.
        std::sort(mapDirs.begin(), mapDirs.end());
        for (auto& d : mapDirs) collect(d, false);
        if (fs::is_directory(src / "levels/ff")) collect(src / "levels/ff", false);

        // Every file is checked on its own, so the checks run side by side.
        levelgen::CheckOptions check;
        check.pins = &pins;
        // Each fetch hands out an index once, so no two threads touch the same slot and the slots
        // need no lock. The shared options are set up before the threads start.
        std::atomic<size_t> next{0};
        auto worker = [&] {
            for (size_t i = next++; i < files.size(); i = next++) {
                File& f = files[i];
                if (!ReadText(f.path, f.text)) {
                    f.errors.push_back("cannot be read");
                    continue;
                }
                // Parsing follows only when the text checks found nothing. The handmade rules need
                // a parsed level, so they come last and apply to handmade files alone.
                f.errors = levelgen::CheckLevelText(f.text, f.name, check);
                std::string e;
                if (f.errors.empty() && levelgen::ReadLevel(f.text, f.level, e)) {
                    f.read = true;
                    if (f.hand)
                        for (auto& he : levelgen::CheckHandmade(f.level, f.name)) f.errors.push_back(he);
                }
            }
        };
        // hardware_concurrency may return 0 when the number is unknown; the clamp then still gives
        // one thread, and a large machine gets at most eight.
        unsigned jobs = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
        std::vector<std::thread> threads;
        for (unsigned t = 0; t < jobs; ++t) threads.emplace_back(worker);
        for (auto& t : threads) t.join();

        levelgen::Coverage cov;
        std::set<std::string> handmade;
        // Merging starts after the join and runs on one thread in collecting order, so the reports
        // come out the same whichever worker finished first.
        for (auto& f : files) {
            if (levelText.count(f.name)) {
                Error("level " + f.name + " exists twice (" + f.path.string() + ")");
                // The first file's text is kept. The duplicate is dropped whole, along with its
                // own problems, until the clash is resolved.
                continue;
            }
            levelText[f.name] = std::move(f.text);
            // Handmade levels stay out of the coverage counts, and a level that was not read has
            // nothing to count.
            if (f.hand) handmade.insert(f.name);
            else if (f.read) levelgen::Count(cov, f.name, f.level);
            // The targets are needed again when the fertile-field atlas is checked for the
            // pictures they show.
            if (f.read && levelgen::FertileFieldId(f.name) > 0) ffTargets[f.name] = f.level.task;
            for (auto& err : f.errors) Error("level " + f.name + " (" + fs::relative(f.path, src).string() + "): " + err);
        }
        // What the maps must show, and the solver's verdicts on every generated level.
        std::string text, error;
        std::vector<levelgen::Verdict> verdicts;
        if (Load("levels/coverage.json", text) && !levelgen::ParseVerdicts(text, verdicts, error)) Error(error);
        std::set<std::string> judged;
        std::vector<levelgen::Verdict> present;
        for (auto& v : verdicts) {
            // Two views of the same list: every verdict marks its name as judged, but only
            // verdicts whose level file exists go into the coverage. A verdict left over from a
            // removed level therefore adds nothing.
            judged.insert(v.name);
            if (levelText.count(v.name)) present.push_back(v);
        }
        for (auto& [name, t] : levelText)
            if (!handmade.count(name) && !judged.count(name)) Error("level " + name + " has no solver verdict in levels/coverage.json");
        levelgen::AddVerdicts(cov, present, curve);
        for (auto& gap : levelgen::CoverageGaps(cov, curve)) Error("coverage: " + gap);
        CheckFertileFieldIds();
    }

    // The fertile-field count the manifest offers: 15 levels a field, field f on crop f + 2.
    int FertileFieldCount() const { return 15 * std::max(0, static_cast<int>(crops.size()) - 3); }

    // With 40 crops the count is 15 * (40 - 3) = 555, giving the names of ids 1 to 555. Three
    // crops or fewer give an empty list.
    std::vector<std::string> FertileFieldNames() const {
        std::vector<std::string> names;
        for (int id = 1; id <= FertileFieldCount(); ++id) names.push_back(levelgen::FertileFieldName(id));
        return names;
    }

    // Fertile-field ids run from 1 without gaps up to the manifest's count.
    void CheckFertileFieldIds() {
        const int want = FertileFieldCount();
        std::set<int> ids;
        for (auto& [name, text] : levelText) {
            // Finding the prefix at position 0 means the name starts with it; other levels are
            // passed over.
            if (name.rfind("FF_Level", 0) != 0) continue;
            const int id = levelgen::FertileFieldId(name);
            if (id <= 0) Error("level " + name + ": not a fertile-field id");
            else if (id > want) Error("level " + name + " lies beyond ff_level_Count " + std::to_string(want));
            else ids.insert(id);
        }
        // Neighbouring gaps are joined into one message. With 10 wanted and 1, 2 and 6 present, id
        // 3 stretches to last = 5 and reports 3 to 5; then 7 stretches to 10.
        for (int id = 1; id <= want; ++id) {
            if (ids.count(id)) continue;
            int last = id;
            while (last + 1 <= want && !ids.count(last + 1)) ++last;
            Error(id == last ? "fertile fields: FF_Level" + std::to_string(id) + " is missing"
                             : "fertile fields: FF_Level" + std::to_string(id) + " to FF_Level" + std::to_string(last) + " are missing");
            // Continues behind the reported range; the loop's own increment steps to the next id.
            id = last;
        }
    }

    // ---------- bundles ----------

    // Art in content/sprites/art/<folder>/<name>.png replaces a placeholder; art
    // under a name no inventory lists is an error.
    std::vector<std::string> ArtNames(const std::string& folder, const std::vector<Sprite>& listed) {
        std::vector<std::string> names;
        fs::path dir = src / "sprites/art" / folder;
        // No art folder simply means no art, which is not a problem.
        if (!fs::is_directory(dir)) return names;
        std::set<std::string> known;
        for (auto& s : listed) known.insert(s.name);
        for (auto& f : fs::directory_iterator(dir)) {
            if (f.path().extension() != ".png") continue;
            std::string n = f.path().stem().string();
            // An unlisted picture is reported but still returned. Some callers want only this
            // check and drop the list; others use it to see whether an art folder has to be
            // copied.
            if (!known.count(n)) Error("sprites/art/" + folder + "/" + f.path().filename().string() + " is in no inventory");
            names.push_back(n);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<uint8_t> Picture(const std::string& folder, const Sprite& s, bool gradient) {
        std::string art;
        // A drawn picture always comes before a placeholder, and its file is used as it is,
        // without comparing its size with the inventory.
        if (ReadText(src / "sprites/art" / folder / (s.name + ".png"), art)) return std::vector<uint8_t>(art.begin(), art.end());
        // Placeholders depend on name and size only; the maps share most tile names.
        const std::string key = PictureKey(s, gradient);
        auto it = painted.find(key);
        // Painted on the first request and reused afterwards. The folder is not part of the key,
        // so maps that share a tile name and size share the picture. The scene tiles are already
        // present, put there by Bundles.
        if (it == painted.end()) it = painted.emplace(key, PlaceholderPng(s.name, s.w, s.h, gradient, s.label)).first;
        return it->second;
    }
    static std::string PictureKey(const Sprite& s, bool gradient) {
        // Tile "3" of full width with gradient gives "3|2160x1080g". The trailing g keeps plain
        // and gradient pictures of one sprite apart.
        return s.name + "|" + std::to_string(s.w) + "x" + std::to_string(s.h) + (gradient ? "g" : "");
    }
    // Placeholder PNGs by PictureKey. Bundles also fills it from several threads, and there each
    // entry is created beforehand on the main thread.
    std::map<std::string, std::vector<uint8_t>> painted;

    void Placeholders(const std::vector<Sprite>& sprites) {
        // Has to run before the atlas that uses these names is packed, because the sizes are
        // looked up by name.
        for (auto& s : sprites) spriteSize[s.name] = {s.w, s.h, s.label};
    }

    // Packs and checks at once, for stages whose Finish has already run. An empty lock key marks a
    // bundle without a revision of its own.
    void Pack(const fs::path& stageDir, const fs::path& outFile, const std::vector<std::string>& expected,
              const std::string& lockKey) {
        Record(bundle::PackFolder(stageDir.string(), outFile.string()), stageDir, outFile, expected, lockKey);
    }

    // Runs work(i) for i below n on a few threads.
    static void SideBySide(size_t n, const std::function<void(size_t)>& work) {
        // Workers draw indices from a shared counter until it reaches n, and the call returns
        // after all have ended. The work for different indices must not share unguarded data, and
        // it must not throw: an exception leaving a thread ends the program.
        std::atomic<size_t> next{0};
        unsigned jobs = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
        std::vector<std::thread> threads;
        for (unsigned t = 0; t < jobs; ++t)
            threads.emplace_back([&] {
                for (size_t i = next++; i < n; i = next++) work(i);
            });
        for (auto& t : threads) t.join();
    }

    // What Record needs once the packing is done. It is copied out of the staging code, whose
    // objects are gone by then.
    struct PendingPack {
        fs::path stage, outFile;
        std::vector<std::string> names;
        std::string lockKey;
    };
    std::vector<PendingPack> pending;

    // Packs the staged bundles side by side, then checks them in staging order.
    void PackPending() {
        // Sized in advance so that each thread writes only its own element. Record changes the
        // problem list and the new lock, so it runs after the threads have ended, one bundle at a
        // time.
        std::vector<bundle::PackResult> results(pending.size());
        SideBySide(pending.size(), [&](size_t i) { results[i] = bundle::PackFolder(pending[i].stage.string(), pending[i].outFile.string()); });
        for (size_t i = 0; i < pending.size(); ++i)
            Record(results[i], pending[i].stage, pending[i].outFile, pending[i].names, pending[i].lockKey);
        // Emptied so that a second call would not pack the same stages again.
        pending.clear();
    }

    void Record(const bundle::PackResult& r, const fs::path& stageDir, const fs::path& outFile,
                const std::vector<std::string>& expected, const std::string& lockKey) {
        if (!r.ok) {
            Error(outFile.filename().string() + ": " + r.error);
            return;
        }
        // The names are compared in both directions: an expected asset must be in the archive, and
        // the archive may hold nothing unexpected. A mismatch is reported, but the file still
        // counts as written.
        std::set<std::string> got(r.names.begin(), r.names.end());
        for (auto& n : expected)
            if (!got.count(n)) Error(outFile.filename().string() + ": missing asset " + n);
        std::set<std::string> want(expected.begin(), expected.end());
        for (auto& n : r.names)
            if (!want.count(n)) Error(outFile.filename().string() + ": asset " + n + " is in no inventory");
        result.written.push_back(fs::relative(outFile, out).string());
        // The hash covers the staged files, bundle.json included, rather than the archive.
        if (!lockKey.empty()) CheckLock(lockKey, HashFolder(stageDir.string()));
    }

    // A downloadable file whose content changed keeps no old version number.
    void CheckLock(const std::string& key, const std::string& hash) {
        // A key without a revision counts as revision 0 so that the comparison can go on, and the
        // gap is reported on the next line.
        int revision = world.revisions.count(key) ? world.revisions.at(key) : 0;
        if (!world.revisions.count(key)) Error("world.json: no revision for " + key);
        // Recorded before the update test, since in update mode this entry is what ends up in
        // versions.lock.
        newLock[key] = {{"revision", revision}, {"hash", hash}};
        if (opt.updateLock) return;
        if (!lock.contains(key)) {
            Error("versions.lock: no entry for " + key + "; run qb-content with --update-lock");
            return;
        }
        int lockedRevision = lock[key].value("revision", 0);
        std::string lockedHash = lock[key].value("hash", "");
        // With revision 3 locked, changed content at revision 3 asks for a raise. Changed content
        // at revision 4 means the raise was made and only the lock is behind; so does a new
        // revision with unchanged content. Equal hash and revision pass in silence.
        if (lockedHash != hash && lockedRevision == revision)
            Error(key + " changed but its revision is still " + std::to_string(revision) +
                  ": raise it in content/world.json, then run qb-content with --update-lock");
        else if (lockedHash != hash || lockedRevision != revision)
            Error(key + ": versions.lock is behind content/world.json; run qb-content with --update-lock");
    }

    void LevelBundle(const std::string& stageName, const std::vector<std::string>& names, const fs::path& outFile,
                     const std::string& lockKey) {
        Stage st(stageRoot / stageName, outFile.filename().string());
        for (auto& n : names) {
            auto it = levelText.find(n);
            if (it == levelText.end()) {
                // The name stays in the expected list, so if packing succeeds Record reports the
                // missing asset as well.
                Error(outFile.filename().string() + ": level file " + n + " is missing from content/levels");
                continue;
            }
            if (!st.Text(n, it->second)) Error("cannot stage " + n);
        }
        st.Finish();
        Pack(st.root, outFile, names, lockKey);
    }

    // Sources are checked before they are staged. The streaming and resource bundles are packed on
    // the spot; the scene, album, fertile-field and jigsaw bundles are only queued and packed
    // together at the end.
    void Bundles() {
        // The local levels: maps 1 and 2 with their replay and ice files.
        auto local = LocalLevelNames(curve.replays, curve.iceLevels);
        // Ships with the game, so it has no lock key.
        LevelBundle("locallevel", local, out / "streaming/locallevel.ab", "");
        for (int m = 3; m <= static_cast<int>(world.maps.size()); ++m) {
            // One string serves as path below the served folder and as key in the revisions and
            // the lock. For map 3 it is maps/levelfile3.ab.
            std::string key = "maps/levelfile" + std::to_string(m) + ".ab";
            LevelBundle("levelfiles" + std::to_string(m), MapLevelNames(m), out / "served/quillbrook_farm" / key, key);
        }
        const auto ffNames = FertileFieldNames();
        LevelBundle("ff_levels", ffNames, out / "served/quillbrook_farm/ff/ff_levels.ab", "ff/ff_levels.ab");
        // Every level file belongs to a bundle.
        std::set<std::string> placed(local.begin(), local.end());
        // The union of all names the bundles asked for. A level file outside it would be checked
        // but never shipped, so it is reported.
        placed.insert(ffNames.begin(), ffNames.end());
        for (int m = 3; m <= static_cast<int>(world.maps.size()); ++m)
            for (auto& n : MapLevelNames(m)) placed.insert(n);
        for (auto& [name, text] : levelText)
            if (!placed.count(name)) Error("level " + name + " belongs to no bundle");

        std::vector<Sprite> titles, cropSprites, tiles;
        ReadInventory(src / "sprites/localasset.json", crops, world, titles, result.errors);
        ReadInventory(src / "sprites/crop1Atlas.json", crops, world, cropSprites, result.errors);
        ReadInventory(src / "sprites/tiles1.json", crops, world, tiles, result.errors);
        // The built-in button atlas must list the buttons the game's panels name.
        if (fs::exists(src / "sprites/atlasButton.json")) {
            // Reached only when the inventory exists; this atlas may be absent, unlike those read
            // without an existence test.
            std::vector<Sprite> buttons;
            ReadInventory(src / "sprites/atlasButton.json", crops, world, buttons, result.errors);
            for (const char* needed : {"绿色按钮-通用", "灰色按钮", "蓝色按钮-通用", "绿色按钮", "灰色按钮-旧", "free"})
                if (std::none_of(buttons.begin(), buttons.end(), [&](const Sprite& b) { return b.name == needed; }))
                    Error(std::string("sprites/atlasButton.json lacks the button ") + needed);
        }
        // The entry dialog's atlas must list the booster badge and icons its toggles name
        // and the booster introduction button's two pictures.
        {
            // Names are compared byte for byte. The one for the table Wild item contains two
            // look-alike characters in a row and must be kept exactly so here and in the
            // inventory.
            std::vector<Sprite> entrance;
            if (ReadInventory(src / "sprites/entranceAtlas.json", crops, world, entrance, result.errors))
                for (const char* needed : {"道具数量框", "风车牌道具", "桌⾯面Wild牌道具", "手牌框道具", "i图标", "下箭头图标"})
                    if (std::none_of(entrance.begin(), entrance.end(), [&](const Sprite& b) { return b.name == needed; }))
                        Error(std::string("sprites/entranceAtlas.json lacks the sprite ") + needed);
        }
        // The UI atlas must list the coin shop's four card pictures, and name the highlight material the shop uses.
        {
            std::vector<Sprite> shop;
            // An unreadable inventory has already reported itself; skipping the block avoids a
            // long list of missing names that follows from it.
            if (ReadInventory(src / "sprites/atlasUI.json", crops, world, shop, result.errors)) {
                std::vector<std::string> needed = {"商店-内容底大蓝", "商店-内容底大黄", "商店-内容数字底蓝", "商店-内容数字底",
                                                   "商店-金币图2", "商店-道具-免费券", "商店-道具-撤回", "商店-道具-wild-new",
                                                   "商店-道具-加5new",
                                                   // the piggy bank's panels and the end-of-level pack offer
                                                   "存钱罐-小猪", "存钱罐-锤子", "存钱罐-彩带", "存钱罐-进度条",
                                                   "endprop_bg1", "endprop_bg2", "endprop_bg3",
                                                   // the mysterious gift's undo icon
                                                   "游戏中-后退"};
                // The sign-in cards' tags and backgrounds.
                for (int i = 0; i <= 7; ++i)
                    for (const char* part : {"签到-内容底上", "签到-内容底下"}) needed.push_back(part + std::to_string(i));
                // The gem tournament's rows, boxes, gem and stage marks.
                for (const char* r : {"rubyrush_row", "rubyrush_row_player", "rubyrush_box", "rubyrush_box_open",
                                      "rubyrush_gem", "rubyrush_mark_600", "rubyrush_mark_1200", "rubyrush_mark_1800"})
                    needed.push_back(r);
                // 41 names by now: 17 written out above, 8 sign-in cards with 2 parts each, and 8
                // for the tournament.
                for (const std::string& name : needed)
                    if (std::none_of(shop.begin(), shop.end(), [&](const Sprite& b) { return b.name == name; }))
                        Error("sprites/atlasUI.json lacks the sprite " + name);
                // The inventory reader keeps only the sprites, so the text is read again for the
                // material field. A missing field reads as empty and fails the comparison.
                std::string text;
                ReadText(src / "sprites/atlasUI.json", text);
                auto inventory = Json::parse(text, nullptr, false);
                if (!inventory.is_object() || inventory.value("material", "") != "Flash")
                    Error("sprites/atlasUI.json: the shop's highlight material must be Flash");
            }
        }
        // The crop master's atlas must list every basket, digit and reward icon the game paints and names.
        {
            std::vector<Sprite> baskets;
            if (ReadInventory(src / "sprites/basketAtlas.json", crops, world, baskets, result.errors)) {
                // The list grows to 46 names: these 2, 5 kinds with 3 parts each, the numbers 0 to
                // 20 and 8 reward icons.
                std::vector<std::string> needed = {"有盖篮子", "wooden有盖篮子"};
                for (const char* g : {"wooden", "steel", "golden", "ruby", "mega"})
                    for (const char* part : {"篮子完整-迷你", "篮子里面", "篮子外面"}) needed.push_back(std::string(g) + part);
                for (int i = 0; i <= 20; ++i) needed.push_back(std::to_string(i));
                for (const char* r : {"奖励-免费券", "奖励-加5", "奖励-撤回", "奖励-金币", "奖励-wild", "奖励-风车牌道具",
                                      "奖励-桌⾯面Wild牌道具", "奖励-手牌框道具"})
                    needed.push_back(r);
                for (const auto& n : needed)
                    if (std::none_of(baskets.begin(), baskets.end(), [&](const Sprite& b) { return b.name == n; }))
                        Error("sprites/basketAtlas.json lacks the sprite " + n);
            }
        }
        // The map screen's atlas must list the level button pictures at their size, and the button's parts.
        if (fs::exists(src / "sprites/atlasmainPanelUI.json")) {
            std::vector<Sprite> map;
            ReadInventory(src / "sprites/atlasmainPanelUI.json", crops, world, map, result.errors);
            // Returns a pointer into the list, or null when the name is absent. The list must not
            // change while the pointer is in use.
            auto find = [&](const std::string& name) {
                auto it = std::find_if(map.begin(), map.end(), [&](const Sprite& s) { return s.name == name; });
                return it == map.end() ? nullptr : &*it;
            };
            for (const char* needed : {"地图页-关卡5", "地图页-关卡6"}) {
                const Sprite* s = find(needed);
                // Size is tested only for a listed sprite; the null test has to come first.
                if (!s) Error(std::string("sprites/atlasmainPanelUI.json lacks the level button ") + needed);
                else if (s->w != 110 || s->h != 110) Error(std::string("sprites/atlasmainPanelUI.json: ") + needed + " is not 110 x 110");
            }
            for (const char* needed : {"地图页-星星", "地图页-存钱罐", "地图页-花", "地图页-头像", "GOLD", "FREE", "hub_harvest",
                                       "hub_harvestUpgrade", "hub_pass", "hub_lock", "hub_offer1", "hub_offer2",
                                       "comeback_coins"})
                if (!find(needed)) Error(std::string("sprites/atlasmainPanelUI.json lacks ") + needed);
        }
        // The second UI atlas must list the mysterious gift's three boxes and lids.
        {
            std::vector<Sprite> gifts;
            if (ReadInventory(src / "sprites/atlasUI2.json", crops, world, gifts, result.errors))
                for (int n = 1; n <= 3; ++n)
                    for (const char* part : {"礼物盒", "礼物盖"}) {
                        // Two parts for each of the numbers 1 to 3 make six names.
                        const std::string name = part + std::to_string(n);
                        if (std::none_of(gifts.begin(), gifts.end(), [&](const Sprite& b) { return b.name == name; }))
                            Error("sprites/atlasUI2.json lacks the sprite " + name);
                    }
        }
        // The pass atlas must list every reward picture, bonus icon, frame and mission badge the pass names.
        {
            std::vector<Sprite> pass;
            if (ReadInventory(src / "sprites/passAtlas.json", crops, world, pass, result.errors))
                for (const char* needed :
                     {"列表道具-金币少", "列表道具-金币多", "列表道具-免费门票", "列表道具+5", "列表道具-撤回", "列表道具-wild",
                      "列表道具-风车牌", "列表道具-card slot", "列表道具-wild掉落", "列表道具速度+2h", "列表道具收获+30%",
                      "列表道具-门票折扣25%20min", "列表道具-门票折扣25%", "列表道具金币+30%", "列表道具pick+2", "列表道具卡包3",
                      "列表道具卡包4", "列表道具卡包5", "特权图标-金币+10%", "特权图标-金币+30%", "FREE列表", "FREE列表-未解锁",
                      "GOLD列表", "GOLD列表-未解锁", "已解锁等级框", "未解锁等级框", "剩余时间-时间框", "剩余时间-结束", "锁",
                      "积分+1", "积分+5"})
                    if (std::none_of(pass.begin(), pass.end(), [&](const Sprite& b) { return b.name == needed; }))
                        Error(std::string("sprites/passAtlas.json lacks the sprite ") + needed);
        }
        // The sizes are registered before the first atlas below is packed.
        Placeholders(titles);
        Placeholders(cropSprites);
        Placeholders(tiles);
        {
            Stage st(stageRoot / "localasset", "localasset.ab");
            std::vector<std::string> names;
            // Called for its check alone: art that no inventory lists gets reported. The pictures
            // themselves are fetched one by one through Picture.
            ArtNames("localasset", titles);
            for (auto& s : titles) {
                st.Sprite(s.name, Picture("localasset", s, false));
                names.push_back(s.name);
            }
            st.Finish();
            Pack(st.root, out / "streaming/localasset.ab", names, "");
        }
        {
            Stage st(stageRoot / "map1+2", "map1+2.ab");
            // The atlas counts as one asset. Its sprites go into a list of their own, as Record
            // would otherwise look for each as a separate asset.
            std::vector<std::string> names = {"crop1Atlas"}, atlasSprites;
            for (auto& s : cropSprites) atlasSprites.push_back(s.name);
            std::string artDir;
            // The art is copied into the stage because the manifest names its folder relative to
            // the stage. Other file types in the folder are left behind.
            if (!ArtNames("crop1Atlas", cropSprites).empty()) {
                artDir = "art/crop1Atlas";
                fs::create_directories(st.root / artDir);
                for (auto& f : fs::directory_iterator(src / "sprites/art/crop1Atlas"))
                    if (f.path().extension() == ".png") fs::copy_file(f.path(), st.root / artDir / f.path().filename());
            }
            st.Atlas("crop1Atlas", atlasSprites, artDir);
            ArtNames("map1", tiles);
            for (auto& s : tiles) {
                st.Sprite(s.name, Picture("map1", s, true));
                names.push_back(s.name);
            }
            st.Finish();
            Pack(st.root, out / "streaming/map1+2.ab", names, "");
        }
        // The built-in plant pictures of maps 1 and 2, a one-atlas bundle among the resources.
        {
            // These sprites are derived in code at 160 x 160 rather than read from an inventory.
            // The map count is tested first because deriving crops does not test the map number
            // itself.
            std::vector<Sprite> builtIn;
            for (int m : {1, 2})
                if (m <= static_cast<int>(world.maps.size())) Derive("crops", m, 160, 160, crops, world, builtIn);
            // May replace sizes registered for the same names above. The map1+2 atlas has been
            // packed by now, so its pictures keep their own sizes.
            Placeholders(builtIn);
            Stage st(stageRoot / "cropAtlas", "cropAtlas.ab");
            std::vector<std::string> atlasSprites;
            for (auto& s : builtIn) atlasSprites.push_back(s.name);
            st.Atlas("cropAtlas", atlasSprites, "");
            st.Finish();
            Pack(st.root, out / "resources/cropAtlas.ab", {"cropAtlas"}, "");
        }
        // The translated pictures: only English ships.
        {
            std::vector<Sprite> pictures;
            ReadInventory(src / "sprites/english.json", crops, world, pictures, result.errors);
            Placeholders(pictures);
            Stage st(stageRoot / "english", "english.ab");
            std::vector<std::string> names;
            ArtNames("english", pictures);
            for (auto& s : pictures) {
                st.Sprite(s.name, Picture("english", s, false));
                names.push_back(s.name);
            }
            st.Finish();
            Pack(st.root, out / "streaming/TranslationImage/english.ab", names, "");
        }
        // The maps' tiles share most names and sizes: paint each picture once, side by side.
        std::vector<Sprite> allTiles;
        // Starts at 2, as map 1's tiles come from their own inventory and were staged above. A
        // failed derivation is passed over here because SceneBundle derives the list again and
        // reports it.
        for (int m = 2; m <= static_cast<int>(world.maps.size()); ++m) {
            std::vector<Sprite> tiles;
            try {
                Derive("tiles", m, 0, 0, crops, world, tiles);
            } catch (const std::exception&) {
            }
            for (auto& t : tiles)
                if (!painted.count(PictureKey(t, true))) {
                    // Creates an empty entry, which both marks the key as taken and fixes the
                    // map's structure. The threads below then only replace values of existing
                    // entries, each a different one, so they need no lock.
                    painted[PictureKey(t, true)];
                    allTiles.push_back(t);
                }
        }
        SideBySide(allTiles.size(), [&](size_t i) {
            painted.at(PictureKey(allTiles[i], true)) = PlaceholderPng(allTiles[i].name, allTiles[i].w, allTiles[i].h, true);
        });
        // Runs on one thread after the painting, so Picture finds each tile's placeholder ready.
        // This and the next three calls register sizes and queue stages, which must be finished
        // before PackPending starts its threads.
        for (int m = 2; m <= static_cast<int>(world.maps.size()); ++m) SceneBundle(m);
        AlbumBundle();
        FertileFieldResourceBundle();
        JigsawBundles();
        PackPending();
    }

    // The scene bundle of map m (2 and up): its crop atlas, its level-button
    // layout and its background tiles.
    void SceneBundle(int m) {
        const std::string n = std::to_string(m);
        std::vector<Sprite> cropSprites, tiles;
        // Without sprite lists the bundle cannot be staged, so it is reported and given up while
        // the other maps go on.
        try {
            Derive("crops", m, 160, 160, crops, world, cropSprites);
            Derive("tiles", m, 0, 0, crops, world, tiles);
        } catch (const std::exception& e) {
            Error("scene" + n + ".ab: " + e.what());
            return;
        }
        Placeholders(cropSprites);
        Stage st(stageRoot / ("scene" + n), "scene" + n + ".ab");
        // Map 5, for example, expects crop5Atlas, LevelMap5, then MapCropMgr5 and its tile names.
        std::vector<std::string> names = {"crop" + n + "Atlas", "LevelMap" + n}, atlasSprites;
        for (auto& s : cropSprites) atlasSprites.push_back(s.name);
        st.Atlas("crop" + n + "Atlas", atlasSprites, "");
        // Layout problems are reported but the layout is staged all the same, so the remaining
        // checks of this bundle still run.
        for (auto& e : CheckLevelMap(world.maps[m - 1])) Error(e);
        st.Text("LevelMap" + n, LevelMapJson(world.maps[m - 1]));
        // Map 3's crop layer is built in only.
        if (m != 3) {
            const std::string layer = MapCropLayerJson(world.maps[m - 1], crops);
            for (auto& e : CheckMapCropLayer(world.maps[m - 1], layer)) Error(e);
            st.Template("MapCropMgr" + n, "MapCropMgr", layer);
            names.push_back("MapCropMgr" + n);
        }
        for (auto& s : tiles) {
            st.Sprite(s.name, Picture("map" + n, s, true));
            names.push_back(s.name);
        }
        st.Finish();
        const std::string key = "maps/scene" + n + ".ab";
        // Only the path of the stage is kept. The names must match the manifest exactly, since
        // Record compares both ways.
        pending.push_back({st.root, out / "served/quillbrook_farm" / key, names, key});
    }

    // The jigsaw bundles: chapter 0 in jigsaw_main.ab and the served chapter
    // files, each with its three pictures and its title table. Every chapter
    // needs an English title in tables/chapters.json.
    void JigsawBundles() {
        std::string text;
        if (!Load("tables/chapters.json", text)) return;
        const Json table = Json::parse(text, nullptr, false);
        if (!table.is_object() || !table.contains("titles") || !table["titles"].is_object()) {
            Error("tables/chapters.json has no object titles");
            return;
        }
        // Stages one chapter. For chapter 5 the title key is chapter_5, the staging folder
        // jigsaw-chapter_5 and the lock key jigsaw/chapter_5.ab. A chapter without a title is
        // reported and skipped, and the others are still made.
        auto chapter = [&](const std::string& key, const std::string& label, const std::string& bundleName,
                           const fs::path& outFile, const std::string& lockKey) {
            const Json& titles = table["titles"];
            if (!titles.contains(key) || !titles[key].is_string() || titles[key].get<std::string>().empty()) {
                Error("tables/chapters.json: " + key + " has no English title");
                return;
            }
            Stage st(stageRoot / ("jigsaw-" + key), bundleName);
            std::vector<std::string> names;
            for (int k = 0; k < 3; ++k) {
                const std::string name = "JigsawSp" + std::to_string(k);
                // The asset names are the same in every chapter, while the painted text differs:
                // "Chapter 5 picture 1" to "Chapter 5 picture 3". The pictures bypass the shared
                // cache.
                st.Sprite(name, PlaceholderPng(label + " picture " + std::to_string(k + 1), 1200, 900, false));
                names.push_back(name);
            }
            Json items = Json::array();
            // A one-entry list in the key and value form, holding the English title only.
            items.push_back({{"key", "English"}, {"value", titles[key].get<std::string>()}});
            st.Text("json", Json{{"LocalizationItemList", items}}.dump());
            names.push_back("json");
            if (key == "main") {
                // The screen's piece icon and the templates of the jigsaw panels, drawn by the game's builders.
                st.Sprite("JigsawIconPiece", PlaceholderPng("Piece", 128, 128, false));
                names.push_back("JigsawIconPiece");
                for (const char* panel : {"JigsawRecallPanel", "JigsawRecallAddBoxPanel", "JigsawRecallBuyPanel",
                                          "JigsawRecallStatrPanel", "JigsawRecallEndPanel", "JigsawRecallCompletePanel",
                                          "JigsawRecallTipPanel", "JigsawRecallPreviewPanel"}) {
                    const std::string tpl = std::string("UI/") + panel + ".tpl";
                    // Entered directly because these templates consist of a builder name without a
                    // file; Stage::Template would write one and add a path.
                    st.manifest["assets"].push_back(
                        {{"name", tpl}, {"type", "template"}, {"builder", std::string("Jigsaw/") + panel}});
                    names.push_back(tpl);
                }
            }
            st.Finish();
            pending.push_back({st.root, outFile, names, lockKey});
        };
        // The main chapter is always attempted; the numbered ones follow the world's chapter list.
        // Its file lies at the top of the served folder, theirs in jigsaw.
        chapter("main", "Chapter 1", "jigsaw_main.ab", out / "served/quillbrook_farm/jigsaw_main.ab", "jigsaw_main.ab");
        for (int n : world.chapters) {
            const std::string name = "chapter_" + std::to_string(n);
            chapter(name, "Chapter " + std::to_string(n), name + ".ab", out / "served/quillbrook_farm/jigsaw" / (name + ".ab"),
                    "jigsaw/" + name + ".ab");
        }
    }

    // The album bundle: its two configuration texts and the atlases "Album"
    // and "AlbumCards", whose inventories must hold every name the tables use.
    void AlbumBundle() {
        std::vector<Sprite> albumSprites, cardSprites;
        ReadInventory(src / "sprites/Album.json", crops, world, albumSprites, result.errors);
        ReadInventory(src / "sprites/AlbumCards.json", crops, world, cardSprites, result.errors);
        // Stages one atlas. Each name the tables use must be listed, while a listed name the
        // tables do not use is allowed. The listed names, not the used ones, go into the atlas.
        auto atlas = [&](const std::string& name, const std::vector<Sprite>& listed, const std::vector<std::string>& used,
                         Stage& st) {
            std::set<std::string> have;
            std::vector<std::string> names;
            for (auto& s : listed) {
                have.insert(s.name);
                names.push_back(s.name);
            }
            for (auto& n : used)
                if (!have.count(n)) Error("album: sprite " + n + " is missing from sprites/" + name + ".json");
            Placeholders(listed);
            std::string artDir;
            if (!ArtNames(name, listed).empty()) {
                artDir = "art/" + name;
                fs::create_directories(st.root / artDir);
                for (auto& f : fs::directory_iterator(src / "sprites/art" / name))
                    if (f.path().extension() == ".png") fs::copy_file(f.path(), st.root / artDir / f.path().filename());
            }
            st.Atlas("Atlas/" + name + ".atlas", names, artDir);
        };
        Stage st(stageRoot / "album", "album.ab");
        // The asset name and the file path differ here, Config/AlbumConfig.json against
        // text/AlbumConfig.json. Stage::Text derives the path from the name, so the entry is made
        // by hand. The bodies come from Tables, which must have run.
        for (auto [name, body] : {std::pair<std::string, std::string>{"AlbumConfig", album.albumConfigJson},
                                  {"StarCenterSO", album.starCenterJson}}) {
            const std::string path = "text/" + name + ".json";
            st.manifest["assets"].push_back({{"name", "Config/" + name + ".json"}, {"type", "text"}, {"path", path}});
            if (!WriteText(st.root / path, body)) Error("cannot stage " + path);
        }
        atlas("Album", albumSprites, album.albumSprites, st);
        atlas("AlbumCards", cardSprites, album.cardSprites, st);
        // The panels and views are drawn by the game's builders of these names.
        std::vector<std::string> names = {"Config/AlbumConfig.json", "Config/StarCenterSO.json", "Atlas/Album.atlas",
                                          "Atlas/AlbumCards.atlas"};
        for (auto [name, builder] : {std::pair<std::string, std::string>{"Template/StampCard.tpl", "Album/StampCard"},
                                     {"UI/AlbumPackOpenPanel.tpl", "Album/AlbumPackOpenPanel"},
                                     {"UI/AlbumCatalogPanel.tpl", "Album/AlbumCatalogPanel"},
                                     {"Template/StampPackDetail.tpl", "Album/StampPackDetail"},
                                     {"UI/AlbumStarCenterPanel.tpl", "Album/AlbumStarCenterPanel"},
                                     {"UI/AlbumPackCompletePanel.tpl", "Album/AlbumPackCompletePanel"},
                                     {"UI/AlbumIntroductionPanel.tpl", "Album/AlbumIntroductionPanel"}}) {
            st.manifest["assets"].push_back({{"name", name}, {"type", "template"}, {"builder", builder}});
            names.push_back(name);
        }
        st.Finish();
        pending.push_back({st.root, out / "served/quillbrook_farm/album.ab", names, "album.ab"});
    }

    // The fertile-field pictures: the atlas "fertileFieldAtlas.spriteatlas" and
    // the single sprites. Every target picture a level's tiles show must be in the atlas.
    void FertileFieldResourceBundle() {
        std::vector<Sprite> atlasSprites, singles;
        ReadInventory(src / "sprites/fertileFieldAtlas.json", crops, world, atlasSprites, result.errors);
        ReadInventory(src / "sprites/ff_resource.json", crops, world, singles, result.errors);
        // A set for the lookups below, next to a vector that keeps the inventory order for the
        // atlas.
        std::set<std::string> have;
        std::vector<std::string> atlasNames;
        for (auto& s : atlasSprites) {
            have.insert(s.name);
            atlasNames.push_back(s.name);
        }
        for (const char* needed : {"按钮-最上层-未解锁", "按钮-未解锁", "按钮-最上层-进行中", "按钮-未完成-进行中", "按钮-最上层-已完成",
                                   "按钮-已完成-当前行", "按钮-已完成", "X2", "X3", "X5", "LEVEL", "小绿勾", "任务顺序签", "红色喷漆",
                                   "黑色喷漆"})
            if (!have.count(needed)) Error(std::string("sprites/fertileFieldAtlas.json lacks the sprite ") + needed);
        for (int i = 1; i <= 15; ++i)
            if (!have.count("关卡按钮" + std::to_string(i))) Error("sprites/fertileFieldAtlas.json lacks the sprite 关卡按钮" + std::to_string(i));
        // Holds only levels that CheckLevels could read. Each target is asked for two picture
        // names; an empty name means nothing to look for. The message counts targets from 1, so
        // index 0 is called target 1.
        for (auto& [name, tasks] : ffTargets)
            for (size_t t = 0; t < tasks.size(); ++t)
                for (const std::string& picture : {game::FFTip::MainSpriteName(tasks[t].rank, tasks[t].suit),
                                                   game::FFTip::SuitSpriteName(tasks[t].rank, tasks[t].suit)})
                    if (!picture.empty() && !have.count(picture))
                        Error("level " + name + ": target " + std::to_string(t + 1) + " shows " + picture +
                              ", which sprites/fertileFieldAtlas.json lacks");
        Placeholders(atlasSprites);
        Placeholders(singles);
        Stage st(stageRoot / "ff_resource", "ff_resource.ab");
        std::string artDir;
        if (!ArtNames("fertileFieldAtlas", atlasSprites).empty()) {
            artDir = "art/fertileFieldAtlas";
            fs::create_directories(st.root / artDir);
            for (auto& f : fs::directory_iterator(src / "sprites/art/fertileFieldAtlas"))
                if (f.path().extension() == ".png") fs::copy_file(f.path(), st.root / artDir / f.path().filename());
        }
        // The asset name carries the ending .spriteatlas, while the inventory and the art folder
        // use the name without it.
        st.Atlas("fertileFieldAtlas.spriteatlas", atlasNames, artDir);
        std::vector<std::string> names = {"fertileFieldAtlas.spriteatlas"};
        ArtNames("ff_resource", singles);
        for (auto& s : singles) {
            st.Sprite(s.name, Picture("ff_resource", s, false));
            names.push_back(s.name);
        }
        st.Finish();
        pending.push_back({st.root, out / "served/quillbrook_farm/ff/ff_resource.ab", names, "ff/ff_resource.ab"});
    }

    // ---------- tables ----------

    void Tables() {
        std::string albumText, starText;
        // Both texts are needed, since the album builder checks them together. If either is
        // missing the album data stays empty.
        if (Load("tables/album.json", albumText) && Load("tables/star_center.json", starText))
            BuildAlbumTables(albumText, starText, album, result.errors);
        std::vector<std::string> errors;
        std::string cropConfig = CropConfigJson(crops, static_cast<int>(world.maps.size()), errors);
        for (auto& e : CheckCropConfig(cropConfig)) errors.push_back(e);
        for (auto& e : errors) Error(e);
        // The same text goes to three places: two built-in files and the served manifest. The
        // copies therefore agree within one build. The chapter list is likewise written twice.
        std::string files = FilesConfigJson(world, static_cast<int>(crops.size()), opt.baseUrl);
        std::string chapters = ChaptersJson(world, opt.baseUrl);
        Write("resources/cropConfig.json", cropConfig);
        Write("resources/DefaultFilesConfig.json", files);
        Write("resources/FilesConfig.json", files);
        Write("resources/chapters.json", chapters);
        // The daily sign-in table: 28 rows of one or two rewards of a granting kind, positive counts.
        {
            std::string text;
            if (Load("tables/daily_bonus.json", text)) {
                auto j = Json::parse(text, nullptr, false);
                const std::set<int> kinds = {0, 4, 5, 6, 7};
                // Says only that the list exists. A wrong row count leaves it true, so the rows
                // present are still checked one by one.
                bool ok = j.is_object() && j.contains("objs") && j["objs"].is_array();
                if (!ok) Error("tables/daily_bonus.json has no list objs");
                else if (j["objs"].size() != 28) Error("tables/daily_bonus.json has " + std::to_string(j["objs"].size()) + " rows, not 28");
                for (size_t r = 0; ok && r < j["objs"].size(); ++r) {
                    const auto& row = j["objs"][r];
                    const std::string where = "tables/daily_bonus.json row " + std::to_string(r);
                    if (!row.contains("prices") || !row["prices"].is_array() || row["prices"].empty() || row["prices"].size() > 2) {
                        Error(where + ": one or two rewards expected");
                        continue;
                    }
                    for (const auto& p : row["prices"]) {
                        // Absent fields read as -1 and 0, which the checks below refuse. For an
                        // item, a count of 2 passes through 2 and 4, while a count of 4 fails
                        // through its double 8. Coins, kind 0, skip that test.
                        const int kind = p.value("dayTypes", -1), count = p.value("count", 0);
                        if (!kinds.count(kind)) Error(where + ": reward kind " + std::to_string(kind) + " grants nothing");
                        if (count <= 0) Error(where + ": a reward count must be positive");
                        // Coin count pictures ("签到窗口金币<n>") follow the table's amounts and
                        // their doubles; item pictures exist for 1, 2 and 4 only, so an item
                        // and its video double must be among them.
                        if (kind != 0 && count > 0)
                            for (int n : {count, 2 * count})
                                if (n != 1 && n != 2 && n != 4)
                                    Error(where + ": no count picture 签到-奖励-乘" + std::to_string(n) + " (items count 1 or 2)");
                    }
                }
                // Hides the output path of the same name inside this block; Write is a member and
                // still uses the path. Only the row list is taken over, so other fields of the
                // source are not shipped.
                Json out = Json::object();
                if (ok) out["objs"] = j["objs"];
                Write("resources/dailyBonusConfig.json", out.dump());
            }
        }
        // The tournament's rival names: 825 names in 19 language groups of fixed sizes, stored untrimmed.
        {
            std::string text;
            if (Load("tables/rivalNames.json", text)) {
                // The nineteen sizes add up to 825, the total tested at the end. A group's size or
                // place cannot change without changing this list too.
                static constexpr int kSizes[] = {32, 4, 12, 13, 26, 11, 20, 31, 26, 23, 25, 21, 18, 15, 18, 25, 29, 451, 25};
                auto j = Json::parse(text, nullptr, false);
                const bool ok = j.is_object() && j.contains("groups") && j["groups"].is_array();
                if (!ok) Error("tables/rivalNames.json has no list groups");
                else if (j["groups"].size() != std::size(kSizes))
                    Error("tables/rivalNames.json has " + std::to_string(j["groups"].size()) + " groups, not 19");
                // Counts well-formed groups only, so a malformed one may lead to a wrong total as
                // well as its own message.
                size_t total = 0;
                for (size_t g = 0; ok && g < j["groups"].size(); ++g) {
                    const auto& group = j["groups"][g];
                    const std::string where = "tables/rivalNames.json group " + std::to_string(g);
                    if (!group.is_object() || !group.contains("names") || !group["names"].is_array()) {
                        Error(where + ": no list names");
                        continue;
                    }
                    const auto& names = group["names"];
                    total += names.size();
                    // The index test protects the size list when the table has more groups than
                    // expected.
                    if (g < std::size(kSizes) && names.size() != static_cast<size_t>(kSizes[g]))
                        Error(where + " has " + std::to_string(names.size()) + " names, not " + std::to_string(kSizes[g]));
                    for (const auto& n : names)
                        if (!n.is_string() || n.get<std::string>().empty()) Error(where + ": a name must be a non-empty text");
                }
                if (ok && total != 825) Error("tables/rivalNames.json has " + std::to_string(total) + " names, not 825");
                // Writes the source text as it was read instead of dumping the parsed value again.
                Write("resources/rivalNames.json", text);
            }
        }
        // The pass reward tables, checked and copied as built-in resources.
        for (const std::string& name : PassTableNames()) {
            std::string text;
            // A table that cannot be read is reported by Load, and the loop goes on with the next
            // one.
            if (!Load("tables/pass/" + name + ".json", text)) continue;
            const auto errors = CheckPassTable(name, text);
            for (const auto& e : errors) Error("tables/pass/" + e);
            // A table with problems is not written at all. A clean result is parsed again and
            // dumped without indentation.
            if (errors.empty()) Write("resources/" + name + ".json", Json::parse(text).dump());
        }
        // The tutorial tips' geometry: one entry per tip number 0 to 47, ID equal to the index.
        {
            std::string text;
            if (Load("tables/guide.json", text)) {
                auto j = Json::parse(text, nullptr, false);
                const bool ok = j.is_object() && j.contains("guidanceConfigs") && j["guidanceConfigs"].is_array();
                if (!ok) Error("tables/guide.json has no list guidanceConfigs");
                else if (j["guidanceConfigs"].size() != 48)
                    Error("tables/guide.json has " + std::to_string(j["guidanceConfigs"].size()) + " entries, not 48");
                for (size_t i = 0; ok && i < j["guidanceConfigs"].size(); ++i) {
                    const auto& e = j["guidanceConfigs"][i];
                    const std::string where = "tables/guide.json entry " + std::to_string(i);
                    // A missing ID reads as -1 and so matches no index. The radius is looked at
                    // only when the ID is right, giving at most one message per entry.
                    if (!e.is_object() || e.value("ID", -1) != static_cast<int>(i)) Error(where + ": ID must equal its index");
                    else if (e.value("radius", -1) < 0) Error(where + ": radius must be at least 0");
                }
                if (ok) Write("resources/GuideConfig.json", j.dump());
            }
        }
        for (int m : {1, 2}) {
            // Guards the index below; with one map the loop ends before map 2.
            if (m > static_cast<int>(world.maps.size())) break;
            for (auto& e : CheckLevelMap(world.maps[m - 1])) Error(e);
            Write("resources/LevelMap" + std::to_string(m) + ".json", LevelMapJson(world.maps[m - 1]));
        }
        // The built-in crop layers of maps 1 to 3 and map 4's plant positions.
        for (int m = 1; m <= 3 && m <= static_cast<int>(world.maps.size()); ++m) {
            const std::string layer = MapCropLayerJson(world.maps[m - 1], crops);
            // The same check guards the scene bundles' layers. Problems are reported and the layer
            // is written anyway.
            for (auto& e : CheckMapCropLayer(world.maps[m - 1], layer)) Error(e);
            Write("resources/MapCropMgrs/MapCropMgr" + std::to_string(m) + ".json", layer);
        }
        // Index 3 is map 4, so four maps must exist.
        if (world.maps.size() >= 4) Write("resources/cropPosConfig4.json", CropPosConfigJson(world.maps[3], crops));
        Write("served/manifest.json", files);
        Write("served/chapters.json", chapters);

        std::string keysText, englishText, error;
        std::vector<KeyEntry> keys;
        std::vector<std::string> dataSources;
        if (Load("localization/keys.json", keysText) && !ParseKeys(keysText, keys, dataSources, error)) Error(error);
        // The map hub's captions and its locked-feature notice must be listed.
        if (!keys.empty())
            for (const char* needed : {"等待关卡开放", "MARKET", "OPEN", "COLLECT", "NOW", "DOWNTOWN", "GROCERY"})
                if (std::none_of(keys.begin(), keys.end(), [&](const KeyEntry& k) { return k.key == needed; }))
                    Error(std::string("localization/keys.json lacks the map hub's key ") + needed);
        if (Load("localization/English.json", englishText)) {
            std::vector<std::string> lerrors;
            // Joins the listed keys, the English texts and the crops with the album's own keys,
            // which is why the album tables are built at the start of this method.
            std::string dict = EnglishDictionary(keys, englishText, crops, lerrors, album.keys);
            for (auto& e : lerrors) Error(e);
            Write("resources/LocalizationTXT/English.json", dict);
        }
        // The game's settings defaults (support address, store link, reminder look).
        std::string settingsText;
        // Testing for existence first makes the file optional; Load alone would report its
        // absence.
        if (fs::exists(src / "settings.json") && Load("settings.json", settingsText)) {
            Json j = Json::parse(settingsText, nullptr, false);
            if (j.is_discarded() || !j.is_object()) Error("settings.json: a JSON object expected");
            else Write("resources/settings.json", j.dump(1));
        }
    }

    // ---------- animator controllers ----------

    void Animators() {
        std::map<std::string, std::string> controllers;
        std::vector<std::string> errors;
        CheckAnimators((src / "animators").string(), controllers, errors);
        for (auto& e : errors) Error(e);
        // The names already begin with Animators/, so they land in a folder of that name below
        // resources.
        for (auto& [name, text] : controllers) Write("resources/" + name + ".json", text);
    }

    void Write(const std::string& rel, const std::string& text) {
        // Takes a path relative to the output folder and lists it as written only after success.
        if (!WriteText(out / rel, text)) Error("cannot write " + (out / rel).string());
        else result.written.push_back(rel);
    }

    void Run() {
        ReadSources();
        // The later phases index into the maps and crops and compare against curve and pins, so
        // nothing is built from sources that failed to load.
        if (!result.errors.empty()) return;
        // Lends the address of a member. It is set before any packing and reset after the bundles,
        // so the pointer does not outlive the builder.
        SetPlaceholderSizes(&spriteSize);
        // Levels come before Bundles, which stages their texts and uses the targets; Tables also
        // has to precede it for the album data.
        CheckLevels();
        Tables();
        Animators();
        Bundles();
        SetPlaceholderSizes(nullptr);
        BuildAudio(src.string(), out.string(), result.errors, result.written);
        if (opt.updateLock) {
            // Replaces the whole lock, so entries for bundles this build did not make drop out.
            if (!WriteText(src / "versions.lock", newLock.dump(1) + "\n")) Error("cannot write versions.lock");
        } else {
            // The other direction of the lock check: CheckLock finds bundles without an entry,
            // this loop finds entries without a bundle.
            for (auto& [key, v] : lock.items())
                if (!newLock.contains(key)) Error("versions.lock lists " + key + ", which this build does not make");
        }
    }
};

}  // namespace

std::vector<std::string> LocalLevelNames(const std::vector<int>& replays, const std::vector<int>& iceLevels) {
    std::vector<std::string> names;
    // Three name forms: Level7 for a plain level, Level-7 for a replay and Level7-ice for an ice
    // level. The bundle check relies on this same list to decide which files are placed.
    for (int n = 1; n <= 390; ++n) names.push_back("Level" + std::to_string(n));
    for (int n : replays) names.push_back("Level-" + std::to_string(n));
    for (int n : iceLevels) names.push_back("Level" + std::to_string(n) + "-ice");
    return names;
}

std::vector<std::string> MapLevelNames(int map) {
    std::vector<std::string> names;
    // Both ends are included, and a map whose last level lies below its first gives an empty list.
    for (int n = levelgen::FirstLevelOf(map); n <= levelgen::LastLevelOf(map); ++n) names.push_back("Level" + std::to_string(n));
    return names;
}

std::string HashFolder(const std::string& folder) {
    std::vector<fs::path> files;
    for (auto& f : fs::recursive_directory_iterator(folder))
        if (f.is_regular_file()) files.push_back(f.path());
    // The result depends on the order of mixing, and directory order is unspecified, so the files
    // are sorted first.
    std::sort(files.begin(), files.end());
    uint64_t h = 0xcbf29ce484222325ull;
    // Folds a string into the running hash byte by byte, then mixes in one closing value. Without
    // that step "ab" followed by "c" would give the same hash as "a" followed by "bc", and a byte
    // moved from a file's name to its body could go unnoticed.
    auto mix = [&](const std::string& s) {
        for (unsigned char c : s) {
            h ^= c;
            h *= 0x100000001b3ull;
        }
        h ^= 0xff;
        h *= 0x100000001b3ull;
    };
    for (auto& f : files) {
        std::string body;
        ReadText(f, body);
        // The path is relative and uses forward slashes, so neither the place of the staging
        // folder nor the platform's separator changes the hash. Including it makes a renamed file
        // count as a change.
        mix(fs::relative(f, folder).generic_string());
        mix(body);
    }
    return Hex(h);
}

BuildResult BuildContent(const BuildOptions& options) {
    Builder b(options);
    b.Run();
    // Success means that no phase recorded a problem. On failure the result still lists the files
    // written so far.
    b.result.ok = b.result.errors.empty();
    return b.result;
}

}  // namespace content
