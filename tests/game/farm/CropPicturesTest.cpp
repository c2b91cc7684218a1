// Which atlas a plant draws from, and the crop keys of older map downloads.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/content/AssetBundle.h"
#include "engine/render/ProceduralSprites.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/farm/MapCropTemplate.h"
#include "tests/game/farm/FarmWorld.h"

namespace {

using game::CropManager;

// A manifest whose map m scene file has the given version (maps before it get one too).
void SceneVersion(int map, int version) {
    // Edits the global manifest in place. Map numbers start at 1, so map m sits at index m - 1,
    // and the loop adds entries until that index exists. On an empty list, a call for map 2
    // creates scenes 1 and 2, but only scene 2 gets a file version.
    auto& scenes = game::configs::filesConfig.scene;
    while (scenes.Count() < map) {
        game::Scene s;
        s.sceneNum = scenes.Count() + 1;
        scenes.Add(s);
    }
    // Cleared first so that a repeated call for the same map replaces its version instead of
    // adding a second one.
    scenes[map - 1].files.Clear();
    scenes[map - 1].files.Add({version, "http://127.0.0.1/scene"});
}

// Builds two picture names for each crop, its key plus the growing suffix and its key plus the
// ripe one, so {3, 15} gives four names. The crop table must already be loaded, because the keys
// are read from it by index.
std::vector<std::string> NamesOf(std::initializer_list<int> cropIds) {
    std::vector<std::string> names;
    for (int c : cropIds)
        for (const char* s : {"成长", "成熟"}) names.push_back(game::configs::cropConfig.CropKeys[c].key + s);
    return names;
}

TEST(CropPictures, ChoosesTheBuiltInOrTheMapAtlas) {
    // Comes before the atlases, since its constructor loads the crop table that NamesOf reads.
    farmtest::FarmWorld w;
    // Crop 15 is in both this atlas and map 2's under the same names, while crop 3 is only here
    // and crop 25 only in map 3's. Crop 105 is in none of them.
    auto builtIn = eng::render::ProceduralAtlas("cropAtlas", NamesOf({3, 15}));
    auto map2 = eng::render::ProceduralAtlas("crop2Atlas", NamesOf({15}), 2);
    auto map3 = eng::render::ProceduralAtlas("crop3Atlas", NamesOf({25}));
    auto* manager = w.Crops();
    manager->cropAtlas = eng::Ref<eng::SpriteAtlas>(builtIn.get());
    auto* loader = game::LoadAssetBundle::GetInstance();

    game::MapCropData data;
    data.mapCropNum = 1;
    for (int c : {3, 15, 25, 105}) {
        game::MapCropListData list;
        list.ID = c;
        list.crops.Add({});
        data.cropLists.Add(list);
    }
    auto layer = game::MapCropTemplate::Build(data, nullptr, nullptr);
    auto plant = [&](int c) { return layer->GetComponent<game::MapCropMgr>()->GetAimCropList(c)->crops[0].Get(); };
    // Returns the growing picture itself, not its atlas. Comparing sprite pointers tells two
    // atlases apart where the names are equal.
    auto owner = [](game::Crop* crop) { return crop->grow->sprite ? crop->grow->sprite.Get() : nullptr; };

    struct Case {
        const char* name;
        int crop, map2Version;
        eng::SpriteAtlas* mapAtlas;
        eng::SpriteAtlas* from;  // null: the plant keeps its pictures
    };
    // The two crop 15 rows sit on either side of the version limit: 21699 still takes the built-in
    // picture and 21700 takes the map's.
    const Case cases[] = {
        {"crop 3", 3, 23000, map2.get(), builtIn.get()},
        {"crop 15, old map 2", 15, 21699, map2.get(), builtIn.get()},
        {"crop 15, new map 2", 15, 21700, map2.get(), map2.get()},
        {"crop 25", 25, 23000, map3.get(), map3.get()},
        {"crop 25, no map atlas", 25, 23000, nullptr, nullptr},
        {"crop 105", 105, 23000, map3.get(), nullptr},
    };
    for (auto c : cases) {
        SceneVersion(2, c.map2Version);
        loader->cropAtlas = eng::Ref<eng::SpriteAtlas>(c.mapAtlas);
        auto* crop = plant(c.crop);
        // Crops 15 and 25 each appear in two cases and reuse the same plant, so the last case's
        // picture has to go first.
        crop->grow->sprite = {};
        // An arbitrary size that serves as a marker: a width still at 77 means no picture was
        // applied, and any other width means the plant was resized to its new sprite.
        crop->grow->GetRectTransform()->SetSizeDelta({77, 55});
        crop->CropSpriteChoose();
        if (!c.from) {
            EXPECT_FALSE(owner(crop)) << c.name;
            EXPECT_EQ(crop->grow->GetRectTransform()->SizeDelta().x, 77) << c.name;
            continue;
        }
        const std::string key = game::configs::cropConfig.CropKeys[c.crop].key;
        EXPECT_EQ(owner(crop), c.from->GetSprite(key + "成长").Get()) << c.name;
        EXPECT_EQ(crop->complete->sprite.Get(), c.from->GetSprite(key + "成熟").Get()) << c.name;
        EXPECT_NE(crop->grow->GetRectTransform()->SizeDelta().x, 77) << c.name;  // native size
    }
    loader->cropAtlas = {};
    manager->cropAtlas = {};
}

// Map 11's layer from its scene bundle: its own pictures for crops 100 to 109.
TEST(CropPictures, Map11LayerFromItsBundleBringsItsPictures) {
    farmtest::FarmWorld w;
    for (int m = 2; m <= 11; ++m) SceneVersion(m, 23002);
    game::Date::GetInstance()->mapNum = 11;
    // Set before the controller is made, because the open crops are worked out from the stars at
    // its creation.
    w.Stars(2600);  // crop 105 ripens at level 2540
    auto* manager = w.Crops();
    auto bundle = eng::AssetBundle::LoadFromFile(eng::Application::ResourcesPath() + "/../served/quillbrook_farm/maps/scene11.ab");
    ASSERT_TRUE(bundle);
    auto* loader = game::LoadAssetBundle::GetInstance();
    // LoadMapCrop receives only a map number and a parent, so the bundle and its atlas have to be
    // in the loader beforehand.
    loader->lastGameMapAB = bundle;
    loader->cropAtlas = bundle->LoadAsset<eng::SpriteAtlas>("crop11Atlas");
    auto root = eng::GameObject::Create<eng::RectTransform>("MapWorld");
    manager->LoadMapCrop(11, root->GetTransform());
    ASSERT_TRUE(manager->MapCropMgr);
    EXPECT_EQ(manager->MapCropMgr->mapCropNum, 11);
    ASSERT_EQ(manager->MapCropMgr->cropLists.Count(), 10);
    auto* list = manager->MapCropMgr->GetAimCropList(105);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->crops.Count(), 6);
    const std::string key = game::configs::cropConfig.CropKeys[105].key;
    for (auto& crop : list->crops) {
        ASSERT_TRUE(crop->grow->sprite);
        EXPECT_EQ(crop->grow->sprite->Name(), key + "成长");
        EXPECT_EQ(crop->complete->sprite->Name(), key + "成熟");
    }
    EXPECT_TRUE(list->GetGameObject()->ActiveSelf());  // open
    loader->lastGameMapAB = {};
    loader->cropAtlas = {};
}

