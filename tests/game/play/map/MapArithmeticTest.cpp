// The level arithmetic of the maps, the picture variants and the button
// layouts, on a bare level controller.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Resources.h"
#include "engine/content/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/test/World.h"
#include "game/core/configs.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/map/Level.h"

namespace {

using game::Level;
using game::LevelManager;

// A scene with just the level data, the loader and the level manager. The two config copies are
// member initialisers, so they are taken before the constructor body replaces the crop table.
struct MapWorld {
    eng::test::World world;
    game::CropConfig savedCrops = game::configs::cropConfig;
    game::FilesConfig savedFiles = game::configs::filesConfig;
    LevelManager* levels = nullptr;
    game::LoadAssetBundle* loader = nullptr;

    MapWorld() {
        auto root = eng::GameObject::Create("Map");
        root->AddComponent<game::LevelDate>();
        loader = root->AddComponent<game::LoadAssetBundle>().Get();
        levels = root->AddComponent<LevelManager>().Get();
        // Last level of each map: map 1 holds 1 to 190, map 2 holds 191 to 390 (200 levels), map 3
        // holds 391 to 640 (250 levels).
        game::configs::cropConfig.mapLastCropHarvestLevel = {190, 390, 640};
    }
    // The configs are global and outlive the test, so they are put back for whatever runs next.
    ~MapWorld() {
        game::configs::cropConfig = savedCrops;
        game::configs::filesConfig = savedFiles;
    }

