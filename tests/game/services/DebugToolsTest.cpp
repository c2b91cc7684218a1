// The editor-time writers in a temporary working folder, the endless button
// flip on the fake clock and the two scene switches of the test component.
#if QB_DEBUG_TOOLS
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/io/File.h"
#include "engine/json/Json.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/test/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GuidanceConfigs.h"
#include "game/core/Jsons.h"
#include "game/core/MySceneManager.h"
#include "game/services/TestButtonSeq.h"

namespace {

namespace fs = std::filesystem;

// Runs the test in a fresh working folder, with a resources folder inside it.
class WorkingFolder : public ::testing::Test {
protected:
    eng::test::World world;
    // Taken at construction, before SetUp changes the working folder, so TearDown has the original
    // to go back to.
    fs::path previous = fs::current_path();
    // The process id keeps test processes that run side by side apart. Tests within one process
    // share the name, which is why SetUp deletes the folder before making it.
    fs::path dir = fs::temp_directory_path() / ("qb-writers-" + std::to_string(::getpid()));

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir / "resources" / "Level");
        fs::current_path(dir);
    }
    // Leaves the folder before deleting it, so that the process never stands in a working folder
    // that is gone and the next fixture can read a valid current path.
    void TearDown() override {
        fs::current_path(previous);
        fs::remove_all(dir);
    }
    // Resolves the bare name against the current folder, which is where the tests expect the
    // writers to leave their output.
    static std::string Read(const std::string& name) { return eng::fs::ReadAllText((fs::current_path() / name).string()); }
};

TEST_F(WorkingFolder, WritersWriteTheirFilesAndLogTheirWord) {
    game::Jsons* json = game::Jsons::GetInstance();
    json->JsonLocalizationCreate();
    json->JsonCreate();
    json->GuidanceConfigCreate();
    EXPECT_EQ(Read("LocalizationConfig"),
              R"({"LocalizationItemList":[{"key":"0","value":"0"},{"key":"1","value":"-1"},)"
              R"({"key":"2","value":"-2"},{"key":"3","value":"-3"},{"key":"4","value":"-4"}]})");
    std::string awards = R"({"missionAwards":[)";
    // The comma goes before each entry except the first, so the 30 equal entries join without a
    // trailing one.
    for (int i = 0; i < 30; ++i) awards += std::string(i ? "," : "") + R"({"type":0,"count":""})";
    EXPECT_EQ(Read("MissionAwardConfig"), awards + "]}");
    game::GuidanceConfigs tips;
    const std::string gc = Read("gc");
    // The text must be compact: one space or line break anywhere, even inside a string value,
    // fails here. The parse below then shows that it reads back as four entries.
    EXPECT_EQ(gc.find_first_of(" \n"), std::string::npos) << gc;
    ASSERT_TRUE(eng::json::FromJson(gc, tips));
    EXPECT_EQ(tips.guidanceConfigs.Count(), 4);
    std::vector<std::string> words;
    // The texts are copied so that each word is matched against a whole log line; a line that
    // merely contains "json" does not count.
    for (const auto& l : world.Logs()) words.push_back(l.text);
    for (const char* word : {"jsonCreateLocalizationConfig", "MissionAwardConfigJsonCreate", "json"})
        EXPECT_NE(std::find(words.begin(), words.end(), word), words.end()) << word;
}

