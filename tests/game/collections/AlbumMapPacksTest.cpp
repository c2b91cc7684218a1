// Stamp packs on map levels: placement over scripted draws with fixed harvest
// and piggy-bank levels, crediting on a first win, dropping stale packs, and
// the guide's tip texts.
#include <gtest/gtest.h>

#include <map>

#include "engine/math/Random.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/events/PiggyBank.h"
#include "tests/game/collections/AlbumWorld.h"

namespace {

using albumtest::AlbumOptions;
using albumtest::AlbumWorld;

// Harvest levels of the test crops: ..., 45, 60, 80, 100; the map has 100 levels (L - 7 = 93).
std::map<int, int> Packs(AlbumWorld& w) {
    // An ordered map from level to grade lets a test compare the whole placement in one step.
    std::map<int, int> out;
    for (int level : w.Ctrl()->GetStampPacksLevelList()) out[level] = w.Data().GetMapStampPackLevel(level);
    return out;
}

// The piggy-bank level is static and outlives each world, so it is reset here; a level left behind
// would shift the placement in the next test.
struct MapPacks : ::testing::Test {
    void TearDown() override { game::PiggyBank::level = 0; }
};

// In the first case, 44 gives level 41 grade 1. Step 5 leads to 46, right after harvest level 45,
// so the pack moves to 47, where 45 gives grade 2. Step 4 leads to 51, the piggy bank's level, so
// it moves to 52, where 80 gives grade 3.
TEST_F(MapPacks, PlacementFollowsTheOpenLevelHarvestLevelsAndThePiggyBank) {
    struct Case {
        const char* what;
        int open;
        int piggy;
        std::vector<int> draws;  // grade draws (0..99) and steps (4..6) in the order they are taken
        std::map<int, int> packs;
    } cases[] = {
        {"the album just opened: 41 itself, then past the harvest level 45 and the piggy bank", 41, 51,
         {44, 5, 45, 4, 80}, {{41, 1}, {47, 2}, {52, 3}}},
        {"the level after harvest level 60 is skipped", 60, 0, {0, 4, 0, 6, 0}, {{62, 1}, {66, 1}, {72, 1}}},
        {"one below the end: the first pack and one top-up at the end", 92, 0, {79, 4, 99}, {{93, 2}, {97, 3}}},
        {"at L - 7 no first pack, one top-up", 93, 0, {6, 0}, {{99, 1}}},
        {"past L - 7 nothing", 94, 0, {}, {}},
    };
    for (const auto& c : cases) {
        AlbumOptions o;
        o.openLevels = c.open;
        o.controller = false;
        AlbumWorld w(o);
        w.Start();
        // The piggy-bank level and the draws must be in place before the controller starts,
        // because its start places the packs.
        game::PiggyBank::level = c.piggy;
        eng::Random::ScriptInts(c.draws);
        w.StartController();  // its start places the packs
        EXPECT_EQ(Packs(w), c.packs) << c.what;
        EXPECT_TRUE(w.Saved().IsAlbumFeatureInitialized()) << c.what;
        EXPECT_EQ(w.Saved().mapStampPackLevels.Count(), static_cast<int>(c.packs.size())) << c.what << ": saved";
        eng::Random::ClearScripts();
    }
}

// Winning level 45 moves its pack into the player's stock and places one new pack. The count from
// the highest level gives 55 + 5 = 60, and the draw 0 gives it grade 1. Lower levels are not
// filled in.
TEST_F(MapPacks, AWinCreditsItsPackAndPlacesExactlyOneAboveTheHighest) {
    AlbumOptions o;
    o.openLevels = 45;
    AlbumWorld w(o);
    w.Start([&] {
        game::AlbumData seeded;
        seeded.mapStampPackLevels = {{45, 2}, {50, 1}, {55, 3}};
        seeded.lastMapStampPackLevel = 55;
        seeded.isAlbumFeatureInitialized = true;
        w.hub.Put("AlbumData", seeded);
    });
    ASSERT_EQ(Packs(w), (std::map<int, int>{{45, 2}, {50, 1}, {55, 3}}));
    game::LevelDate::GetInstance()->levelStarMark[45] = 0;  // level 45 won: 46 opens
    eng::Random::ScriptInts({5, 0});
    // The call for 44 must not take a draw. If it did, the 5 would be gone before the win on 45
    // needs it as a step.
    w.Ctrl()->CollectPackFromLevel(44);  // no pack there: nothing
    EXPECT_EQ(w.Ctrl()->GetAllPacksCount(), 0);
    w.Ctrl()->CollectPackFromLevel(45);
    EXPECT_EQ(w.Ctrl()->GetPacksCount(2), 1);
    EXPECT_EQ(Packs(w), (std::map<int, int>{{50, 1}, {55, 3}, {60, 1}}));
    EXPECT_EQ(w.Saved().GetPacksCount(2), 1) << "saved with the credit";
    EXPECT_EQ(w.Saved().mapStampPackLevels.Count(), 3);
}

// Packs below the open level are removed and the number is brought back to three. The two new ones
// are drawn without a script, so the test checks just that they lie at 45 or above.
TEST_F(MapPacks, ARestartDropsPacksBelowTheOpenLevelAndKeepsItsOwn) {
    AlbumOptions o;
    o.openLevels = 45;
    AlbumWorld w(o);
    w.Start([&] {
        game::AlbumData seeded;
        seeded.mapStampPackLevels = {{40, 1}, {44, 2}, {45, 3}};
        seeded.lastMapStampPackLevel = 45;
        seeded.isAlbumFeatureInitialized = true;
        w.hub.Put("AlbumData", seeded);
    });
    // The start dropped 40 and 44, kept 45 and topped up above it.
    auto packs = Packs(w);
    EXPECT_FALSE(packs.count(40));
    EXPECT_FALSE(packs.count(44));
    EXPECT_EQ(packs[45], 3);
    EXPECT_EQ(packs.size(), 3u);
    for (auto [level, grade] : packs) EXPECT_GE(level, 45);
    EXPECT_EQ(w.Saved().mapStampPackLevels.Count(), 3);
}

TEST_F(MapPacks, GradesAndTipTexts) {
    AlbumWorld w;
    w.Start();
    // The four draws sit on both sides of the borders: up to 44 is grade 1, 45 to 79 is grade 2,
    // and from 80 it is grade 3.
    eng::Random::ScriptInts({44, 45, 79, 80});
    std::vector<int> grades;
    for (int i = 0; i < 4; ++i) grades.push_back(game::AlbumCtrl::GetRandomMapStampPackLevel());
    EXPECT_EQ(grades, (std::vector<int>{1, 2, 2, 3}));

    auto& dic = game::LocalizationManager::GetInstance()->dic;
    dic.Set("通关获取卡包", "Win level {0} to get a stamp pack!");
    w.Ctrl()->UpdateMapStampPackLevels({});
    EXPECT_FALSE(w.Ctrl()->HasMapStampPack());
    EXPECT_EQ(w.Ctrl()->GetStampPackTips(2), "") << "no map pack: no level to name";
    w.Ctrl()->UpdateMapStampPackLevels({52, 45});
    EXPECT_TRUE(w.Ctrl()->HasMapStampPack());
    // The placeholder {0} is filled with a level taken from the map packs; of 52 and 45 it is 45.
    // With no map pack, the tip is empty rather than a sentence without a number.
    EXPECT_EQ(w.Ctrl()->GetStampPackTips(2), "Win level 45 to get a stamp pack!");
    EXPECT_EQ(w.Ctrl()->GetStampPackTips(3), "");
    EXPECT_EQ(w.Saved().mapStampPackLevels.Count(), 2);
}

}  // namespace