    // A manifest whose map 2 scene file has the version; no map 2 entry for version < 0.
    static void Map2Version(int version) {
        auto& scenes = game::configs::filesConfig.scene;
        scenes.Clear();
        // An empty entry for map 1, so that map 2 lands at index 1.
        scenes.Add({});
        if (version < 0) return;
        game::Scene map2;
        map2.files.Add({version, ""});
        scenes.Add(map2);
    }
    // The layout the map bundle carries.
    void BundleLayout(const std::string& text) {
        // Static, so the number grows across tests and each layout is kept under its own name.
        static int serial = 0;
        auto* kept = eng::Resources::Keep("text", "map-test-layout-" + std::to_string(++serial),
                                          std::make_unique<eng::TextAsset>(text));
        loader->levelPosConfig = eng::Ref<eng::TextAsset>(static_cast<eng::TextAsset*>(kept));
    }
};

// All entries share one x, which serves as a marker: reading it back from the loaded config tells
// whether this layout was used.
std::string Layout(int entries, float x) {
    std::string out = "{\"LevelItemList\":[";
    for (int i = 0; i < entries; ++i) out += std::string(i ? "," : "") + "{\"x\":" + std::to_string(x) + ",\"y\":0}";
    return out + "]}";
}

TEST(MapArithmetic, MapsOfLevelsFromTheCropTable) {
    MapWorld w;
    // Level -1 has no map of its own and answers with the current map, hence the 3 expected for it
    // below.
    game::Date::GetInstance()->MapNum(3);
    struct Case {
        int level, map;
    };
    // Both sides of a map end are tried: 190 is still map 1, 191 is map 2. Level 641 lies past the
    // last end and counts as map 4.
    for (const Case& c : {Case{1, 1}, Case{190, 1}, Case{191, 2}, Case{390, 2}, Case{640, 3}, Case{641, 4}, Case{-1, 3}})
        EXPECT_EQ(LevelManager::GetMapNum(c.level), c.map) << c.level;
    EXPECT_TRUE(LevelManager::IsMapLastLevel(390));
    EXPECT_FALSE(LevelManager::IsMapLastLevel(391));
    EXPECT_EQ(LevelManager::MapCount(), 3);
    // Without map ends every level is on map 1.
    game::configs::cropConfig.mapLastCropHarvestLevel.Clear();
    EXPECT_EQ(LevelManager::GetMapNum(700), 1);
}

TEST(MapArithmetic, LevelRangesOfTheMaps) {
    MapWorld w;
    struct Case {
        int map, low, high;
    };
    // Map 4 is not in the table; its range continues after the last end with 250 levels, 641 to
    // 890.
    for (const Case& c : {Case{1, 1, 190}, Case{2, 191, 390}, Case{3, 391, 640}, Case{4, 641, 890}}) {
        w.levels->GetLowHighIndex(c.map);
        EXPECT_EQ(w.levels->lowIndex, c.low) << c.map;
        EXPECT_EQ(w.levels->highIndex, c.high) << c.map;
    }
}

TEST(MapArithmetic, PictureVariants) {
    struct Case {
        int level, type;
    };
    // Mostly neighbours on either side of a change, such as 14 and 15 or 415 and 416, so a limit
    // shifted by one level fails.
    for (const Case& c : {Case{5, 1}, Case{6, 0}, Case{14, 0}, Case{15, 1}, Case{170, 0}, Case{171, 1}, Case{210, 0},
                          Case{211, 1}, Case{390, 0}, Case{391, 1}, Case{415, 1}, Case{416, 0}, Case{441, 1}})
        EXPECT_EQ(Level::LevelTypeOf(c.level), c.type) << c.level;
}

TEST(MapArithmetic, LatestLevelIsCappedOnMapOne) {
    MapWorld w;
    auto& marks = game::LevelDate::GetInstance()->levelStarMark;
    marks.Clear();
    // Indices 0 to 249 are starred, which makes level 250 the latest; the rest are locked.
    for (int i = 0; i < 400; ++i) marks.Add(i < 250 ? 3 : -1);
    EXPECT_EQ(w.levels->GetLatestLevel(1), 190);
    // Only the returned value is capped to map 1's last level; the stored one keeps the true 250.
    EXPECT_EQ(w.levels->theLatestLevel, 250);
    EXPECT_EQ(w.levels->GetLatestLevel(2), 250);
    EXPECT_EQ(w.levels->theLatestLevel, 250);
}

TEST(MapLayout, MapOneIsBuiltInAndSizesTheWindow) {
    MapWorld w;
    // No bundle layout has been set in this world, so the load succeeds from built-in data alone.
    ASSERT_TRUE(w.levels->LoadLevelConfig(1));
    EXPECT_EQ(w.levels->LevelConfig.LevelItemList.Count(), 190);
    EXPECT_EQ(w.levels->levelactive.Count(), 190);
}

TEST(MapLayout, MapTwoTakesTheBundleLayoutOnlyAboveVersion21699AndWhenItIsWhole) {
    MapWorld w;
    w.BundleLayout(Layout(200, 12345));
    struct Case {
        const char* what;
        int version;       // -1: the manifest has no map 2
        std::string text;  // the bundle's layout
        // Whether the bundle's layout is expected to win; otherwise the load still succeeds with
        // the built-in one.
        bool bundle;
    };
    const Case cases[] = {
        {"21699", 21699, Layout(200, 12345), false},
        {"21700", 21700, Layout(200, 12345), true},
        {"no map 2 in the manifest", -1, Layout(200, 12345), false},
        {"a short layout", 21700, Layout(150, 12345), false},
        {"not JSON", 21700, "{\"LevelItemList\":[{\"x\":", false},
    };
    for (const Case& c : cases) {
        MapWorld::Map2Version(c.version);
        w.BundleLayout(c.text);
        ASSERT_TRUE(w.levels->LoadLevelConfig(2)) << c.what;
        const auto& items = w.levels->LevelConfig.LevelItemList;
        // Must hold before items[0] is read, and it rules out the short layout of 150.
        ASSERT_GE(items.Count(), 200) << c.what;
        EXPECT_EQ(items[0].x == 12345.f, c.bundle) << c.what;
        EXPECT_EQ(w.levels->levelactive.Count(), 200) << c.what;
    }
    // A manifest whose map 2 lacks its scene file counts as no files.
    game::configs::filesConfig.scene[1].files.Clear();
    w.BundleLayout(Layout(200, 12345));
    ASSERT_TRUE(w.levels->LoadLevelConfig(2));
    EXPECT_NE(w.levels->LevelConfig.LevelItemList[0].x, 12345.f);
}

TEST(MapLayout, ALaterMapsRefusedLayoutFailsAndKeepsTheShownOne) {
    MapWorld w;
    ASSERT_TRUE(w.levels->LoadLevelConfig(1));
    // Map 3 needs 640 - 390 = 250 entries, so 249 is one short. It has no built-in layout to fall
    // back on, so the load fails and map 1's 190 entries remain.
    for (const std::string& text : {Layout(249, 7), std::string("not a layout")}) {
        w.BundleLayout(text);
        EXPECT_FALSE(w.levels->LoadLevelConfig(3));
        EXPECT_EQ(w.levels->LevelConfig.LevelItemList.Count(), 190);
        EXPECT_EQ(w.levels->levelactive.Count(), 190);
    }
    bool logged = false;
    for (auto& line : w.world.Logs())
        logged = logged || line.text.find("LoadLevelConfig: map 3 layout refused") != std::string::npos;
    EXPECT_TRUE(logged);
    // A whole one is taken, and the window is as long as it.
    w.BundleLayout(Layout(260, 7));
    ASSERT_TRUE(w.levels->LoadLevelConfig(3));
    EXPECT_EQ(w.levels->levelactive.Count(), 260);
}

TEST(MapLayout, MarksBeyondTheSavedListReadLocked) {
    MapWorld w;
    auto& marks = game::LevelDate::GetInstance()->levelStarMark;
    marks.Clear();
    // Level n reads index n - 1: 400 is the last one saved, while 401 and 0 fall outside the list.
    for (int i = 0; i < 400; ++i) marks.Add(2);
    EXPECT_EQ(Level::SavedMark(400), 2);
    EXPECT_EQ(Level::SavedMark(401), -1);
    EXPECT_EQ(Level::SavedMark(0), -1);
    marks.Clear();
    EXPECT_EQ(Level::SavedMark(1), -1);
}

}  // namespace
