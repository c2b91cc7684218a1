// The content build over the real content folder, and over copies with one
// thing broken: each break stops the build with a line that names it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/content/AssetBundle.h"
#include "engine/core/Object.h"
#include "engine/test/World.h"
#include "tools/content/ContentBuild.h"
#include "tools/content/Localization.h"
#include "tools/content/Tables.h"

namespace fs = std::filesystem;
using namespace content;

namespace {

const fs::path Source() { return fs::path(QB_SOURCE_DIR) / "content"; }

// A file that cannot be opened reads as an empty string, so a later search in the text finds
// nothing.
std::string Read(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Replaces the whole file. The stream is a temporary and closes at the semicolon, so a build
// started next sees the new text. Missing folders are not created.
void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// A scratch copy of content/: small files copied, level folders linked, so a
// test can break one thing without touching the rest.
struct Copy {
    fs::path root, src, out;
    explicit Copy(const std::string& name) {
        // The name keeps the tests of one process apart and the process id keeps parallel runs
        // apart. A folder left by an earlier run with the same id is cleared before use.
        root = fs::temp_directory_path() / ("qb-content-test-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(root);
        src = root / "content";
        out = root / "out";
        fs::create_directories(src / "levels");
        for (auto& e : fs::directory_iterator(Source())) {
            if (e.path().filename() == "levels") continue;
            fs::copy(e.path(), src / e.path().filename(), fs::copy_options::recursive);
        }
        for (auto& e : fs::directory_iterator(Source() / "levels")) {
            // Level folders stay links into the real content, so writing below one would change
            // the real files. Call OwnMap or OwnFertileFields before touching a level. Everything
            // else under levels is a true copy.
            if (e.is_directory() && (e.path().filename().string().rfind("map", 0) == 0 || e.path().filename() == "ff"))
                fs::create_directory_symlink(e.path(), src / "levels" / e.path().filename());
            else
                fs::copy(e.path(), src / "levels" / e.path().filename(), fs::copy_options::recursive);
        }
    }
    // remove_all deletes a symbolic link itself and does not follow it, so the real level folders
    // survive.
    ~Copy() { fs::remove_all(root); }

    // Replaces a linked level folder by a real copy that may then be changed.
    fs::path OwnMap(int map) {
        fs::path dir = src / "levels" / ("map" + std::to_string(map));
        // Removes the link, not the folder it points to. This must come before the copy, which
        // would otherwise land in the real folder. Call it once per map: a second call would meet
        // a filled folder, which fs::remove refuses with an exception.
        fs::remove(dir);
        fs::copy(Source() / "levels" / ("map" + std::to_string(map)), dir);
        return dir;
    }

    // The same for the fertile-field folder.
    fs::path OwnFertileFields() {
        fs::path dir = src / "levels/ff";
        fs::remove(dir);
        fs::copy(Source() / "levels/ff", dir);
        return dir;
    }

    // Builds from the scratch source into the scratch output. One build can report several faults,
    // so a test may break several things and call this once.
    BuildResult Build() {
        BuildOptions opt;
        opt.source = src.string();
        opt.out = out.string();
        return BuildContent(opt);
    }
};

// Looks for the text anywhere inside a line, so a test can leave out the parts of a message that
// it does not want to pin down.
bool Mentions(const BuildResult& r, const std::string& text) {
    for (auto& e : r.errors)
        if (e.find(text) != std::string::npos) return true;
    return false;
}

// Joins the error lines for a failure message, to show what the build said instead.
std::string Errors(const BuildResult& r) {
    std::string s;
    for (auto& e : r.errors) s += e + "\n";
    return s;
}

}  // namespace

TEST(ContentBuild, TheContentFolderBuildsEveryProduct) {
    Copy c("whole");
    BuildResult r = c.Build();
    // Stops here on failure, as the product checks below would only repeat the same fault.
    ASSERT_TRUE(r.ok) << Errors(r);
    for (const char* f : {"streaming/locallevel.ab", "streaming/localasset.ab", "streaming/map1+2.ab", "resources/cropConfig.json",
                          "resources/DefaultFilesConfig.json", "resources/FilesConfig.json", "resources/LevelMap1.json",
                          "resources/LevelMap2.json", "resources/LocalizationTXT/English.json", "served/manifest.json",
                          "served/chapters.json", "served/quillbrook_farm/maps/levelfile3.ab",
                          "served/quillbrook_farm/maps/levelfile20.ab", "served/quillbrook_farm/ff/ff_levels.ab",
                          "served/quillbrook_farm/ff/ff_resource.ab"})
        EXPECT_TRUE(fs::exists(c.out / f)) << f;
    EXPECT_EQ(Read(c.out / "resources/DefaultFilesConfig.json"), Read(c.out / "resources/FilesConfig.json"));

    eng::test::World world;
    auto local = eng::AssetBundle::LoadFromFile((c.out / "streaming/locallevel.ab").string());
    ASSERT_TRUE(local);
    // More than the 390 plain numbers from Level1 to Level390, because names such as Level-31 and
    // Level193-ice are assets too.
    EXPECT_EQ(local->GetAllAssetNames().size(), 414u);
    for (const char* n : {"Level1", "Level390", "Level-31", "Level193-ice"}) EXPECT_TRUE(local->Contains(n)) << n;
    auto map = eng::AssetBundle::LoadFromFile((c.out / "streaming/map1+2.ab").string());
    ASSERT_TRUE(map);
    for (const char* n : {"crop1Atlas", "1-1", "1-8"}) EXPECT_TRUE(map->Contains(n)) << n;
    auto files = eng::AssetBundle::LoadFromFile((c.out / "served/quillbrook_farm/maps/levelfile3.ab").string());
    ASSERT_TRUE(files);
    EXPECT_TRUE(files->Contains("Level391"));
    EXPECT_TRUE(files->Contains("Level640"));
    // Map 3 runs from Level391 to Level640, which is 640 - 391 + 1 = 250 files and nothing else in
    // the bundle.
    EXPECT_EQ(files->GetAllAssetNames().size(), 250u);
    // Scene bundles: the crop atlas, the level-button layout and the tiles, map 4's tiles with two digits.
    for (auto [map, tiles] : std::vector<std::pair<int, std::vector<std::string>>>{{2, {"1", "8"}}, {4, {"01", "10"}}, {20, {"1", "10"}}}) {
        auto scene = eng::AssetBundle::LoadFromFile((c.out / ("served/quillbrook_farm/maps/scene" + std::to_string(map) + ".ab")).string());
        ASSERT_TRUE(scene) << map;
        const std::string n = std::to_string(map);
        EXPECT_TRUE(scene->LoadAsset<eng::SpriteAtlas>("crop" + n + "Atlas")) << map;
        EXPECT_TRUE(scene->LoadAsset<eng::TextAsset>("LevelMap" + n)) << map;
        for (const auto& t : tiles) EXPECT_TRUE(scene->Contains(t)) << map << " tile " << t;
        // The crop layer travels with its data; map 3's is built in only.
        auto layer = scene->LoadAsset<eng::TemplateAsset>("MapCropMgr" + n);
        ASSERT_TRUE(layer) << map;
        EXPECT_EQ(layer->builder, "MapCropMgr");
        // The layer from the bundle goes through the same check as a freshly made one. Map 2 has 8
        // tiles, the other two maps here have 10.
        EXPECT_TRUE(CheckMapCropLayer(MapInfo{map, map == 2 ? 8 : 10}, layer->data).empty()) << map;
    }
    // The jigsaw: chapter 0 in the main bundle, chapters 2 to 6 served, each with three pictures and its title.
    for (auto [file, title] : std::vector<std::pair<std::string, std::string>>{
             {"jigsaw_main.ab", "Spring on the Farm"}, {"jigsaw/chapter_2.ab", "Harvest Fair"},
             {"jigsaw/chapter_6.ab", "Country Wedding"}}) {
        auto chapter = eng::AssetBundle::LoadFromFile((c.out / "served/quillbrook_farm" / file).string());
        ASSERT_TRUE(chapter) << file;
        for (const char* n : {"JigsawSp0", "JigsawSp1", "JigsawSp2"}) {
            auto sp = chapter->LoadAsset<eng::Sprite>(n);
            ASSERT_TRUE(sp) << file << " " << n;
            EXPECT_EQ(sp->rect.width, 1200) << file;
        }
        auto json = chapter->LoadAsset<eng::TextAsset>("json");
        ASSERT_TRUE(json) << file;
        // Compares the whole text, so the order of the fields and the absence of spaces are fixed
        // as well as the title.
        EXPECT_EQ(json->Text(), R"({"LocalizationItemList":[{"key":"English","value":")" + title + R"("}]})");
    }
    auto scene3 = eng::AssetBundle::LoadFromFile((c.out / "served/quillbrook_farm/maps/scene3.ab").string());
    ASSERT_TRUE(scene3);
    EXPECT_FALSE(scene3->Contains("MapCropMgr3"));
    for (const char* f : {"resources/MapCropMgrs/MapCropMgr1.json", "resources/MapCropMgrs/MapCropMgr3.json",
                          "resources/cropPosConfig4.json", "resources/cropAtlas.ab"})
        EXPECT_TRUE(fs::exists(c.out / f)) << f;
    auto atlas = eng::AssetBundle::LoadFromFile((c.out / "resources/cropAtlas.ab").string());
    ASSERT_TRUE(atlas);
    auto sprites = atlas->LoadAsset<eng::SpriteAtlas>("cropAtlas");
    ASSERT_TRUE(sprites);
    EXPECT_EQ(sprites->SpriteCount(), 40);  // crops 0 to 19, growing and ripe
}

TEST(Tables, TheCropTableAndTheCropLayersAreChecked) {
    std::vector<Crop> crops(200, Crop{"k", "n"});
    // Makes 200 different keys without digits, which the crop table rejects. The letter repeats
    // after 26 crops and the run of x grows: crop 0 is cropax, crop 26 is cropaxx, crop 199 is
    // cropr followed by eight x.
    for (int i = 0; i < 200; ++i) crops[i].key = "crop" + std::string(1, static_cast<char>('a' + i % 26)) + std::string(i / 26 + 1, 'x');
    std::vector<std::string> errors;
    const std::string table = CropConfigJson(crops, 20, errors);
    EXPECT_TRUE(CheckCropConfig(table).empty());
    // Changes the first match only. If the pattern is no longer in the table, find returns npos
    // and replace throws, so an outdated fault fails the test instead of passing unnoticed.
    auto broken = [&](const std::string& from, const std::string& to) {
        std::string t = table;
        t.replace(t.find(from), from.size(), to);
        return CheckCropConfig(t);
    };
    // Each pair is one text to find and its faulty replacement. The harvest levels climb by the
    // size of each step: crop 0 at 5, then 5 + 9 = 14, then 14 + 16 = 30. Turning 30 into 14
    // therefore gives two crops the same level, and 415 is 390 + 25, so 420 breaks the step.
    const std::pair<std::string, std::string> faults[][1] = {
        {{"\"cropCount\":200", "\"cropCount\":199"}},
        {{"\"harvestLevel\":5,", "\"harvestLevel\":6,"}},
        {{"\"harvestLevel\":30,", "\"harvestLevel\":14,"}},
        {{"\"harvestLevel\":415,", "\"harvestLevel\":420,"}},
        {{"\"animType\":3", "\"animType\":4"}},
        {{"\"basketStarSumType\":0", "\"basketStarSumType\":-1"}},
    };
    for (auto& f : faults) EXPECT_FALSE(broken(f[0].first, f[0].second).empty()) << f[0].second;

    // A layer holds exactly its map's crops, 3 plants for crop 0, 6 for the others.
    MapInfo map1{1, 8, 1080}, map4{4, 10, 1880};
    const std::string layer = MapCropLayerJson(map1, crops);
    EXPECT_TRUE(CheckMapCropLayer(map1, layer).empty());
    // Crop 10 is harvested at level 190, the last level of map 1, so it still belongs to this
    // layer.
    EXPECT_NE(layer.find("\"ID\":10,"), std::string::npos);
    // The same layer must fail for another map, which shows that the check compares the crops with
    // the map it is given.
    EXPECT_FALSE(CheckMapCropLayer(map4, layer).empty());
    std::string missing = layer;
    // A replace of length 0 inserts, so this layer gains an entry for crop 11 ahead of crop 10.
    // Crop 11 ripens after level 190 and so lies outside map 1.
    missing.replace(missing.find("{\"ID\":10,"), 0, "{\"ID\":11,\"crops\":[{\"x\":0,\"y\":0}]},");
    EXPECT_FALSE(CheckMapCropLayer(map1, missing).empty());
}

TEST(ContentBuild, AJigsawChapterWithoutATitleFailsTheBuild) {
    Copy c("jigsaw-title");
    std::string table = Read(c.src / "tables/chapters.json");
    // Takes out 31 characters: the 30 of the entry with its comma, and the one that follows.
    table.replace(table.find(R"("chapter_4": "Autumn Orchard",)"), 31, "");
    Write(c.src / "tables/chapters.json", table);
    BuildResult r = c.Build();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(Mentions(r, "chapter_4 has no English title")) << Errors(r);
}

TEST(ContentBuild, TheUiAtlasMustListThePiggyBankAndPackOfferPictures) {
    const char* const names[] = {"存钱罐-小猪", "存钱罐-锤子", "存钱罐-彩带", "存钱罐-进度条", "endprop_bg2"};
    Copy c("ui-atlas");
    std::string inventory = Read(c.src / "sprites/atlasUI.json");
    int n = 0;
    for (const char* name : names) {
        const std::string entry = std::string("\"name\": \"") + name + "\"";
        ASSERT_NE(inventory.find(entry), std::string::npos) << name;
        // Renaming keeps the inventory valid JSON with the same number of entries, so only the
        // names go missing. The counter gives each entry a name of its own.
        inventory.replace(inventory.find(entry), entry.size(), "\"name\": \"unused" + std::to_string(++n) + "\"");
    }
    Write(c.src / "sprites/atlasUI.json", inventory);
    BuildResult r = c.Build();
    EXPECT_FALSE(r.ok);
    // All five names must be reported by the one build, not just the first that is missing.
    for (const char* name : names)
        EXPECT_TRUE(Mentions(r, std::string("sprites/atlasUI.json lacks the sprite ") + name)) << name << Errors(r);
}

TEST(ContentBuild, TheGiftPopupsPicturesMustBeListed) {
    struct Case {
        const char *file, *name, *message;
    };
    // The wording after "lacks" differs between the inventories, so each case carries its full
    // message.
    const Case cases[] = {
        {"sprites/atlasUI2.json", "礼物盒2", "sprites/atlasUI2.json lacks the sprite 礼物盒2"},
        {"sprites/atlasUI2.json", "礼物盖3", "sprites/atlasUI2.json lacks the sprite 礼物盖3"},
        {"sprites/atlasUI.json", "游戏中-后退", "sprites/atlasUI.json lacks the sprite 游戏中-后退"},
        {"sprites/atlasButton.json", "free", "sprites/atlasButton.json lacks the button free"},
        {"sprites/atlasmainPanelUI.json", "comeback_coins", "sprites/atlasmainPanelUI.json lacks comeback_coins"},
    };
    Copy c("gift-sprites");
    int n = 0;
    for (const Case& k : cases) {
        // Read again for each case, because two cases share atlasUI2.json and the second must keep
        // the change of the first.
        std::string inventory = Read(c.src / k.file);
        const std::string entry = std::string("\"name\": \"") + k.name + "\"";
        ASSERT_NE(inventory.find(entry), std::string::npos) << k.name;
        inventory.replace(inventory.find(entry), entry.size(), "\"name\": \"unused" + std::to_string(++n) + "\"");
        Write(c.src / k.file, inventory);
    }
    BuildResult r = c.Build();
    EXPECT_FALSE(r.ok);
    for (const Case& k : cases) EXPECT_TRUE(Mentions(r, k.message)) << k.name << Errors(r);
}

TEST(ContentBuild, AMissingLevelFileFailsTheBuild) {
    Copy c("missing");
    // OwnMap runs first and returns the real copy, so the file is deleted there and not through
    // the link.
    fs::remove(c.OwnMap(1) / "Level100.json");
    BuildResult r = c.Build();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(Mentions(r, "locallevel.ab: level file Level100 is missing")) << Errors(r);
}

TEST(ContentBuild, ABrokenLevelFailsTheBuild) {
    Copy c("broken");
    fs::path file = c.OwnMap(3) / "Level400.json";
    std::string text = Read(file);
    // Takes the first card type in the file. The pattern is 9 characters long, which is the length
    // replaced below, and type 13 is one the level check refuses.
    auto at = text.find("\"type\":2,");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 9, "\"type\":13,");
    Write(file, text);
    BuildResult r = c.Build();
    EXPECT_FALSE(r.ok);
    // The text stops at "card", so the test fixes the level and its path but not which card is at
    // fault.
    EXPECT_TRUE(Mentions(r, "level Level400 (levels/map3/Level400.json): card")) << Errors(r);
}

TEST(ContentBuild, FertileFieldLevelsRunFromOneToTheManifestCount) {
    Copy c("ff");
    fs::path dir = c.OwnFertileFields();
    fs::remove(dir / "FF_Level7.json");
    // Level 2956 is one past the manifest's count of 2955. It is a copy of a working level, so
    // only its number is wrong.
    fs::copy(dir / "FF_Level8.json", dir / "FF_Level2956.json");
    // A picture the atlas lacks: drop every any-suit target picture.
    std::string atlas = Read(c.src / "sprites/fertileFieldAtlas.json");
    auto j = nlohmann::json::parse(atlas);
    auto& sprites = j["sprites"];
    // Runs from the last sprite to the first, so an erase moves only entries already seen. The
    // test happens before the decrement: with 3 sprites i is 2, 1, 0, and with none the body is
    // not entered.
    for (size_t i = sprites.size(); i-- > 0;)
        if (sprites[i]["name"].get<std::string>().rfind("white-", 0) == 0) sprites.erase(i);
    Write(c.src / "sprites/fertileFieldAtlas.json", j.dump());
    BuildResult r = c.Build();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(Mentions(r, "fertile fields: FF_Level7 is missing")) << Errors(r);
    // The missing level is reported twice, by the check of the number run and by the packing of
    // the bundle.
    EXPECT_TRUE(Mentions(r, "ff_levels.ab: level file FF_Level7 is missing")) << Errors(r);
    EXPECT_TRUE(Mentions(r, "level FF_Level2956 lies beyond ff_level_Count 2955")) << Errors(r);
    // Starts in the middle of the message, as the level and picture named before it depend on the
    // content.
    EXPECT_TRUE(Mentions(r, ", which sprites/fertileFieldAtlas.json lacks")) << Errors(r);
}

TEST(ContentBuild, AFertileFieldFileWithABadTargetFailsTheBuild) {
    Copy c("ff-target");
    fs::path file = c.OwnFertileFields() / "FF_Level1.json";
    std::string text = Read(file);
    auto at = text.find("\"task\":[{\"rank\":");
    ASSERT_NE(at, std::string::npos);
    // Puts a target of rank 14 in front of the existing first one, which stays whole behind it.
    // The pattern is 16 characters long. The message counts targets from 1, so the new one is
    // target 1.
    text.replace(at, 16, "\"task\":[{\"rank\":14,\"suit\":0},{\"rank\":");
    Write(file, text);
    BuildResult r = c.Build();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(Mentions(r, "level FF_Level1 (levels/ff/FF_Level1.json): the game rejects it: target 1 has rank 14 (0-13)")) << Errors(r);
}

TEST(ContentBuild, AnUnlistedOrUntranslatedKeyFailsTheBuild) {
    Copy c("keys");
    std::string english = Read(c.src / "localization/English.json");
    // One misspelt key gives two errors: the listed key has lost its text, and the text now has a
    // key that is not listed. Both spellings are checked below.
    english.replace(english.find("\"Unlimited\": \"Unlimited\""), 24, "\"Unlimitd\": \"Unlimited\"");
    Write(c.src / "localization/English.json", english);
    BuildResult r = c.Build();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(Mentions(r, "key Unlimited has no English text")) << Errors(r);
    EXPECT_TRUE(Mentions(r, "text for the unlisted key Unlimitd")) << Errors(r);
}

TEST(ContentBuild, AChangedDownloadKeepsNoOldVersion) {
    Copy c("lock");
    fs::path file = c.OwnMap(5) / "Level1000.json";
    std::string text = Read(file);
    // Keeps the old digits and puts a 1 before them, so a count of 20 would become 120. The file
    // still parses, but the bundle's bytes differ while its revision stays the same.
    text.replace(text.find("\"handCardCount\":"), 16, "\"handCardCount\":1");
    Write(file, text);
    BuildResult r = c.Build();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(Mentions(r, "maps/levelfile5.ab changed but its revision is still 2")) << Errors(r);
}

TEST(ContentBuild, ALevelOutsideEveryBundleFailsTheBuild) {
    Copy c("stray");
    fs::path dir = c.OwnMap(2);
    // The content is that of a working level, and an -ice name is not wrong in itself, since
    // Level193-ice is bundled. The fault is that no bundle lists this name.
    fs::copy(dir / "Level200.json", dir / "Level200-ice.json");
    BuildResult r = c.Build();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(Mentions(r, "level Level200-ice belongs to no bundle")) << Errors(r);
}

TEST(ContentBuild, ArtUnderAnUnlistedNameFailsTheBuild) {
    Copy c("art");
    fs::create_directories(c.src / "sprites/art/localasset");
    // The bytes are no image at all, yet the expected error is about the name, so the inventory
    // decides first whether a file belongs.
    Write(c.src / "sprites/art/localasset/蓝色标题2.png", "not even a picture");
    BuildResult r = c.Build();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(Mentions(r, "sprites/art/localasset/蓝色标题2.png is in no inventory")) << Errors(r);
}

TEST(Tables, CropRulesAndMapBoundaries) {
    EXPECT_EQ(HarvestLevel(0), 5);
    EXPECT_EQ(HarvestLevel(10), 190);
    EXPECT_EQ(HarvestLevel(19), 390);
    // Steps of 25 levels hold from crop 19 on: 390 + 10 * 25 = 640, and 640 + 170 * 25 = 4890 for
    // crop 199.
    EXPECT_EQ(HarvestLevel(29), 640);
    EXPECT_EQ(HarvestLevel(199), 4890);
    EXPECT_EQ(MapLastLevel(3), 640);
    // The last map ends on the harvest level of the last crop, as map 3 ends on that of crop 29.
    EXPECT_EQ(MapLastLevel(20), 4890);
    EXPECT_EQ(BasketStarSumType(0), 0);
    EXPECT_EQ(BasketStarSumType(1), 0);   // 9 levels
    EXPECT_EQ(BasketStarSumType(2), 1);   // 16
    EXPECT_EQ(BasketStarSumType(3), 2);   // 20
    EXPECT_EQ(BasketStarSumType(14), 3);  // 25
    std::vector<Crop> crops(200, Crop{"k", "n"});
    for (int i = 0; i < 200; ++i) crops[i].key = "crop" + std::string(1, static_cast<char>('a' + i % 26)) + std::string(i / 26 + 1, 'x');
    std::vector<std::string> errors;
    CropConfigJson(crops, 20, errors);
    EXPECT_TRUE(errors.empty());
    crops[5].key = "crop2";
    // The list was empty after the first call, so the single error counted below comes from this
    // one.
    CropConfigJson(crops, 20, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "crops: key crop2 holds a digit");
}

TEST(ContentBuild, AWorldFieldOutOfRangeFailsTheBuild) {
    Copy c("world-range");
    std::string text = Read(c.src / "world.json");
    const std::string from = "\"maps/scene2.ab\": ";
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos);
    // The value ends at the next comma, so the entry must not be the last of its object.
    const auto end = text.find(',', at);
    ASSERT_NE(end, std::string::npos);
    // The number still fits a 32-bit int, so it is the range check that must refuse it, not a
    // failed conversion.
    text.replace(at, end - at, from + "2147483647");
    Write(c.src / "world.json", text);
    BuildResult r = c.Build();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(Mentions(r, "world.json: revisions.maps/scene2.ab: 2147483647 is out of the allowed range [0, 1000000]"))
        << Errors(r);
}

