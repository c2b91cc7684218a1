// The album bundle the content build serves: the game accepts its
// configuration, finds every picture it names and every text key.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/json/Json.h"
#include "game/core/LocalizationConfig.h"
#include "tests/game/collections/AlbumWorld.h"

namespace {

namespace fs = std::filesystem;

// Both the bundle and the English dictionary are read from the build tree, so the content build
// has to run before this test.
const fs::path Built = fs::path(QB_BUILD_DIR) / "content";

TEST(AlbumContent, TheServedBundleOpensTheAlbum) {
    albumtest::AlbumOptions o;
    o.bundleFile = Built / "served/quillbrook_farm/album.ab";
    // Stops here when the bundle was not built, before the album world is started on a missing
    // path.
    ASSERT_TRUE(fs::exists(o.bundleFile));
    albumtest::AlbumWorld w(o);
    w.Start();
    auto* c = w.Ctrl();
    ASSERT_TRUE(c->IsAlbumFeatureEnabled());
    const auto packs = c->GetAllStampPackConfigs();
    // Fatal because packs[4] is indexed next.
    ASSERT_EQ(packs.Count(), 9);
    // The spelling is part of the key: the pack loop below looks the same string up in the
    // dictionary, so a rename has to change both.
    EXPECT_EQ(packs[4].stampName, "BeachVocation");
    EXPECT_EQ(c->GetStarCenterItemConfigs().Count(), 5);
    EXPECT_EQ(c->GetAlbumCoinRewardAmount(), 50000);

    std::ifstream f(Built / "resources/LocalizationTXT/English.json", std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    game::LocalizationConfig dict;
    ASSERT_TRUE(eng::json::FromJson(ss.str(), dict));
    std::set<std::string> keys;
    for (const auto& item : dict.LocalizationItemList) keys.insert(item.key);
    // Fixed keys that the pack loop does not cover; it checks only pack and card names.
    for (const char* key : {"奖励已收集", "完成", "Open your stamp packs!", "Tap a pack to open it", "Tap to speed up"})
        EXPECT_TRUE(keys.count(key)) << key;
    for (const char* sprite : {"星星", "新标", "扫光"}) EXPECT_TRUE(c->AlbumAtlas()->Has(sprite)) << sprite;

    for (const auto& pack : packs) {
        EXPECT_TRUE(keys.count(pack.stampName)) << pack.stampName;
        EXPECT_TRUE(c->AlbumAtlas()->Has(pack.thumbnail)) << pack.thumbnail;
        ASSERT_EQ(pack.stampCards.Count(), 9);
        for (const auto& card : c->GetStampCardData(pack.stampName)) {
            // Tests the sprite the controller resolved for the card, whereas the thumbnail above
            // is looked up in the atlas by name.
            EXPECT_TRUE(card.sprite) << card.cardName;
            EXPECT_TRUE(keys.count(card.cardName)) << card.cardName;
        }
    }
    // These lookups count from 1, unlike the pack list.
    for (int g = 1; g <= 5; ++g) {
        EXPECT_TRUE(c->GetStampPackSprite(g)) << g;
        EXPECT_TRUE(c->GetStampCardBackground(g)) << g;
    }
}

}  // namespace
