// The level-file choice, the map of a level, and reading a level file from
// its bundle: a missing bundle, a missing file or a broken file is a checked
// failure with one error line, and nothing reaches the level controller.
#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "game/core/Jsons.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/ui/PlayScreen.h"
#include "tests/game/core/content/ContentWorld.h"

namespace {

using namespace contenttest;
using game::configs;
using game::Jsons;

// The name may hold a subfolder: "map3/Level391" reads content/levels/map3/Level391.json under
// QB_SOURCE_DIR, so the tests below work on real level files.
std::string LevelText(const std::string& name) {
    return ReadFile(std::string(QB_SOURCE_DIR) + "/content/levels/" + name + ".json");
}

TEST(Jsons, LevelFileChoiceFollowsTheReplayAndIceTable) {
    ContentWorld w;
    struct Case {
        int level;
        bool challenge;
        int mark;        // stars of the level itself
        bool firstTry;
        std::string name;
        bool local, fixed;
    };
    // The first rows show the rule for the levels with a replay file: level 3 with 2 stars gives
    // "Level-3", with 0 stars on the first try "Level3" and fixed. Level 16 with 0 stars but no
    // first try already gives "Level-16". Level 5 with 2 stars keeps the plain name, since not
    // every level has a dashed file. A challenge drops both the dash and the "-ice" ending and is
    // not fixed. Levels 390 and 391 mark the border between local files and bundle files.
    const std::vector<Case> cases{
        {3, false, 2, true, "Level-3", true, false},   {3, false, 0, true, "Level3", true, true},
        {1, false, -1, true, "Level1", true, true},    {7, false, 0, true, "Level7", true, true},
        {7, false, 1, true, "Level-7", true, false},   {16, false, 0, false, "Level-16", true, false},
        {16, false, 0, true, "Level16", true, true},   {58, false, 3, true, "Level-58", true, false},
        {5, false, 2, true, "Level5", true, false},    {8, false, 0, true, "Level8", true, false},
        {100, false, 0, true, "Level100", true, false}, {201, false, 0, true, "Level201-ice", true, false},
        {201, true, 0, true, "Level201", true, false},  {3, true, 2, true, "Level3", true, false},
        {390, false, 0, true, "Level390", true, false}, {391, false, 0, true, "Level391", false, false},
    };
    auto* levels = game::LevelDate::GetInstance();
    for (const Case& c : cases) {
        // The list is rebuilt for each case, so a star set by one row cannot change the choice in
        // the next.
        levels->levelStarMark = Marks(400, 400);
        // Levels count from 1 and the list from 0: level 391 writes index 390, which has to lie
        // within the 400 marks.
        levels->levelStarMark[c.level - 1] = c.mark;
        levels->firstTry = c.firstTry;
        const auto choice = Jsons::GetInstance()->ChooseLevelFile(c.level, c.challenge);
        EXPECT_EQ(choice.name, c.name) << c.level << (c.challenge ? " challenge" : "");
        EXPECT_EQ(choice.fromLocal, c.local) << c.level;
        EXPECT_EQ(choice.isFixed, c.fixed) << c.level << (c.challenge ? " challenge" : "");
    }
}

TEST(Jsons, MapOfALevelByTheCropConfig) {
    ContentWorld w;
    // Each entry is the last level of its map and still belongs to it: 190 is on map 1, 191 on map
    // 2. A level past the last entry, such as 700, falls on the map after the listed ones, here 4.
    configs::cropConfig.mapLastCropHarvestLevel = {190, 390, 640};
    for (auto [level, map] : std::vector<std::pair<int, int>>{{1, 1}, {190, 1}, {191, 2}, {390, 2}, {391, 3}, {640, 3}, {700, 4}})
        EXPECT_EQ(configs::GetMapNum(level), map) << level;
    // Without any borders there is nothing to count past, so even level 5000 stays on map 1.
    configs::cropConfig.mapLastCropHarvestLevel.Clear();
    EXPECT_EQ(configs::GetMapNum(5000), 1);
}

TEST(Jsons, LevelFileIsReadFromItsBundleOrFailsWithOneErrorLine) {
    ContentWorld w;
    auto* loader = w.Loader();
    const std::string good = LevelText("map3/Level391");
    // Half of the text ends in the middle of the document, so the parser itself must fail.
    std::string broken = good.substr(0, good.size() / 2);
    std::string duplicate = good;
    // This copy still parses but breaks a content rule, which separates "rejected" from "not
    // readable". The 6 is the length of "id":0; should the level file lose that text, replace
    // throws std::out_of_range and the test fails here.
    duplicate.replace(duplicate.find("\"id\":0"), 6, "\"id\":1");
    // Packs the assets into a bundle file under the world's root and opens it from there, so the
    // reader goes through a real bundle instead of a stub.
    auto open = [&](const std::string& name, const Assets& assets) {
        WriteFile(w.root / name, PackBundle(w.root / "scratch", name, assets));
        return eng::AssetBundle::LoadFromFile((w.root / name).string());
    };
    struct Case {
        std::string name;
        Assets levelFiles;  // empty: no level-files bundle open
        bool ok;
        std::string log;
    };
    // The rows follow the reader's stages: bundle open, file present, JSON readable, rules kept.
    // Each failure has its own message. The good row must stay last, because its bundle is used
    // again after the loop.
    const std::vector<Case> cases{
        {"no bundle", {}, false, "Level file Level391: the map's level-files bundle is not open"},
        {"file missing", {{"Level392", good}}, false, "Level file Level391 is missing from the map's level-files bundle"},
        {"broken JSON", {{"Level391", broken}}, false, "Level file Level391 is not readable"},
        {"breaks a rule", {{"Level391", duplicate}}, false, "Level file Level391 rejected"},
        {"good", {{"Level391", good}}, true, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The bundle of the previous row is unloaded before the reference is dropped. A row
        // without files then really runs with no bundle open.
        if (loader->levelFilesAB) loader->levelFilesAB->Unload(true);
        loader->levelFilesAB.Reset();
        // The counter gives each bundle its own file name, levelfiles1, levelfiles2 and so on, so
        // no row writes over the file of an earlier one.
        if (!c.levelFiles.empty()) loader->levelFilesAB = open("levelfiles" + std::to_string(++n), c.levelFiles);
        game::PushConfigTest document;
        // Starts as true, the opposite of the expected result, so the check below proves that the
        // read wrote the flag.
        bool fixed = true;
        EXPECT_EQ(Jsons::GetInstance()->ReadLevelFile("391", false, document, fixed), c.ok) << c.name;
        if (!c.log.empty()) {
            EXPECT_TRUE(w.HasLog(c.log)) << c.name;
        }
        if (c.ok) {
            EXPECT_FALSE(fixed);
            // The instance keeps the text exactly as it came from the bundle, not a rewritten form
            // of the parsed document.
            EXPECT_EQ(Jsons::GetInstance()->levelFile, good);
        }
    }
    // A good read deals the board: it needs the play screen.
    eng::GameObject::Create("PlayScreen")->AddComponent<game::PlayScreen>();
    // Text that is no number is refused with its own message and does not end in an exception.
    EXPECT_FALSE(Jsons::GetInstance()->ReadJson("abc", false));
    EXPECT_TRUE(w.HasLog("Level number 'abc' is not a level"));
    // Reads from the bundle that the last row of the table left open.
    EXPECT_TRUE(Jsons::GetInstance()->ReadJson("391", false));
}

TEST(Jsons, FertileFieldLevelComesFromTheFertileFieldBundle) {
    ContentWorld w;
    auto* loader = w.Loader();
    auto* field = game::FertileFieldCtrl::GetInstance();
    // No fertile-field level is chosen yet, so there is no file name to build and the read fails.
    EXPECT_FALSE(Jsons::GetInstance()->ReadJsonFertilefield());
    auto button = eng::GameObject::Create("FFLevel")->AddComponent<game::FFLevel>();
    // The ID makes the file name: 4 gives FF_Level4, the name in the expected log line and in the
    // bundle packed below.
    button->ID = 4;
    field->currentFFLevel = button;
    EXPECT_FALSE(Jsons::GetInstance()->ReadJsonFertilefield());
    EXPECT_TRUE(w.HasLog("Level file FF_Level4: the fertile-field levels bundle is not open"));
    // A fertile-field file carries its targets.
    std::string text = LevelText("map3/Level391");
    const std::string noTargets = "\"task\":[]";
    // Checked first, because replacing at npos would throw and hide the real cause: a level file
    // that no longer has an empty task list.
    ASSERT_NE(text.find(noTargets), std::string::npos);
    text.replace(text.find(noTargets), noTargets.size(), "\"task\":[{\"rank\":0,\"suit\":5}]");
    WriteFile(w.root / "ff_levels", PackBundle(w.root / "scratch", "ff_levels", {{"FF_Level4", text}}));
    loader->ff_levelsAB = eng::AssetBundle::LoadFromFile((w.root / "ff_levels").string());
    eng::GameObject::Create("PlayScreen")->AddComponent<game::PlayScreen>();
    EXPECT_TRUE(Jsons::GetInstance()->ReadJsonFertilefield());
}

TEST(Jsons, BuiltInTablesParseOrGiveTheEmptyRecordWithAnError) {
    ContentWorld w;
    WriteFile(w.resources / "LocalizationTXT/English.json", R"({"LocalizationItemList":[{"key":"OK","value":"OK"}]})");
    WriteFile(w.resources / "dailyBonusConfig.json", R"({"objs":[{"prices":[{"dayTypes":0,"count":500}]}]})");
    // Valid JSON with a string where a list belongs, so this tests the type check and not the
    // parser.
    WriteFile(w.resources / "GuideConfig.json", R"({"guidanceConfigs":"broken"})");
    auto* jsons = Jsons::GetInstance();
    EXPECT_EQ(jsons->ReadJsonLocalization("English").LocalizationItemList.Count(), 1);
    EXPECT_EQ(jsons->ReadSignInConfigJson().objs[0].prices[0].count, 500);
    // The wrong type gives an empty record and a log line; the caller gets no exception here,
    // unlike the missing language below.
    EXPECT_EQ(jsons->ReadGuidanceConfigJson().guidanceConfigs.Count(), 0);
    EXPECT_TRUE(w.HasLog("Resource GuideConfig cannot be read"));
    EXPECT_THROW(jsons->ReadJsonLocalization("French"), eng::FormatError);  // the language manager recovers
    // This test writes no crop positions for 4, and the call answers with an empty list instead of
    // throwing.
    EXPECT_EQ(jsons->ReadCropPosConfigJson(4).cropItemList.Count(), 0);
}

TEST(Jsons, TheScenesReaderWritesTheMissingCloudSaveDocumentOnStart) {
    // Both ways of getting a Jsons are run for the same two frames. The component placed in a
    // scene object writes the document, while the instance made by GetInstance leaves the disk
    // alone.
    for (bool scene : {false, true}) {
        ContentWorld w;
        if (scene) eng::GameObject::Create("Jsons")->AddComponent<Jsons>();
        else Jsons::GetInstance();
        w.world->StepFrames(2);
        EXPECT_EQ(eng::fs::Exists(Jsons::LocalDataPath()), scene);
    }
}

}  // namespace
