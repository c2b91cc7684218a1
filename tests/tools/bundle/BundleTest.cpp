/*
 * Packs a small source folder into a bundle and checks how it opens, how names are found and what
 * unloading leaves behind. SetUp writes the source files, then bundle.json, then packs, so each
 * test starts with a fresh file that nobody has open. The tests reach the content through
 * AssetBundle; the last one packs again and compares the raw files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/AssetBundle.h"
#include "engine/content/Png.h"
#include "engine/test/World.h"
#include "tools/bundle/Packer.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {
void Write(const fs::path& p, const std::string& body) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << body;
}

void WritePng(const fs::path& p, int w, int h) {
    Texture2D t(w, h);
    for (auto& b : t.Pixels()) b = 200;
    fs::create_directories(p.parent_path());
    // A failed ASSERT leaves only this helper; SetUp would go on to its next line.
    ASSERT_TRUE(png::Save(t, p.string()));
}
}  // namespace

class Bundles : public ::testing::Test {
protected:
    test::World world;
    fs::path src = fs::path(world.DataRoot()) / "src";
    std::string out = world.DataRoot() + "/cache/test.ab";

    void SetUp() override {
        // Two names that differ by one hyphen, so a loose match would return the wrong level.
        Write(src / "levels/Level1.json", "{\"a\":1}");
        Write(src / "levels/Level-1.json", "{\"a\":2}");
        Write(src / "fertileFieldAtlas.spriteatlas", "atlas-as-text");
        WritePng(src / "cards/红桃A.png", 8, 12);
        WritePng(src / "cards/back.png", 8, 12);
        // The sprite listed under cards has no PNG in that folder, and UI/Panel names no file at
        // all; both must still pack.
        Write(src / "bundle.json", R"({"name":"test.ab",
            "include":[{"dir":"levels","type":"text"}],
            "assets":[{"name":"fertileFieldAtlas.spriteatlas","type":"text","path":"fertileFieldAtlas.spriteatlas"},
                      {"name":"cards","type":"atlas","dir":"cards","sprites":["特殊玩法-加牌+3"]},
                      {"name":"UI/Panel","type":"template"}]})");
        auto r = bundle::PackFolder(src.string(), out);
        ASSERT_TRUE(r.ok) << r.error;
    }
};

TEST_F(Bundles, NamesMatchByPathFileNameAndStem) {
    auto b = AssetBundle::LoadFromFile(out);
    ASSERT_TRUE(b);
    struct Case {
        std::string name;
        bool found;
    };
    // The path, the file name and the stem all lead to the same asset. Case counts, and Level11
    // shows that a name which merely starts with a stem does not match.
    for (auto c : {Case{"levels/Level1.json", true}, Case{"Level1.json", true}, Case{"Level1", true},
                   Case{"Level-1", true}, Case{"fertileFieldAtlas.spriteatlas", true}, Case{"level1", false},
                   Case{"Level11", false}}) {
        EXPECT_EQ(static_cast<bool>(b->LoadAsset<TextAsset>(c.name)), c.found) << c.name;
    }
    EXPECT_EQ(b->LoadAsset<TextAsset>("Level1")->Text(), "{\"a\":1}");
    EXPECT_FALSE(b->LoadAsset<SpriteAtlas>("Level1"));  // wrong type: null
    auto names = b->GetAllAssetNames();
    // Two levels from the include, plus the three listed assets.
    EXPECT_EQ(names.size(), 5u);
}

TEST_F(Bundles, AtlasSpritesByExactNameIncludingPlaceholders) {
    auto b = AssetBundle::LoadFromFile(out);
    auto atlas = b->LoadAsset<SpriteAtlas>("cards");
    ASSERT_TRUE(atlas);
    EXPECT_TRUE(atlas->GetSprite("红桃A"));
    EXPECT_TRUE(atlas->GetSprite("特殊玩法-加牌+3"));
    // One added space is enough to miss.
    EXPECT_FALSE(atlas->GetSprite("红桃 A"));
    EXPECT_EQ(atlas->GetSprite("红桃A")->rect.width, 8);
}

TEST_F(Bundles, UnloadKeepsOrDropsLoadedObjects) {
    auto b = AssetBundle::LoadFromFile(out);
    auto atlas = b->LoadAsset<SpriteAtlas>("cards");
    auto sprite = atlas->GetSprite("back");
    // With false only the bundle goes: its reference turns null, while the atlas and sprite stay
    // alive. The file can then be opened again below.
    b->Unload(false);
    EXPECT_FALSE(b);
    EXPECT_TRUE(atlas);
    EXPECT_TRUE(sprite);

    auto again = AssetBundle::LoadFromFile(out);
    ASSERT_TRUE(again);
    auto text = again->LoadAsset<TextAsset>("Level1");
    // With true the objects loaded from the bundle go too, so the text reference turns null.
    again->Unload(true);
    EXPECT_FALSE(text);
}

TEST_F(Bundles, OpeningAnOpenFileFailsWithAnError) {
    auto b = AssetBundle::LoadFromFile(out);
    // Refused because b still holds the file open; the path tried last fails because no such file
    // exists.
    EXPECT_FALSE(AssetBundle::LoadFromFile(out));
    EXPECT_TRUE(Log::Contains("already loaded"));
    EXPECT_FALSE(AssetBundle::LoadFromFile(world.DataRoot() + "/nothing.ab"));
}

TEST_F(Bundles, AsyncOpenCompletesInALaterFrame) {
    auto op = AssetBundle::LoadFromFileAsync(out);
    EXPECT_FALSE(op->IsDone());
    // One step completes the operation, whether it succeeds or fails.
    world.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->bundle);
    auto bad = AssetBundle::LoadFromFileAsync(world.DataRoot() + "/missing.ab");
    world.Step();
    EXPECT_TRUE(bad->IsDone());
    EXPECT_FALSE(bad->Error().empty());
}

TEST_F(Bundles, PackingIsDeterministicAndRejectsMissingFiles) {
    std::string second = world.DataRoot() + "/cache/again.ab";
    ASSERT_TRUE(bundle::PackFolder(src.string(), second).ok);
    std::ifstream a(out, std::ios::binary), b(second, std::ios::binary);
    std::string x((std::istreambuf_iterator<char>(a)), {}), y((std::istreambuf_iterator<char>(b)), {});
    EXPECT_EQ(x, y);
    // Replaces the manifest with one naming an absent file; the pack must then fail and leave no
    // output behind.
    Write(src / "bundle.json", R"({"assets":[{"name":"gone","type":"text","path":"gone.json"}]})");
    auto r = bundle::PackFolder(src.string(), world.DataRoot() + "/cache/bad.ab");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("gone.json is missing"), std::string::npos);
    EXPECT_FALSE(fs::exists(world.DataRoot() + "/cache/bad.ab"));
}
