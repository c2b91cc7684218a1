// The gem tournament's model: the calendar, the gems of a win and the stage
// marks, the board's order and rewards, a whole simulated season of rivals,
// and the hub button's season upkeep.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/time/FakeClock.h"
#include "game/core/data/Date.h"
#include "game/core/localization/LocalizationManager.h"
#include "tests/game/events/RubyRushWorld.h"

using namespace game;
using namespace rubytest;

namespace {

// A world whose clock stands, by default, at 10:00 on the season's first Friday. The tournament's
// state is static and would carry over from the test before, so it is reset before the hub starts.
struct Season {
    hubtest::HubWorld hub;
    explicit Season(DT now = kFriday + eng::TimeSpan::FromHours(10)) : hub(At(now)) {
        ResetSeason();
        KeepNames();
        hub.Start();
        hub.world.Step();
    }
    void Now(DT t) { hub.world.Clock().Set(t); }
};

}  // namespace

TEST(RubyRushModel, ASeasonStartsOnTheFridayOfItsWeekday) {
    // Monday 2025-01-06 to Sunday 2025-01-12, each at 15:30.
    const DT expected[7] = {DT(2025, 1, 3), DT(2025, 1, 3), DT(2025, 1, 10), DT(2025, 1, 10),
                            DT(2025, 1, 10), DT(2025, 1, 10), DT(2025, 1, 10)};
    Season s;
    for (int d = 0; d < 7; ++d) {
        SCOPED_TRACE(d);
        s.Now(DT(2025, 1, 6 + d, 15, 30));
        RubyRush::NewSeason();
        EXPECT_EQ(RubyRush::startTime, expected[d]);
    }
    EXPECT_EQ(RubyRush::Year(), 2025);
    // The last pass of the loop left the start on January 10, so this is 10 / 7 + 1 = 2 in whole
    // numbers.
    EXPECT_EQ(RubyRush::Season(), 10 / 7 + 1);
}

TEST(RubyRushModel, TheStateAndTheClockTextFollowTheSeason) {
    Season s;
    RubyRush::startTime = kFriday;
    // The smallest step of time, used to test both sides of a boundary.
    const eng::TimeSpan tick = eng::TimeSpan::FromTicks(1);
    struct Case {
        DT now;
        RubyRush::State state;
    };
    // The boundaries belong to the earlier state at the front and to the later one at the end:
    // exactly one day before is still UnShow, the start itself is still CountDown, and exactly
    // five days after is already End.
    const Case cases[] = {
        {kFriday - eng::TimeSpan::FromDays(1), RubyRush::State::UnShow},
        {kFriday - eng::TimeSpan::FromDays(1) + tick, RubyRush::State::CountDown},
        {kFriday, RubyRush::State::CountDown},
        {kFriday + tick, RubyRush::State::Runing},
        {kFriday + eng::TimeSpan::FromDays(5) - tick, RubyRush::State::Runing},
        {kFriday + eng::TimeSpan::FromDays(5), RubyRush::State::End},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.ToString());
        s.Now(c.now);
        EXPECT_EQ(RubyRush::Time2State(), c.state);
    }
    // Puts the clock 3 days 04:05:06 before the end, at 19:54:54 on January 11. The different
    // numbers would reveal swapped parts in the text.
    s.Now(kFriday + eng::TimeSpan::FromDays(5) - (eng::TimeSpan::FromDays(3) + eng::TimeSpan::FromHours(4) +
                                                  eng::TimeSpan::FromMinutes(5) + eng::TimeSpan::FromSeconds(6)));
    EXPECT_EQ(RubyRush::TimerStr(), "3d04:05:06");
    s.Now(kFriday + eng::TimeSpan::FromDays(5));
    EXPECT_EQ(RubyRush::TimerStr(), LocalizationManager::GetInstance()->GetValue("Ended"));
}

