// The level progress record: fitting saved lists to the level counts, the
// load-time repairs, fertile-field opening and the statistics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/core/data/HubWorld.h"

namespace {

using eng::List;
using hubtest::HubOptions;
using hubtest::HubWorld;

// Expands pairs of value and count into a flat list: {{3, 2}, {-1, 3}} becomes 3, 3, -1, -1, -1.
List<int> Build(std::vector<std::pair<int, int>> runs) {
    List<int> list;
    for (auto [value, count] : runs)
        for (int i = 0; i < count; ++i) list.Add(value);
    return list;
}

struct FitCase {
    const char* name;
    List<int> stored;
    int levelCount;
    List<int> expected;
};

class LevelListFit : public ::testing::TestWithParam<FitCase> {};

// The fitted list is checked in memory and in the file, because the load must write its correction
// back.
TEST_P(LevelListFit, SavedListIsFittedToTheLevelCount) {
    const FitCase& c = GetParam();
    HubOptions options;
    options.levels = c.levelCount;
    HubWorld w(options);
    w.Put("levelStarMark", c.stored);
    w.Start();
    EXPECT_EQ(w.Levels()->levelStarMark, c.expected);
    EXPECT_EQ(w.Get<List<int>>("levelStarMark"), c.expected);
}

// In the first row 800 stored entries grow to 1000: index 800 opens with 0 and 199 locked ones
// follow. In the second the last entry is an unwon 0, so growth adds only -1. In the third the
// first locked entry after the wins opens, and one old lock plus three new ones make four. An
// equal count changes nothing, even with a lock right after a win. The cut row also turns its
// unwon first level into a 3.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelListFit,
    ::testing::Values(
        // Every level won: the level after the last one opens, the new ones are locked.
        FitCase{"AllWonOpensTheNext", Build({{3, 799}, {2, 1}}), 1000, Build({{3, 799}, {2, 1}, {0, 1}, {-1, 199}})},
        FitCase{"LastOpenNotWonAddsOnlyLocks", Build({{3, 9}, {0, 1}}), 12, Build({{3, 9}, {0, 1}, {-1, 2}})},
        FitCase{"LockedAfterAWinOpens", Build({{3, 2}, {2, 1}, {-1, 2}}), 8, Build({{3, 2}, {2, 1}, {0, 1}, {-1, 4}})},
        FitCase{"SameCountUnchanged", Build({{3, 2}, {-1, 8}}), 10, Build({{3, 2}, {-1, 8}})},
        FitCase{"CutAndFirstLevelWon", Build({{0, 1}, {-1, 119}}), 100, Build({{3, 1}, {-1, 99}})},
        FitCase{"EmptyListIsANewPlayer", List<int>{}, 5, Build({{0, 1}, {-1, 4}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelDate, CutListRebuildsTheBasketsOnce) {
    HubWorld w;  // crops ripen at 1, 5, 10, 20 ...
    // 120 entries against 100 levels force the cut. The baskets are seeded as all true, so each
    // false expected below must come from the rebuild.
    w.Put("levelStarMark", Build({{3, 12}, {-1, 108}}));
    w.Put("isUseBasketList", List<bool>{true, true, true, true, true, true, true, true, true, true});
    w.Start();
    // 12 levels open: crops 0 to 2 are below it, so baskets 0 and 1 are used, the rest not.
    EXPECT_EQ(w.Player()->isUseBasketList,
              (List<bool>{true, true, false, false, false, false, false, false, false, false}));
    // This list marks the ripe crops 0 to 2 themselves and so reaches one entry further than the
    // baskets.
    EXPECT_EQ(w.Player()->isUseTimerPlusList,
              (List<bool>{true, true, true, false, false, false, false, false, false, false}));
    // The repair request must be cleared once handled, otherwise the baskets would be rebuilt
    // again.
    EXPECT_FALSE(w.Hub()->needFixd);
    EXPECT_EQ(w.Levels()->levelStarMark.Count(), 100);
}

struct RepairCase {
    const char* name;
    int open;
    int expectedNext;
};

class NextLevelRepair : public ::testing::TestWithParam<RepairCase> {};

// The list already has 100 entries, so fitting it to the level count changes nothing and the
// result shows the separate repair. Indexes start at 0, so c.open, the number of open levels, is
// also the index of the level after them.
TEST_P(NextLevelRepair, FromLevel40OnAWonLastLevelOpensTheNext) {
    const RepairCase& c = GetParam();
    HubWorld w;
    w.Put("levelStarMark", Build({{3, c.open - 1}, {2, 1}, {-1, 100 - c.open}}));
    w.Start();
    EXPECT_EQ(w.Levels()->levelStarMark[c.open], c.expectedNext);
    EXPECT_EQ(w.Get<List<int>>("levelStarMark")[c.open], c.expectedNext);
}

// The limit of 40 is inclusive: with 40 open levels index 40 becomes 0, with 39 open levels index
// 39 stays -1.
INSTANTIATE_TEST_SUITE_P(Table, NextLevelRepair,
                         ::testing::Values(RepairCase{"FortyFiveOpen", 45, 0}, RepairCase{"FortyOpen", 40, 0},
                                           RepairCase{"ThirtyNineOpen", 39, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Seven entries are not locked, so -1 is replaced by 7, in the record and in the save.
TEST(LevelDate, SavedLastLevelMinusOneBecomesTheOpenLevelCount) {
    HubWorld w;
    w.Put("levelStarMark", Build({{3, 7}, {-1, 93}}));
    w.Put("lastLevel", -1);
    w.Start();
    EXPECT_EQ(w.Levels()->lastLevel, 7);
    EXPECT_EQ(w.Get<int>("lastLevel"), 7);
}

// The save has no levelStarMark, so the list is built from the old key. Six values meet four
// levels, and the surplus two are dropped.
TEST(LevelDate, LegacyOpenArraySeedsANewList) {
    HubOptions options;
    options.levels = 4;
    HubWorld w(options);
    w.Put("levelIsOpen", List<int>{3, 2, 0, -1, 0, 0});
    w.Start();
    EXPECT_EQ(w.Levels()->levelStarMark, (List<int>{3, 2, 0, -1}));
}

// The count takes each entry that is not -1, wherever it stands: in {-1, 2, -1, 0} these are the 2
// and the 0. A fully locked list still counts as 1.
TEST(LevelDate, OpenLevelCountIsAtLeastOne) {
    HubWorld w;
    auto* levels = w.Levels();
    levels->levelStarMark = Build({{-1, 10}});
    EXPECT_EQ(levels->OpenLevelCount(), 1);
    levels->levelStarMark = List<int>{-1, 2, -1, 0};
    EXPECT_EQ(levels->OpenLevelCount(), 2);
}

// True reads levelStarMark and false FF_LevelData. A 0 adds nothing but does not end the walk,
// while -1 does: {3, 3, 0, 1, -1, 2} gives 3 + 3 + 1 = 7 stars from three completed entries, and
// the 2 behind the lock is ignored.
TEST(LevelDate, StatisticsStopAtTheFirstLockedEntry) {
    HubWorld w;
    auto* levels = w.Levels();
    levels->levelStarMark = List<int>{3, 2, 1, 0, -1, 3};
    const auto s = levels->GetStatisticsData(true);
    EXPECT_EQ(s.levelCompleted, 3);
    EXPECT_EQ(s.threeStarCount, 1);
    EXPECT_EQ(s.twoStarCount, 1);
    EXPECT_EQ(s.oneStarCount, 1);
    EXPECT_EQ(s.totalStar, 6);
    levels->FF_LevelData = List<int>{3, 3, 0, 1, -1, 2};
    EXPECT_EQ(levels->GetStatisticsData(false).totalStar, 7);
    EXPECT_EQ(levels->FFCompletedCount(), 3);
}

// With 25 open levels crop 3 has ripened and crop 4 has not, so field 1 opens and field 2 stays
// locked. Opening a field unlocks its first five entries, not the whole field.
TEST(LevelDate, FertileFieldsOpenUpToTheFirstLockedCrop) {
    HubWorld w;  // crop 3 ripens at 20, crop 4 at 30
    w.Put("levelStarMark", Build({{3, 25}, {-1, 75}}));
    w.Put("FF_LevelData", Build({{-1, 45}}));
    w.Start();
    EXPECT_EQ(w.Levels()->FF_LevelData, Build({{0, 5}, {-1, 40}}));
    EXPECT_EQ(w.Get<List<int>>("FF_LevelData"), Build({{0, 5}, {-1, 40}}));
}

TEST(LevelDate, FertileFieldWalkEndsAtTheEndOfTheCropTable) {
    HubOptions options;
    // 300 entries make 20 fields of 15, more than the ten crops below can open. The walk over the
    // fields must therefore stop at the end of the crop table and not read past it.
    options.ffLevels = 300;
    options.crops = hubtest::Crops({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    HubWorld w(options);
    w.Put("levelStarMark", Build({{3, 100}}));
    w.Put("FF_LevelData", Build({{-1, 300}}));
    w.Start();
    // Fields 1 to 7 open with crops 3 to 9; crop 10 does not exist.
    const auto& fields = w.Levels()->FF_LevelData;
    // Checks the first entry of each field: field 7 starts at index 90 and is open, field 8 at 105
    // is locked.
    for (int f = 1; f <= 20; ++f) EXPECT_EQ(fields[15 * (f - 1)], f <= 7 ? 0 : -1) << "field " << f;
}

}  // namespace
