// The piggy bank's model over real save files with the fake clock and
// scripted draws: the start-up placement, opening, closing and the clock text.
#include <gtest/gtest.h>

#include <string>

#include "engine/time/Clock.h"
#include "game/collections/AlbumData.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/events/PiggyBank.h"
#include "game/services/ADTest.h"
#include "tests/game/core/data/HubWorld.h"

using namespace game;
using DT = eng::DateTime;

namespace {

const DT kNow(2025, 3, 10, 12, 0, 0);

struct Bank {
    hubtest::HubWorld hub;
    explicit Bank(hubtest::HubOptions o) : hub(Start(o)) {
        hub.Start();
        hub.world.Step();
        ADTest::Country("US");
    }
    static hubtest::HubOptions Start(hubtest::HubOptions o) {
        o.world.now = kNow;
        return o;
    }
    void Open(int levels) {
        auto& marks = LevelDate::GetInstance()->levelStarMark;
        marks.Clear();
        for (int i = 0; i < LevelDate::LEVEL_COUNT; ++i) marks.Add(i < levels ? 0 : -1);
    }
    // What a later start reads back.
    void Reload() {
        hub.Reload();
        hub.world.Step();
        PiggyBank::LoadData();
    }
};

hubtest::HubOptions Options(int levelCount, std::initializer_list<int> harvest) {
    hubtest::HubOptions o;
    o.levels = levelCount;
    if (harvest.size() > 0) o.crops = hubtest::Crops(harvest);
    return o;
}

}  // namespace

TEST(PiggyBankModel, StartUpPlacement) {
    struct Case {
        const char* name;
        int levelCount, open, draw;
        std::initializer_list<int> harvest;  // empty: the default crops (none at 44)
        int pack;                            // a map stamp pack on this level, 0 for none
        int savedLevel;
        double closedHoursAgo;  // < 0: no bank ever
        const char* country;
        int placed;
    };
    const Case cases[] = {
        {"raised to 45", 200, 40, 2, {}, 0, 0, -1, "US", 45},
        {"after a harvest level", 200, 40, 2, {1, 5, 10, 20, 30, 44, 60}, 0, 0, -1, "US", 46},
        {"and past a stamp pack", 200, 40, 2, {1, 5, 10, 20, 30, 44, 60}, 46, 0, -1, "US", 47},
        {"100 open, draw 2", 200, 100, 2, {}, 0, 0, -1, "US", 102},
        {"100 open, draw 5", 200, 100, 5, {}, 0, 0, -1, "US", 105},
        {"a passed marker", 200, 40, 3, {}, 0, 30, -1, "US", 45},
        {"a marker ahead stays", 200, 40, 3, {}, 0, 44, -1, "US", 44},
        {"closed 47 h ago", 200, 40, 2, {}, 0, 0, 47, "US", 0},
        {"closed 49 h ago", 200, 40, 2, {}, 0, 0, 49, "US", 45},
        {"an excluded country", 200, 40, 2, {}, 0, 0, -1, "TR", 0},
        {"beyond the level count", 45, 40, 2, {}, 0, 0, -1, "US", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bank b(Options(c.levelCount, c.harvest));
        b.Open(c.open);
        ADTest::Country(c.country);
        if (c.pack) PlayerInfo::GetInstance()->AlbumData().mapStampPackLevels.TryAdd(c.pack, 3);
        PiggyBank::LoadData();
        PiggyBank::Level(c.savedLevel);
        PiggyBank::active = false;
        PiggyBank::endTime = c.closedHoursAgo < 0 ? DT::MinValue : kNow - eng::TimeSpan::FromHours(c.closedHoursAgo);
        b.hub.world.Random().ScriptInts({c.draw});
        PiggyBank::RereshLevel();
        EXPECT_EQ(PiggyBank::level, c.placed);
        b.Reload();
        EXPECT_EQ(PiggyBank::level, c.placed);
        b.hub.world.Random().ClearScripts();
    }
}

TEST(PiggyBankModel, OpenCloseAndTheClock) {
    struct Case {
        int level;
        int start, target1, target2;
    };
    // Ticket 1000 on level 45, 3100 on level 440.
    for (const Case& c : {Case{45, 2000, 50000, 80000}, Case{440, 4000, 80000, 130000}}) {
        SCOPED_TRACE(c.level);
        Bank b(Options(500, {}));
        b.Open(c.level - 1);
        PiggyBank::LoadData();
        PiggyBank::Level(c.level);
        const DT end = eng::Clock::Now() + eng::TimeSpan::FromDays(7);
        PiggyBank::Open();
        b.hub.world.Clock().Advance(eng::TimeSpan(0, 0, 1));
        EXPECT_EQ(PiggyBank::TimerStr(), "6d 23:59:59");
        b.Reload();
        EXPECT_TRUE(PiggyBank::active);
        EXPECT_EQ(PiggyBank::level, 0);
        EXPECT_EQ(PiggyBank::amount, c.start);
        EXPECT_EQ(PiggyBank::target1, c.target1);
        EXPECT_EQ(PiggyBank::target2, c.target2);
        EXPECT_EQ(PiggyBank::endTime, end);
        EXPECT_FALSE(PiggyBank::NewStage);  // the start amount never reaches the old targets
    }

    // A bank that ended below its first target is over at the next start, and
    // the next one waits two days from the end of its window.
    Bank b(Options(500, {}));
    b.Open(40);
    PiggyBank::LoadData();
    PiggyBank::Level(45);
    PiggyBank::Open();
    PiggyBank::Amount(49999);
    b.hub.world.Clock().Advance(eng::TimeSpan::FromDays(7));
    EXPECT_TRUE(PiggyBank::TimeEnd());
    EXPECT_EQ(PiggyBank::TimerStr(), "END");
    PiggyBank::RereshLevel();
    EXPECT_FALSE(PiggyBank::active);
    EXPECT_EQ(PiggyBank::level, 0);
    // One at its first target stays open for its last chance until closed.
    PiggyBank::Active(true);
    PiggyBank::Amount(50000);
    PiggyBank::RereshLevel();
    EXPECT_TRUE(PiggyBank::active);
    PiggyBank::Close();
    const DT closed = eng::Clock::Now();
    b.Reload();
    EXPECT_FALSE(PiggyBank::active);
    EXPECT_EQ(PiggyBank::endTime, closed);
    EXPECT_EQ(PiggyBank::amount, 50000);
}