TEST(RubyRushModel, WinsPayByStreakAndMarkTheStageTheyCross) {
    Season s;
    // Indexed by streak. The pay stops rising at a streak of 4.
    const int pays[] = {20, 30, 40, 50, 80, 80};
    for (int streak = 0; streak <= 5; ++streak) {
        RubyRush::WinningStreak(streak);
        EXPECT_EQ(RubyRush::Add(), pays[streak]) << streak;
    }
    RubyRush::WinningStreak(6);
    // A streak of 6 is held at 5, in memory and in the save.
    EXPECT_EQ(RubyRush::winningStreak, 5);
    EXPECT_EQ(DataFile::Load<int>("RubyRushWinningStreak", -1), 5);

    struct Case {
        int before, streak, stage;
    };
    // The stages lie at 600, 1200 and 1800 gems, and a win marks the one it reaches. 590 + 30 =
    // 620 passes the first; 1180 + 20 lands on 1200 exactly and counts; 1790 + 80 = 1870 passes
    // the third. From 600 or 1800 the stage was already reached, so nothing is marked.
    const Case cases[] = {{590, 1, 1}, {600, 1, 0}, {1180, 0, 2}, {1790, 5, 3}, {1800, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // Cleared for each case, so a mark left by the one before can't stand in for a missing
        // one.
        RubyRush::stageReward = 0;
        RubyRush::WinningStreak(c.streak);
        RubyRush::Gems(c.before + RubyRush::Add());
        // UpdateStageReward takes no arguments, so the streak and the new gem total must be set
        // before it is called.
        RubyRush::UpdateStageReward();
        EXPECT_EQ(RubyRush::stageReward, c.stage);
    }
}

TEST(RubyRushModel, TheBoardRanksTiesAndEmptyRivalsAndPaysByPlace) {
    Season s;
    auto& robts = RubyRush::robts();
    for (size_t i = 0; i < robts.size(); ++i) {
        robts[i].name = "r" + std::to_string(i);
        // Ten rivals with gems and nineteen without give the board both a long tie and a block at
        // zero.
        robts[i].gems = i < 10 ? 100 : 0;
    }
    robts[3].gems = 200;
    RubyRush::gems = 100;
    auto board = Board(false);
    // The 29 rivals and the player.
    ASSERT_EQ(board.size(), 30u);
    EXPECT_EQ(board[0].first, "r3");
    // Level with nine rivals: the player first among them, the later rival before the earlier.
    EXPECT_EQ(board[1].first, "You");
    EXPECT_EQ(board[2].first, "r9");
    // Places 2 to 10 hold the nine tied rivals from r9 down to r0, without r3, which leads with
    // 200. The rivals without gems follow in rising order instead, from r10.
    EXPECT_EQ(board[10].first, "r0");
    EXPECT_EQ(board[11].first, "r10");

    // Without gems the player comes after the ten rivals that have some, so at place 10.
    RubyRush::gems = 0;
    board = Board(false);
    EXPECT_EQ(board[10].first, "You");  // below every rival with gems, above every one without
    EXPECT_EQ(board[11].first, "r10");
    EXPECT_EQ(board[29].first, "r28");

    // Places count from 0. The pairs test the edges of the bands: 3 and 5 share 8000, 6 and 9
    // share 4000, and place 10, the eleventh, is the first to get nothing.
    const std::pair<int, int> rewards[] = {{0, 50000}, {1, 30000}, {2, 15000}, {3, 8000},
                                           {5, 8000},  {6, 4000},  {9, 4000},   {10, 0}, {29, 0}};
    for (auto [place, coins] : rewards) EXPECT_EQ(RubyRush::PlayerIndex2Reward(place), coins) << place;
}

TEST(RubyRushModel, RivalsClimbTowardsTheirDailyPlans) {
    Season s(DT(2025, 1, 8, 9, 0));  // a Wednesday: the season starts on Friday
    // A fixed seed keeps the drawn plans and joining times the same from run to run.
    s.hub.world.Random().Seed(7);
    RubyRush::NewSeason();
    ASSERT_EQ(RubyRush::startTime, kFriday);
    auto& robts = RubyRush::robts();
    std::array<DT, 29> join;
    for (size_t i = 0; i < robts.size(); ++i) {
        // Right after NewSeason, updateTime holds the moment a rival joins. It is noted here,
        // before the climb starts, for the checks in the loop.
        join[i] = robts[i].updateTime;
        EXPECT_FALSE(robts[i].name.empty());
        for (int k = 0; k < 5; ++k) EXPECT_EQ(robts[i].dayGems[static_cast<size_t>(k)] % 10, 0);
    }
    // The strongest class plans 500 to 700 a day, the weakest 20 to 80.
    EXPECT_GE(robts[0].dayGems[0], 500);
    EXPECT_LE(robts[0].dayGems[0], 700);
    EXPECT_LE(robts[28].dayGems[0], 80);

    std::array<int, 29> last{};
    std::array<bool, 29> gained{};
    // One day past the five of the season, so the rivals have time to finish their plans.
    const DT end = kFriday + eng::TimeSpan::FromDays(6);
    std::vector<std::pair<std::string, int>> reloaded;
    for (DT t = kFriday; t <= end; t += eng::TimeSpan::FromMinutes(10)) {
        s.Now(t);
        // This call moves the rivals on at each ten-minute step; Board(false) is used where the
        // board should just be read.
        Board(true);
        const int day = (t - kFriday).Days();
        for (size_t i = 0; i < robts.size(); ++i) {
            const GemRobt& r = robts[i];
            ASSERT_EQ(r.gems % 10, 0);
            ASSERT_GE(r.gems, last[i]);
            if (t < join[i] + eng::TimeSpan::FromMinutes(3)) {
                ASSERT_EQ(r.gems, 0) << i;
            }
            // The first board built three minutes after joining always pays.
            if (!gained[i] && t >= join[i] + eng::TimeSpan::FromMinutes(3)) {
                ASSERT_GT(r.gems, 0) << i;
                gained[i] = true;
            }
            // dayGems holds running totals, one for each of the five days, so days 5 and 6 of the
            // loop have no entry. Both numbers are multiples of 10, so staying under the plan + 20
            // means at most 10 gems over it.
            if (day <= 4) {
                ASSERT_LT(r.gems, r.dayGems[static_cast<size_t>(day)] + 20) << i;
            }
            last[i] = r.gems;
        }
        // Half way: a save and a reload give back the same board.
        if (reloaded.empty() && t >= kFriday + eng::TimeSpan::FromDays(2) + eng::TimeSpan::FromHours(5)) {
            const auto before = Board(false);
            RubyRush::SaveData();
            // Wipes the state in memory, so an equal board afterwards can come only from the save.
            ResetSeason();
            RubyRush::LoadData();
            reloaded = Board(false);
            EXPECT_EQ(reloaded, before);
            EXPECT_EQ(RubyRush::startTime, kFriday);
        }
    }
    // dayGems[4] is the total planned for the last day, and a rival must have reached it by the
    // end.
    for (size_t i = 0; i < robts.size(); ++i) EXPECT_GE(robts[i].gems, robts[i].dayGems[4]) << i;
}

TEST(RubyRushModel, TheHubButtonKeepsASeasonForGroupAOnly) {
    {
        Season s;
        s.hub.Player()->RubyRushGroup("A");
        RubyRush::UpdateBtn();
        EXPECT_EQ(RubyRush::startTime, kFriday);
        EXPECT_EQ(RubyRush::Time2State(), RubyRush::State::Runing);
        // The clock back before the start with gems in hand: the gems go with a new season.
        RubyRush::Gems(300);
        s.Now(DT(2025, 1, 7, 12, 0));
        // January 7 is a Tuesday, so by the weekday rule the new season starts on January 3, and
        // the 300 gems of the dropped season are cleared in the save too.
        RubyRush::UpdateBtn();
        EXPECT_EQ(RubyRush::startTime, DT(2025, 1, 3));
        EXPECT_EQ(RubyRush::gems, 0);
        EXPECT_EQ(DataFile::Load<int>("RubyRushGems", -1), 0);
    }
    {
        Season s;
        s.hub.Player()->RubyRushGroup("B");
        RubyRush::UpdateBtn();
        // Group B gets no season, so the start keeps its empty value.
        EXPECT_EQ(RubyRush::startTime, DT::MinValue);
        Date::GetInstance()->SaveDate();
        // The fallbacks differ from the expected values, so these checks fail if a key was not
        // written. The data is saved for group B as well, down to the last rival, index 28.
        EXPECT_EQ(DataFile::Load<DT>("RubyRushStartTime", DT(2000, 1, 1)), DT::MinValue);
        EXPECT_EQ(DataFile::Load<int>("RubyRushRobtNameIndex", -1), 0);
        EXPECT_TRUE(DataFile::Has("RubyRushRobt28"));
    }
}