TEST(Tables, EveryWorldNumberIsReadWithItsRangeChecked) {
    const std::string good = R"({"configVersion":1.0,"maps":[{"map":1,"tiles":8,"tail":1080.0}],"chapters":[2],)"
                             R"("revisions":{"album.ab":1}})";
    World w;
    std::string error;
    ASSERT_TRUE(ParseWorld(good, w, error)) << error;
    // The version is derived from the revision, which is only 1 in the text above.
    EXPECT_EQ(w.Version("album.ab"), 23001);
    struct Case {
        std::string from, to, error;
    };
    // Each case swaps one piece of the good text. The numbers cover both ends of a 32-bit int, the
    // largest unsigned 64-bit value, whole numbers written as floats and 1e39, which no float can
    // hold. Positions in the messages count from 0, so the second chapter is chapters[1]. Renaming
    // tail to tile tests a missing field.
    const Case cases[] = {
        {R"("album.ab":1)", R"("album.ab":2147483647)", "world.json: revisions.album.ab: 2147483647 is out of the allowed range"},
        {R"("tiles":8)", R"("tiles":-2147483648)", "world.json: maps[0].tiles: -2147483648 is out of the allowed range [1, 1000]"},
        {R"("tiles":8)", R"("tiles":1e10)", "world.json: maps[0].tiles: 10000000000.0 is out of the allowed range"},
        {R"("tiles":8)", R"("tiles":18446744073709551615)", "maps[0].tiles: 18446744073709551615 is out of the allowed range"},
        {R"("tiles":8)", R"("tiles":2147483647080.0)", "world.json: maps[0].tiles: 2147483647080.0 is out of the allowed range"},
        {R"("tiles":8)", R"("tiles":2.5)", "world.json: maps[0].tiles: 2.5 is not a whole number"},
        {R"("tiles":8)", R"("tiles":"8")", "world.json: maps[0].tiles: expected a whole number in [1, 1000], got \"8\""},
        {R"("map":1)", R"("map":1e10)", "world.json: maps[0].map: 10000000000.0 is out of the allowed range"},
        {R"("chapters":[2])", R"("chapters":[2,1e10])", "world.json: chapters[1]: 10000000000.0 is out of the allowed range"},
        {R"("configVersion":1.0)", R"("configVersion":1e39)", "world.json: configVersion: 1e+39 is out of the allowed range"},
        {R"("tail":1080.0)", R"("tail":-1)", "world.json: maps[0].tail: -1 is out of the allowed range"},
        {R"("tail":1080.0)", R"("tile":1080.0)", "world.json: maps[0].tail is missing"},
    };
    for (const auto& c : cases) {
        std::string text = good;
        text.replace(text.find(c.from), c.from.size(), c.to);
        SCOPED_TRACE(text);
        World out;
        // A marker value: a failed parse must leave the caller's world as it was, so the 9 has to
        // be there afterwards.
        out.configVersion = 9;
        EXPECT_FALSE(ParseWorld(text, out, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(out.configVersion, 9);
    }
}

TEST(Tables, LevelButtonsFormAZigZagBand) {
    MapInfo map1{1, 8, 1080};
    auto pts = LevelMapPoints(map1);
    ASSERT_EQ(pts.size(), 190u);
    // The band spans -8100 to 8100 and the buttons keep 300 from each end, so they run from -7800
    // to 7800.
    EXPECT_DOUBLE_EQ(pts.front().x, -8100 + 300);
    EXPECT_DOUBLE_EQ(pts.back().x, 8100 - 300);
    EXPECT_DOUBLE_EQ(pts[0].y, 30 - 85);
    // Ten buttons on, the height has risen by 150, from -55 to 95.
    EXPECT_DOUBLE_EQ(pts[10].y, 30 + 150 - 85);
    EXPECT_TRUE(CheckLevelMap(map1).empty());
    EXPECT_EQ(LevelMapPoints(MapInfo{3, 10, 1880}).size(), 250u);
    EXPECT_TRUE(CheckLevelMap(MapInfo{3, 10, 1880}).empty());
}

TEST(Localization, PlaceholdersAreCountedAndMustBeDense) {
    EXPECT_EQ(PlaceholderCount("Level {0}"), 1);
    // Counts different indexes, not uses: {0} appears twice but counts once, and the order does
    // not matter.
    EXPECT_EQ(PlaceholderCount("{1} of {0}, then {0}"), 2);
    EXPECT_EQ(PlaceholderCount("plain"), 0);
    // Index 1 without index 0 leaves a gap, which is answered with -1 and not with a count.
    EXPECT_EQ(PlaceholderCount("gap {1}"), -1);
    std::vector<KeyEntry> keys = {{"关卡", "map", "", 1}, {"Unlimited", "board", "", 0}};
    std::vector<std::string> errors;
    // The key 关卡 declares one parameter but its text has none, which is the only fault. The extra
    // pair needs no entry in the key list and still reaches the dictionary.
    std::string dict = EnglishDictionary(keys, R"({"关卡":"Level","Unlimited":"Unlimited"})", {{"小麦", "Wheat"}}, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "localization: key 关卡 declares 1 parameters, its text has 0");
    EXPECT_NE(dict.find(R"({"key":"小麦","value":"Wheat"})"), std::string::npos);
}