TEST(CropPictures, OldMapDownloadsUseTheTwoKeys) {
    farmtest::FarmWorld w;
    auto* manager = w.Crops();
    auto& keys = game::configs::cropConfig.CropKeys;
    // Copied as strings, because keys refers to the live table that the calls below rewrite.
    const std::string plain = keys[190].key, plainLast = keys[199].key;
    for (int version : {22700, 22799}) {
        // Starts each version from the table's own keys; otherwise the second pass could succeed
        // on names left by the first.
        game::configs::GetCropConfig();
        SceneVersion(20, version);
        manager->FixedCropNameKey(20);
        EXPECT_EQ(keys[190].key, "龙船花2") << version;
        EXPECT_EQ(keys[199].key, "酸柑2") << version;
    }
    // The lookup's fallback still finds the plain name.
    auto* words = game::LocalizationManager::GetInstance();
    // Only the plain name gets a translation, while crop 190 still carries the renamed key from
    // the last pass, so the lookup has to fall back.
    words->dic.Set(plain, "Ixora");
    EXPECT_EQ(CropManager::GetCropName(190), "Ixora");
    // Newer content restores the table's keys.
    SceneVersion(20, 22800);
    manager->FixedCropNameKey(20);
    EXPECT_EQ(keys[190].key, plain);
    EXPECT_EQ(keys[199].key, plainLast);
    // Newer from the start, another map, or no manifest entry: nothing changes.
    keys[191].key = "marker";
    manager->FixedCropNameKey(20);
    EXPECT_EQ(keys[191].key, "marker");
    // Version 20000 is older than the versions that rename map 20's keys, yet map 16's keys must
    // stay as they are.
    SceneVersion(16, 20000);
    const std::string map16 = keys[150].key;
    manager->FixedCropNameKey(16);
    EXPECT_EQ(keys[150].key, map16);
    // With the list empty, map 17 has no entry to read a version from, and its first crop, 160,
    // must keep its key.
    game::configs::filesConfig.scene.Clear();
    manager->FixedCropNameKey(17);
    EXPECT_EQ(keys[160].key, "黄豆");
    // The table is global, so the marker written to crop 191 is cleared for whatever runs next.
    game::configs::GetCropConfig();
}

}  // namespace
