// The hub's load-time fills and repairs, the basket repair, the store's own
// backup, and the gates read from the level progress.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/io/File.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/save/Prefs.h"
#include "game/core/data/CheckData.h"
#include "game/farm/CropManager.h"
#include "game/shop/FirstPurPanel.h"
#include "tests/game/core/data/HubWorld.h"

namespace {

using eng::List;
using hubtest::HubWorld;

// Builds a progress list: the first count entries get 3, the entry at index count gets 0 and the
// rest -1. Won(12) gives twelve 3s, a 0 at index 12 and 87 entries of -1, so level 13 is open but
// not won. Won(100) has no 0, because i never reaches count.
List<int> Won(int count, int total = 100) {
    List<int> marks;
    for (int i = 0; i < total; ++i) marks.Add(i < count ? 3 : (i == count ? 0 : -1));
    return marks;
}

struct AdjustmentCase {
    const char* name;
    const char* previous;
    int versionCode;
    bool boughtPass;
    int expected;
};

class PassRewardAdjustment : public ::testing::TestWithParam<AdjustmentCase> {};

// The key IsPassRewardAdjustment is left out of the seeded save, so the value read back is the one
// the load filled in. The three seeds must be written before Start(), which is when the hub reads
// the file.
TEST_P(PassRewardAdjustment, AbsentValueIsFilledByVersionAndPass) {
    const AdjustmentCase& c = GetParam();
    HubWorld w;
    w.Put("version_Previous", std::string(c.previous));
    w.Put("VersionCode", c.versionCode);
    w.Put("isBuyPass", c.boughtPass);
    w.Start();
    EXPECT_EQ(w.Get<int>("IsPassRewardAdjustment"), c.expected);
}

// A 0 needs both an old version and a bought pass; the second and third rows each change one of
// the two and get 1. The last row shows that the first-run version "0" does not count as old,
// although its number is lower than 21899.
INSTANTIATE_TEST_SUITE_P(Table, PassRewardAdjustment,
                         ::testing::Values(AdjustmentCase{"OldVersionBoughtPass", "2.18.0", 21899, true, 0},
                                           AdjustmentCase{"OldVersionNoPass", "2.18.0", 21899, false, 1},
                                           AdjustmentCase{"NewerVersionBoughtPass", "2.19.0", 21900, true, 1},
                                           AdjustmentCase{"FirstRunBoughtPass", "0", 0, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HubLoad, ZeroTotalsAreFilledFromTheProgress) {
    HubWorld w;
    w.Put("levelStarMark", Won(12));
    // Four entries are above zero, but the last 3 lies behind a -1 and is not counted, so the
    // expected total is 3.
    w.Put("FF_LevelData", List<int>{3, 2, 1, 0, 0, -1, 3});
    w.Start();
    EXPECT_EQ(w.Get<int>("FarmTotalCount"), 12);
    EXPECT_EQ(w.Get<int>("FFTotalCount"), 3);
}

TEST(HubLoad, BasketRepairFollowsTheOpenLevels) {
    HubWorld w;  // crops ripen at 1, 5, 10, 20, ...
    w.Start();
    auto* levels = w.Levels();
    // The progress is set in memory after the load, so the repair has to be called directly to see
    // it.
    levels->levelStarMark = Won(12);
    w.Player()->FixData(false);
    EXPECT_EQ(w.Get<List<bool>>("isUseBasketList"),
              (List<bool>{true, true, false, false, false, false, false, false, false, false}));
    EXPECT_TRUE(w.Tasks()->isFourteenShowFirPur);  // level 10 won
    // Every level won: crops 0 to 7 ripen below 100, and the last basket is marked too.
    levels->levelStarMark = Won(100);
    w.Player()->FixData(true);
    EXPECT_TRUE(w.Player()->IsBasketComplete(9));
    // The result is 7 although basket 9 is marked, so this index is not simply the highest marked
    // basket.
    EXPECT_EQ(w.Player()->GetLastestBasketIndex(), 7);
}

TEST(HubLoad, OpenCropsMarkTheirWonBaskets) {
    HubWorld w;
    w.Start();
    auto* crops = game::CropManager::GetInstance();
    crops->IsHaveOpenCrop = {true, true, true, false};
    // Thirty wins pass crop 3's harvest level of 20, so it is the closed crop and not the progress
    // that keeps basket 2 unmarked. Basket i depends on crop i + 1.
    w.Levels()->levelStarMark = Won(30);
    w.Player()->UpdateIsUseBasketList();
    EXPECT_TRUE(w.Player()->IsBasketComplete(0));
    EXPECT_TRUE(w.Player()->IsBasketComplete(1));
    EXPECT_FALSE(w.Player()->IsBasketComplete(2));  // crop 3 is not open
    EXPECT_EQ(w.Player()->GetLastestBasketIndex(), 2);
}

// Won(13) leaves level 14 as the highest open one; Won(14) puts the 0 at index 14, which is level
// 15. Being open is enough, the level need not be won.
TEST(HubLoad, AdsAreOfferedOnceLevel15IsOpen) {
    HubWorld w;
    w.Start();
    w.Levels()->levelStarMark = Won(13);
    EXPECT_FALSE(w.Hub()->isCanWatchAd());
    w.Levels()->levelStarMark = Won(14);
    EXPECT_TRUE(w.Hub()->isCanWatchAd());
}

TEST(HubLoad, StoresOwnBackupReplacesAMissingOrEmptySave) {
    HubWorld w;
    w.Start();
    w.Player()->Money(2468);
    eng::SaveFile::CreateBackup(w.Save());
    auto check = eng::GameObject::Create("CheckData")->AddComponent<game::CheckData>();
    check->Check();
    // With the save in place the check must restore nothing. This has to be tested before the file
    // is deleted, since the same log text is expected afterwards.
    EXPECT_FALSE(eng::Log::Contains("RestoreBackup"));
    eng::SaveFile::DeleteFile(w.Save());
    check->Check();
    EXPECT_TRUE(eng::Log::Contains("RestoreBackup"));
    EXPECT_EQ(w.Get<int>("money"), 2468);
}

TEST(HubLoad, FirstPurchaseOfferOnTheWayBackToTheMap) {
    HubWorld w;
    w.Start();
    auto* t = w.Tasks();
    game::FirstPurPanel::toMapTimes = 1;
    EXPECT_FALSE(t->ShowFirstPurGame2Map());
    // The pref forces the offer at a count of 1, where it was just refused. It goes back to 0
    // below so that the later results come from the counter, the flags and the draw.
    eng::Prefs::SetInt("TestForFirstPur", 1);
    EXPECT_TRUE(t->ShowFirstPurGame2Map());
    eng::Prefs::SetInt("TestForFirstPur", 0);
    game::FirstPurPanel::toMapTimes = 2;
    t->IsFirstPurPanelHaveShow(true);
    t->IsFourteenShowFirPur(true);
    // Scripted draws make the outcome repeatable: the first of the next two calls offers, the
    // second does not.
    eng::Random::ScriptInts({0, 1});
    EXPECT_TRUE(t->ShowFirstPurGame2Map());
    EXPECT_FALSE(t->ShowFirstPurGame2Map());
    w.Hub()->IsFirstPurChase(true);
    EXPECT_FALSE(t->ShowFirstPurGame2Map());
    // The counter is static and outlives this world, so it is reset for the tests that run after
    // this one in the same process.
    game::FirstPurPanel::toMapTimes = 0;
}

}  // namespace
