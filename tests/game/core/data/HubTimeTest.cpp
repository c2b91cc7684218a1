// The leave time, the new-day test built on it, the version numbers, the map
// of a level and the file helpers.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "engine/time/Clock.h"
#include "game/farm/CropManager.h"
#include "tests/game/core/data/HubWorld.h"

namespace {

using eng::DateTime;
using eng::TimeSpan;
using game::Date;
using hubtest::HubOptions;
using hubtest::HubWorld;

// World options with the clock set to the given time; the level counts and the crop table keep
// their defaults.
HubOptions At(DateTime now) {
    HubOptions options;
    options.world.now = now;
    return options;
}

// The clock passes midnight before the pause, so the leave time is 01:00 on the 7th. From there to
// 23:59:59 is 22 h 59 min 59 s, or 79200 + 3599 = 82799 seconds. Counting from the start at 23:00
// would give 3599.
TEST(LeaveTime, SecondsAreCountedToTheEndOfTheDayOfLeaving) {
    HubWorld w(At(DateTime(2025, 1, 6, 23, 0, 0)));
    w.Start();
    w.world.Clock().Set(DateTime(2025, 1, 7, 1, 0, 0));
    w.world.Pause();
    EXPECT_EQ(w.Hub()->leaveGameSecondCount, 82799);
    EXPECT_EQ(w.Get<int>("leaveGameSecondCount"), 82799);
    EXPECT_EQ(w.Get<DateTime>("leaveGameTime"), DateTime(2025, 1, 7, 1, 0, 0));
}

TEST(LeaveTime, PauseSavesEverythingAndMarksTheCropTimers) {
    HubWorld w;
    w.Start();
    w.Player()->ChangeMoneyInUI(4444);
    w.Tasks()->SecondCount(12);
    w.world.Pause();
    // Read from the file and not from the records, since the point is that the pause itself has
    // written the values.
    EXPECT_EQ(w.Get<int>("money"), 4444);
    EXPECT_EQ(w.Get<int>("secondCount"), 12);
    EXPECT_EQ(w.Get<std::string>("version_Previous"), "2.31.0");
    EXPECT_EQ(w.Get<int>("VersionCode"), 23100);
    EXPECT_EQ(game::CropManager::GetInstance()->pauseTimeStart, eng::Clock::Now().Ticks());
    // Moves the clock between pause and resume, so the start and end stamps differ by three
    // minutes and cannot be mixed up unnoticed.
    w.world.Clock().Advance(TimeSpan::FromMinutes(3));
    w.world.Resume();
    EXPECT_TRUE(game::CropManager::GetInstance()->isPauseTime);
    EXPECT_EQ(game::CropManager::GetInstance()->pauseTimeEnd, eng::Clock::Now().Ticks());
}

TEST(LeaveTime, NewDayEffectsRunOncePerLeaveTime) {
    HubWorld w(At(DateTime(2025, 1, 6, 23, 50, 0)));
    w.Start();
    w.world.Pause();  // leave at 23:50
    w.world.Clock().Set(DateTime(2025, 1, 7, 0, 10, 0));
    w.world.Resume();
    auto* hub = w.Hub();
    // This query takes no consumer name and uses nothing up: the named call after it still gets
    // true.
    EXPECT_TRUE(hub->IsNewDaySinceLeave());
    // The first call with a name returns true and uses up that name for the current leave time.
    // Other names are tracked separately, as freeCoins shows below.
    EXPECT_TRUE(hub->NewDaySinceLeave("harvestOffer"));
    EXPECT_FALSE(hub->NewDaySinceLeave("harvestOffer"));  // the panel reopened in the same session
    EXPECT_TRUE(hub->NewDaySinceLeave("freeCoins"));      // each consumer once
    EXPECT_FALSE(hub->NewDaySinceLeave("freeCoins"));
    // The next leave is on the new day: nothing is due until its midnight.
    w.world.Pause();
    w.world.Resume();
    EXPECT_FALSE(hub->NewDaySinceLeave("harvestOffer"));
    // One second past midnight after a leave on the 7th. The name was used for the earlier leave
    // time, and the new one makes it due again.
    w.world.Clock().Set(DateTime(2025, 1, 8, 0, 0, 1));
    EXPECT_TRUE(hub->NewDaySinceLeave("harvestOffer"));
}

struct VersionCase {
    const char* text;
    float number;
};

class VersionNumber : public ::testing::TestWithParam<VersionCase> {};

// The parts join as major * 10000 + minor * 100 + patch, so "2.5.7" gives 20000 + 500 + 7 = 20507.
// Exact comparison works because a float holds whole numbers of this size without rounding.
TEST_P(VersionNumber, ThreePartsJoinWithTwoDigitMinorAndPatch) {
    EXPECT_EQ(Date::VersionToFloat(GetParam().text), GetParam().number) << GetParam().text;
}

// Texts with two or four parts, or with a part that is no number, give 0. The cases have no name
// generator, as test names may not contain dots; the assertion prints the text instead.
INSTANTIATE_TEST_SUITE_P(Table, VersionNumber,
                         ::testing::Values(VersionCase{"0", 0}, VersionCase{"2.31.0", 23100},
                                           VersionCase{"2.18.99", 21899}, VersionCase{"2.5.7", 20507},
                                           VersionCase{"2.31.10", 23110}, VersionCase{"2.31", 0},
                                           VersionCase{"2.31.0.1", 0}, VersionCase{"2.x.1", 0},
                                           VersionCase{"", 0}));

// The end level belongs to its own map: 190 is on map 1 and 191 on map 2. A level past the last
// end, such as 391, gets the number after the last map, here 3.
TEST(MapOfLevel, FirstMapWhoseLastLevelIsAtLeastTheLevel) {
    HubWorld w;  // the maps end at 190 and 390
    w.Put("levelStarMark", eng::List<int>{3, 3, 3, 0});
    w.Start();
    const Date* hub = w.Hub();
    EXPECT_EQ(hub->GetMapNum(150), 1);
    EXPECT_EQ(hub->GetMapNum(190), 1);
    EXPECT_EQ(hub->GetMapNum(191), 2);
    EXPECT_EQ(hub->GetMapNum(391), 3);
    EXPECT_EQ(hub->GetMapNum(-1), 1);
    // With no map ends left the result is 1 even for level 500. The table is global, but each
    // HubWorld sets it again in its constructor, so the change does not reach the next test.
    game::configs::cropConfig.mapLastCropHarvestLevel.Clear();
    EXPECT_EQ(hub->GetMapNum(500), 1);
}

// Level 250 lies on map 2, between 191 and 390, and this world has no files for that map. The hub
// falls back to map 1 and its last level, and writes the 190 to the save as well, so the next
// start does not ask for the missing map again.
TEST(MapOfLevel, AMapWhoseFilesAreMissingPutsThePlayerOnLevel190) {
    HubWorld w;
    w.Put("lastLevel", 250);
    w.Start();
    EXPECT_EQ(w.Hub()->mapNum, 1);
    EXPECT_EQ(w.Levels()->lastLevel, 190);
    EXPECT_EQ(w.Get<int>("lastLevel"), 190);
}

TEST(FileHelpers, RenameAndMoveLogTheirRefusals) {
    HubWorld w;
    const std::string dir = eng::SaveFile::PersistentFolder();
    EXPECT_FALSE(Date::ChangeFileName(dir + "/none.sav", "other.sav"));
    EXPECT_TRUE(eng::Log::Contains("ChangeNameFailed: File not found"));

    w.Put("money", 1, dir + "/a.sav");
    w.Put("money", 2, dir + "/b.sav");
    // The target name is taken, so the move must neither overwrite b.sav nor remove a.sav. The
    // different money values show that b.sav kept its content.
    w.Hub()->MoveFile(dir + "/a.sav", dir, "b.sav");
    EXPECT_TRUE(eng::Log::Contains("Move Failed. Target path has this file"));
    EXPECT_EQ(w.Get<int>("money", dir + "/b.sav"), 2);
    EXPECT_TRUE(eng::fs::Exists(dir + "/a.sav"));

    // The folder sub does not exist beforehand; the copy has to create it.
    Date::CopyToFile(dir + "/a.sav", dir + "/sub", "");
    EXPECT_EQ(w.Get<int>("money", dir + "/sub/a.sav"), 1);
    // A missing source must not leave an empty target file behind.
    Date::CopyToFile(dir + "/missing.sav", dir, "c.sav");
    EXPECT_FALSE(eng::fs::Exists(dir + "/c.sav"));
}

}  // namespace
