// The feature-state record: the come-back free period, the marks forced by
// the level progress, the sale's star count and the first-run choices.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "game/core/localization/LocalizationManager.h"
#include "tests/game/core/data/HubWorld.h"

namespace {

using eng::DateTime;
using eng::List;
using hubtest::HubOptions;
using hubtest::HubWorld;

struct FreeCase {
    const char* name;
    int freeTimes;
    // Fractions matter here, because the half second before the end is a case of its own.
    double elapsedSeconds;  // since freeTime; negative: it lies in the future
    int expected;
};

class FreePeriod : public ::testing::TestWithParam<FreeCase> {};

TEST_P(FreePeriod, SecondsLeftAreZeroOrMoreWhileThePeriodRuns) {
    const FreeCase& c = GetParam();
    HubWorld w;
    w.Start();
    auto* t = w.Tasks();
    t->FreeTimes(c.freeTimes);
    // The start is placed relative to now, so -7200 puts it two hours ahead.
    t->FreeTime(eng::Clock::Now().AddSeconds(-c.elapsedSeconds));
    // In the running cases the result is the length minus one minus the whole seconds elapsed: 60
    // - 1 - 59 = 0 with half a second left, and 3600 - 1 - 100 = 3499. Zero still means free, so
    // callers have to test for a negative value. The 1e10 seconds exceed an int and must still
    // come out negative.
    EXPECT_EQ(t->IsFree(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, FreePeriod,
                         ::testing::Values(FreeCase{"LastHalfSecondIsFree", 60, 59.5, 0},
                                           FreeCase{"OverAtItsLength", 60, 60, -1},
                                           FreeCase{"JustStarted", 60, 0, 59},
                                           FreeCase{"HourLong", 3600, 100, 3499},
                                           FreeCase{"NoPeriod", 0, 10, -1},
                                           FreeCase{"StartInTheFuture", 3600, -7200, -1},
                                           FreeCase{"StartedLongAgo", 3600, 1e10, INT32_MIN}),
                         [](const auto& info) { return std::string(info.param.name); });

// Won levels get 3, the next one 0 and the rest -1. Won(7, 100) puts 3 at indexes 0 to 6, 0 at
// index 7 and -1 from there on.
List<int> Won(int count, int total) {
    List<int> marks;
    for (int i = 0; i < total; ++i) marks.Add(i < count ? 3 : (i == count ? 0 : -1));
    return marks;
}

TEST(TaskDate, LevelSevenWonShowsTheHarvestButtonAndTheMoreRewardsFlag) {
    HubWorld w;
    w.Put("levelStarMark", Won(7, 100));
    // Both flags are saved as false, so the true values below can come only from the level
    // progress.
    w.Put("isShowHarvestBtn", false);
    w.Put("isFristInSiwLevel", false);
    w.Start();
    EXPECT_TRUE(w.Tasks()->isShowHarvestBtn);
    EXPECT_TRUE(w.Tasks()->isFristInSiwLevel);
}

TEST(TaskDate, BoosterTipsOfPassedLevelsAreMarkedAndSaved) {
    HubWorld w;
    w.Put("levelStarMark", Won(35, 100));
    w.Put("isHaveDaoJuTips", List<bool>{false, false, false, false});
    w.Start();
    // With 35 levels won, the first two tips count as passed and the last two do not. The load
    // saves the repaired list itself and marks the same two boosters in the player's list, which
    // has three entries.
    EXPECT_EQ(w.Tasks()->isHaveDaoJuTips, (List<bool>{true, true, false, false}));
    EXPECT_EQ(w.Get<List<bool>>("isHaveDaoJuTips"), (List<bool>{true, true, false, false}));
    EXPECT_EQ(w.Player()->isHavedUseDaoJu, (List<bool>{true, true, false}));
}

TEST(TaskDate, SaleStarCountFlagsFifteenAndIsCapped) {
    HubWorld w;
    w.Start();
    auto* t = w.Tasks();
    t->FiftyEightySaleStarCount(15);
    EXPECT_TRUE(t->fiftyEightySaleNew);
    // The flag belongs to the step onto 15 and goes off again at 16. The cap sits in the getter:
    // it returns 15 while the file keeps the raw 16.
    t->FiftyEightySaleStarCount(16);
    EXPECT_FALSE(t->fiftyEightySaleNew);
    EXPECT_EQ(t->FiftyEightySaleStarCount(), 15);
    EXPECT_EQ(w.Get<int>("fiftyEightySaleStarCount"), 16);
}

TEST(TaskDate, SecondCountReachesTheFileOnlyWithTheBulkSave) {
    HubWorld w;
    w.Start();
    w.Tasks()->SecondCount(42);
    // The setter changes memory alone, so the file still reads 0 here.
    EXPECT_EQ(w.Get<int>("secondCount"), 0);
    w.Hub()->SaveDate();
    EXPECT_EQ(w.Get<int>("secondCount"), 42);
}

struct VersionCase {
    const char* name;
    const char* appVersion;
    int expected;
};

class UpdateContentPanel : public ::testing::TestWithParam<VersionCase> {};

TEST_P(UpdateContentPanel, FirstRunOfItsVersionNeverShowsIt) {
    const VersionCase& c = GetParam();
    HubOptions options;
    options.world.settings["app.version"] = c.appVersion;
    HubWorld w(options);
    w.Start();
    EXPECT_EQ(w.Tasks()->showUpdateContentPanelVersion, c.expected);
    // When the version does not match, the key stays absent; it is not written as 0.
    EXPECT_EQ(w.Has("showUpdateContentPanelVersion"), c.expected != 0);
}

INSTANTIATE_TEST_SUITE_P(Table, UpdateContentPanel,
                         ::testing::Values(VersionCase{"V21100", "2.11.0", 21100},
                                           VersionCase{"OtherVersion", "2.31.0", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TaskDate, ASavedLanguageIsKept) {
    HubOptions options;
    options.world.settings["system.language"] = "French";
    HubWorld w(options);
    w.Put("currentLanguageIndex", 4);
    w.Start();
    // The device language would give index 1, the index of French; the saved 4 has to win over it.
    EXPECT_EQ(w.Tasks()->currentLanguageIndex, 4);
}

}  // namespace