TEST_F(WorkingFolder, FixLevelFileRewritesOnlyTheLevelsWithAnEmptyStock) {
    const fs::path levels = dir / "resources" / "Level";
    // Levels 641 and 890 sit on the two ends of the handled range, and 890 nests its count to show
    // that depth does not matter. Level 700 is in range but already has 12 cards, and 891 has an
    // empty stock just past the end.
    eng::fs::WriteAllText((levels / "Level641.json").string(), R"({"a":[1],"handCardCount":0})");
    eng::fs::WriteAllText((levels / "Level700.json").string(), R"({"handCardCount":12})");
    eng::fs::WriteAllText((levels / "Level890.json").string(), R"({"b":{"handCardCount":0}})");
    eng::fs::WriteAllText((levels / "Level891.json").string(), R"({"handCardCount":0})");
    // Must be set before the call, so that the levels come from this test's folder, and is removed
    // afterwards because settings would otherwise reach later tests.
    eng::Settings::Set("paths.resources", (dir / "resources").string());
    game::Jsons::GetInstance()->FixLevelFileHandCardCount();
    eng::Settings::Remove("paths.resources");
    // The result is expected in the working folder under the bare file name, not beside its source
    // in resources/Level. Only the 0 becomes 10; the other fields keep their text.
    EXPECT_EQ(Read("Level641.json"), R"({"a":[1],"handCardCount":10})");
    EXPECT_EQ(Read("Level890.json"), R"({"b":{"handCardCount":10}})");
    EXPECT_FALSE(fs::exists(dir / "Level700.json"));
    EXPECT_FALSE(fs::exists(dir / "Level891.json"));  // outside 641 to 890
    EXPECT_FALSE(fs::exists(dir / "Level642.json"));  // no such level
}

TEST(TestButtonSeq, FlipsBetweenTheTwoSpritesEveryRound) {
    eng::test::World world;
    auto texture = std::make_shared<eng::Texture2D>(8, 8);
    eng::SpriteAtlas atlas;
    eng::SpritePtr one = atlas.Add("one", eng::Sprite::Create(texture, {0, 0, 8, 8}));
    eng::SpritePtr two = atlas.Add("two", eng::Sprite::Create(texture, {0, 0, 4, 4}));
    auto go = eng::GameObject::Create<eng::RectTransform>("button");
    auto seq = go->AddComponent<game::TestButtonSeq>();
    seq->image = go->AddComponent<eng::Image>();
    seq->sprite1 = one;
    seq->sprite2 = two;
    seq->StartAnim();
    // The first sprite shows as soon as StartAnim returns, before the clock has moved.
    EXPECT_EQ(seq->image->sprite, one);
    const double dt = 0.05;
    double elapsed = 0;
    for (int round = 0; round < 2; ++round) {
        // One full round lasts 11.8 seconds, so the second starts at 11.8 and its flips are looked
        // for around 17.2 and 23.1.
        const double t0 = round * 11.8;
        // Turns a time within the round into a time since the start and runs only what is still
        // missing, so calls must go forward in time. In round 1, at(5.3) follows 11.4 elapsed
        // seconds and runs 11.8 + 5.3 - 11.4 = 5.7 more.
        auto at = [&](double t) {
            world.RunFor(t0 + t - elapsed, dt);
            elapsed = t0 + t;
            return seq->image->sprite;
        };
        EXPECT_EQ(at(5.3), one) << round;
        EXPECT_EQ(at(5.5), two) << round;
        EXPECT_EQ(at(11.2), two) << round;
        EXPECT_EQ(at(11.4), one) << round;
    }
    // The tweens die with the object.
    eng::Destroy(go);
    // Twelve seconds is longer than a whole round, so an endless sequence that outlived its object
    // would still be listed.
    world.RunFor(12, dt);
    EXPECT_EQ(world.Tweens().Snapshot().size(), 0u);
}

TEST(MySceneManager, ScenesThatDoNotExistLogTheEngineErrorAndChangeNothing) {
    eng::test::World world;
    const std::string active = eng::SceneManager::ActiveSceneName();
    auto go = eng::GameObject::Create("MySceneManager");
    auto scenes = go->AddComponent<game::MySceneManager>();
    scenes->Test();
    scenes->Test2();
    // Gives a scene switch that takes effect on a later frame the time to show before the active
    // scene is compared.
    world.StepFrames(2);
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), active);
    int errors = 0;
    for (const auto& l : world.Logs())
        errors += l.text.find("couldn't be loaded because it has not been added to the build settings") !=
                  std::string::npos;
    // At least one error for each of the two calls; further matching lines are allowed.
    EXPECT_GE(errors, 2);
}

}  // namespace
#endif
