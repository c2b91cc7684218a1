// The album state: its operations, its save round trip and the repair of a damaged save.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/math/Random.h"
#include "game/collections/AlbumData.h"
#include "tests/game/core/data/HubWorld.h"

namespace {

using game::AlbumData;

// A card gets its new mark the first time it is collected, and the return value says whether it
// was new. Removing a mark leaves the card collected, so progress does not go down.
TEST(AlbumData, CardOperationsKeepNewMarksWithFirstCollection) {
    AlbumData d;
    EXPECT_EQ(d.GetStampPackProgress("Farm"), 0);
    EXPECT_TRUE(d.AddStampCardCollected("Farm", "F1"));
    EXPECT_TRUE(d.AddStampCardCollected("Farm", "F2"));
    d.RemoveStampCardNewCollected("Farm", "F2");
    // A repeated card changes nothing, not even a removed new mark.
    EXPECT_FALSE(d.AddStampCardCollected("Farm", "F2"));
    EXPECT_EQ(d.GetStampPackProgress("Farm"), 2);
    EXPECT_TRUE(d.IsStampCardCollected("Farm", "F2"));
    EXPECT_FALSE(d.IsStampCardNewCollected("Farm", "F2"));
    EXPECT_TRUE(d.IsStampCardNewCollected("Farm", "F1"));
    EXPECT_TRUE(d.HasStampCardNewCollected("Farm"));
    d.RemoveStampPackNewCollected("Farm");
    EXPECT_FALSE(d.HasStampCardNewCollected("Farm"));
    // Clearing the marks empties the pack's set but keeps its key, so ContainsKey does not tell
    // whether anything is new. HasStampCardNewCollected is the call for that.
    EXPECT_TRUE(d.newCollection.ContainsKey("Farm")) << "the emptied set stays";
    // A pack never collected: nothing happens, no entry appears.
    d.RemoveStampPackNewCollected("Sea");
    d.RemoveStampCardNewCollected("Sea", "S1");
    EXPECT_FALSE(d.newCollection.ContainsKey("Sea"));
    EXPECT_FALSE(d.HasStampCardNewCollected("Sea"));
    // The addresses are compared, not the contents: the getter hands out the live map, so a change
    // through it changes the record.
    EXPECT_EQ(&d.GetAlbumProgress(), &d.packProgress);
}

// Called without a second argument, SetPackCoinRewardCollected marks the pack as paid. Marking Sea
// twice still counts once, and unmarking Hill, which was not marked, changes nothing.
TEST(AlbumData, PaidMarksPacksStarsAndFlags) {
    AlbumData d;
    d.SetPackCoinRewardCollected("Farm");
    d.SetPackCoinRewardCollected("Sea", true);
    d.SetPackCoinRewardCollected("Sea", true);
    EXPECT_EQ(d.GetPackCoinRewardCollectedCount(), 2);
    d.SetPackCoinRewardCollected("Farm", false);
    d.SetPackCoinRewardCollected("Hill", false);
    EXPECT_FALSE(d.IsPackCoinRewardCollected("Farm"));
    EXPECT_TRUE(d.IsPackCoinRewardCollected("Sea"));
    EXPECT_EQ(d.GetPackCoinRewardCollectedCount(), 1);
    d.SetAlbumCoinRewardCollected();
    EXPECT_TRUE(d.IsAlbumCoinRewardCollected());
    d.ResetAlbumCoinRewardCollected();
    EXPECT_FALSE(d.IsAlbumCoinRewardCollected());

    d.AddPacks(3, 2);
    d.AddPacks(5, 1);
    d.AddPacks(0, 4);  // no such grade
    d.AddPacks(6, 4);
    EXPECT_EQ(d.GetPacksCount(3), 2);
    // 2 packs of grade 3 and 1 of grade 5 make 3. The four packs each for grades 0 and 6 are
    // dropped without touching the list.
    EXPECT_EQ(d.GetAllPacksCount(), 3);
    EXPECT_TRUE(d.OpenPack(3));
    EXPECT_EQ(d.GetPacksCount(3), 1);
    // The log is cleared so that the message found below must come from this failed opening.
    eng::Log::ClearCaptured();
    EXPECT_FALSE(d.OpenPack(2));
    EXPECT_EQ(d.GetPacksCount(2), 0) << "an empty grade stays at 0";
    EXPECT_TRUE(eng::Log::Contains("Pack count is less than zero"));

    // Both star calls return the new total, not the change: 0 + 12 = 12, then 12 - 5 = 7.
    EXPECT_EQ(d.AddStars(12), 12);
    EXPECT_EQ(d.ReduceStars(5), 7);
    EXPECT_EQ(d.GetStarsCount(), 7);

    EXPECT_TRUE(d.IsAlbumFirstTimeOpened());
    d.SetAlbumFirstTimeOpened();
    EXPECT_FALSE(d.IsAlbumFirstTimeOpened());
    d.SetAlbumFeatureInitialized();
    EXPECT_TRUE(d.IsAlbumFeatureInitialized());
}

TEST(AlbumData, MapPacks) {
    AlbumData d;
    d.AddMapStampPack(30, 2);
    d.AddMapStampPack(12, 1);
    EXPECT_EQ(d.GetMapStampPackLevel(30), 2);
    EXPECT_EQ(d.GetMapStampPackLevel(31), 0);
    // The last level is the one added most recently, not the highest: 12 was added after 30. The
    // level list, in contrast, comes back sorted.
    EXPECT_EQ(d.GetLastMapStampPackLevel(), 12);
    EXPECT_EQ(d.GetStampPackLevelsList(), (eng::List<int>{12, 30}));
    EXPECT_TRUE(d.RemoveMapStampPack(30));
    EXPECT_FALSE(d.RemoveMapStampPack(30));
    EXPECT_EQ(d.GetMapStampPacksCount(), 1);

    // Grades are drawn at random for a whole new list, so the seed makes the run repeatable and
    // the checks below ask just for the range 1 to 3.
    eng::Random::InitState(5);
    d.UpdateStampPacksLevelList({44, 47, 51});
    // The new list replaces the old one; level 12, still there before the call, is gone.
    EXPECT_EQ(d.GetStampPackLevelsList(), (eng::List<int>{44, 47, 51}));
    EXPECT_EQ(d.GetLastMapStampPackLevel(), 51);
    for (int level : {44, 47, 51}) {
        EXPECT_GE(d.GetMapStampPackLevel(level), 1);
        EXPECT_LE(d.GetMapStampPackLevel(level), 3);
    }
    d.UpdateStampPacksLevelList({});
    EXPECT_EQ(d.GetMapStampPacksCount(), 0);
    EXPECT_EQ(d.GetLastMapStampPackLevel(), 51) << "an empty list keeps the last level";
}

// Two names refer to one record: first it is checked for its defaults, then filled. The values set
// differ from the defaults, so a field lost on the way to the save or back would change the JSON.
TEST(AlbumData, SaveRoundTripKeepsAllTenFieldsAndNoKeyGivesTheDefaults) {
    hubtest::HubWorld w;
    w.Start();
    AlbumData& fresh = w.Player()->AlbumData();
    EXPECT_EQ(fresh.packsCount, (eng::List<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(fresh.starsCollected, 0);
    EXPECT_EQ(fresh.GetMapStampPacksCount(), 0);
    EXPECT_TRUE(fresh.isAlbumFirstTimeOpened);
    EXPECT_FALSE(fresh.isAlbumFeatureInitialized);

    AlbumData& d = fresh;
    d.AddStampCardCollected("Farm", "F1");
    d.AddStampCardCollected("Farm", "F2");
    d.RemoveStampCardNewCollected("Farm", "F1");
    d.SetPackCoinRewardCollected("Farm");
    d.SetAlbumCoinRewardCollected();
    d.packsCount = {1, 2, 3, 4, 5};
    d.starsCollected = 42;
    d.AddMapStampPack(45, 3);
    // Adding the pack on 45 already set the last level to 45. Setting 50 makes the two differ, so
    // the field has to survive by itself and cannot be worked out from the map.
    d.SetLastStampPackLevel(50);
    d.SetAlbumFeatureInitialized();
    d.SetAlbumFirstTimeOpened();
    // The text is taken before the reload, and the record is fetched again afterwards, because the
    // reference may no longer point at the current record.
    const std::string before = eng::json::ToJson(d);
    w.Player()->SaveAlbumData();
    w.Reload();
    EXPECT_EQ(eng::json::ToJson(w.Player()->AlbumData()), before);
}

// Loading repairs the list to exactly five counts: missing ones become 0, those past the fifth are
// cut, and negative ones become 0. For example {2, -1} loads as {2, 0, 0, 0, 0}.
TEST(AlbumData, DamagedPackCountsLoadAsFiveNonNegativeOnes) {
    struct Case {
        eng::List<int> stored, loaded;
    } cases[] = {
        {{2, -1}, {2, 0, 0, 0, 0}},
        {{}, {0, 0, 0, 0, 0}},
        {{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5}},
        {{-3, 0, 1, 0, -9}, {0, 0, 1, 0, 0}},
    };
    for (const auto& c : cases) {
        hubtest::HubWorld w;
        AlbumData stored;
        stored.packsCount = c.stored;
        w.Put("AlbumData", stored);
        w.Start();
        EXPECT_EQ(w.Player()->AlbumData().packsCount, c.loaded) << eng::json::ToJson(c.stored);
        // Grade 5 reads the fifth entry, which a stored list of two would not have without the
        // repair.
        EXPECT_EQ(w.Player()->AlbumData().GetPacksCount(5), c.loaded[4]);
    }
}

}  // namespace
