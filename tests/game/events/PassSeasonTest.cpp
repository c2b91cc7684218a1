// The pass season's calendar through the manager's real opening, with the
// fake clock: the season dates, the week and day refreshes, the season end,
// the midnight timer, and the time helpers.
#include <climits>

#include "PassWorld.h"
#include "game/events/GoldGuidePanel.h"
#include "game/play/map/MapArt.h"

using namespace game;
using passtest::PassWorld;
using DT = eng::DateTime;

namespace {

// One opening date with the calendar it must produce. The week is (day - 1) / 7 + 1, the next
// weekly refresh is the start plus 7 days per week begun, and three weekly missions come with a
// week, up to 12. Opened on March 20: 19 / 7 + 1 = 3, so March 1 + 21 days = March 22, and 3 * 3 =
// 9 missions.
struct Season {
    DT opened;
    DT start, end;
    int week;
    DT nextWeekly;
    int weekly;
};

}  // namespace

TEST(PassSeason, AFirstOpeningStartsTheSeasonOnTheFirstWithTheWeeksSoFar) {
    // The rows take in the edges: a season's first midnight, a year change at its end, and January
    // 31. That last one is in week 5, whose next weekly refresh, February 5, falls after the
    // season's end, and whose count stays at 12 rather than 15.
    const Season cases[] = {
        {DT(2025, 3, 20, 10, 0, 0), DT(2025, 3, 1), DT(2025, 4, 1), 3, DT(2025, 3, 22), 9},
        {DT(2025, 2, 10, 12, 0, 0), DT(2025, 2, 1), DT(2025, 3, 1), 2, DT(2025, 2, 15), 6},
        {DT(2025, 1, 31, 23, 0, 0), DT(2025, 1, 1), DT(2025, 2, 1), 5, DT(2025, 2, 5), 12},
        {DT(2025, 12, 15, 8, 0, 0), DT(2025, 12, 1), DT(2026, 1, 1), 3, DT(2025, 12, 22), 9},
        {DT(2025, 3, 1, 0, 0, 0), DT(2025, 3, 1), DT(2025, 4, 1), 1, DT(2025, 3, 8), 3},
    };
    for (const Season& c : cases) {
        SCOPED_TRACE(c.opened.ToString());
        PassWorld w(c.opened);
        MissionManager* m = w.Make();
        PlayerInfo* p = w.Player();
        EXPECT_TRUE(m->isOpen);
        EXPECT_EQ(p->PassStartTime(), c.start);
        EXPECT_EQ(p->NextMonthRefreshTime(), c.end);
        EXPECT_EQ(p->WeekNum(), c.week);
        EXPECT_EQ(p->DayNum(), c.opened.Day());
        EXPECT_EQ(p->NextWeeklyRefreshTime(), c.nextWeekly);
        EXPECT_EQ(m->weeklyMissions.Count(), c.weekly);
        EXPECT_EQ(static_cast<int>(m->weeklyMissionItems().size()), c.weekly);
        // The weekly missions spread evenly over three slots of four codes, slot (code - 11) / 4.
        // Nine missions give 3 a slot; the full 12 give 4 and use up codes 11 to 22.
        const int perSlot = c.weekly / 3;
        EXPECT_EQ(PassWorld::PerSlot(m->weeklyMissions), (std::array<int, 3>{perSlot, perSlot, perSlot}));
        // One distinct daily code per daily row, all saved.
        EXPECT_EQ(PassWorld::Codes(m->dailyMissions).size(), 3u);
        // Codes below 11 are the daily ones; PassWorld::Slot gives them -1, so they stay out of
        // the weekly count.
        for (int code : PassWorld::Codes(m->dailyMissions)) EXPECT_LT(code, 11);
        // SavedMap reads the save file, and the test has made no save call itself, so the opening
        // must have written both maps.
        EXPECT_EQ(passtest::SavedMap("weeklyMissions").Keys(), m->weeklyMissions.Keys());
        EXPECT_EQ(passtest::SavedMap("dailyMissions").Keys(), m->dailyMissions.Keys());
    }
}

TEST(PassSeason, TheWeekAndDayRefreshesFollowTheCalendarAndIgnoreAClockSetBack) {
    PassWorld w(DT(2025, 3, 5, 9, 0, 0));
    MissionManager* m = w.Make();
    PlayerInfo* p = w.Player();
    ASSERT_EQ(p->WeekNum(), 1);
    EXPECT_EQ(m->weeklyMissions.Count(), 3);

    // Day 8 is week 2's first day.
    w.world.Clock().Set(DT(2025, 3, 8, 9, 0, 0));
    // The clock has passed the refresh due on March 8 at 00:00, so this one call moves both the
    // week and the day. Weekly missions add up: the three of week 1 stay and three more make 6.
    m->IsRefreshPass();
    EXPECT_EQ(p->WeekNum(), 2);
    EXPECT_EQ(p->DayNum(), 8);
    EXPECT_EQ(p->NextWeeklyRefreshTime(), DT(2025, 3, 15));
    EXPECT_EQ(m->weeklyMissions.Count(), 6);
    // These key lists are the baseline for the repeat, the clock set back and the next day below.
    const auto daily = m->dailyMissions.Keys();
    const auto weekly = m->weeklyMissions.Keys();

    // Again the same day, and with the clock set back within the month: nothing.
    m->IsRefreshPass();
    w.world.Clock().Set(DT(2025, 3, 7, 9, 0, 0));
    // March 7 would work out as week 1, day 7. The stored week 2 and day 8 must win, or turning
    // the clock back and forth would deal missions again.
    m->IsRefreshPass();
    EXPECT_EQ(m->dailyMissions.Keys(), daily);
    EXPECT_EQ(m->weeklyMissions.Keys(), weekly);
    EXPECT_EQ(p->WeekNum(), 2);
    EXPECT_EQ(p->DayNum(), 8);

    // The next day draws new daily missions and keeps the weekly ones.
    w.world.Clock().Set(DT(2025, 3, 9, 9, 0, 0));
    // This time the refresh goes through the manager's start-up call instead of IsRefreshPass.
    // March 9 is before the weekly date of March 15, so the weekly keys have to stay the same.
    m->MissionManagerInit();
    EXPECT_EQ(p->DayNum(), 9);
    EXPECT_EQ(m->weeklyMissions.Keys(), weekly);
}

TEST(PassSeason, ASecondStartOnTheSameDayRebindsTheSavedMissions) {
    PassWorld w(DT(2025, 3, 20, 10, 0, 0));
    MissionManager* m = w.Make();
    const auto daily = m->dailyMissions.Keys();
    const auto weekly = m->weeklyMissions.Keys();
    const int first = daily[0];
    // A progress of 2 is put on one daily code and saved, so that the row rebuilt further down can
    // show it only if it was read back from the file.
    m->dailyMissions[first] = 2;
    m->SaveMissionData();

    // A new scene: the manager and the panels are made again from the save.
    eng::Destroy(eng::GameObject::Find("MissionManager"));
    eng::Destroy(eng::GameObject::FindWithTag("View"));
    // The step runs a frame between the destruction and the rebuild, so the old manager and view
    // are gone before new ones with the same name and tag are made.
    w.world.Step();
    w.hub.Reload();
    w.ui = uitest::BuildUi();
    // Reach sets the level marks in memory without saving them, so it has to be repeated after the
    // reload for the pass to be reached again.
    w.Reach();
    m = w.Make();
    EXPECT_EQ(m->dailyMissions.Keys(), daily);
    EXPECT_EQ(m->weeklyMissions.Keys(), weekly);
    // Row looks at active rows alone, so a result here means that the saved code is bound to a row
    // on show. The assert guards the dereference that follows.
    ASSERT_NE(w.Row(static_cast<MissionsType>(first)), nullptr);
    EXPECT_EQ(w.Row(static_cast<MissionsType>(first))->progress, 2);
    EXPECT_EQ(static_cast<int>(m->weeklyMissionItems().size()), 9);
}

TEST(PassSeason, TheSeasonEndIsMarkedAndSetsUpANewSeasonAtOnceOnlyWhileTheMissionsAreOpen) {
    PassWorld w(DT(2025, 3, 20, 10, 0, 0));
    MissionManager* m = w.Make();
    PlayerInfo* p = w.Player();
    // One second past the season's end, which is April 1 at 00:00.
    w.world.Clock().Set(DT(2025, 4, 1, 0, 0, 1));
    m->IsRefreshPass();
    EXPECT_TRUE(m->isRefreshAll);
    EXPECT_FALSE(PassPanel::oneDayTimer);
    EXPECT_EQ(p->PassStartTime(), DT(2025, 3, 1));  // nothing set up yet

    // The flag is cleared by hand so that finding it true again proves the second call set it.
    m->isRefreshAll = false;
    // With the mission panel open the same call does more than mark the end: it also moves the
    // season to April 1 at once, where the first call left the start at March 1.
    w.Missions()->MISSION_PANEL_ACTIVE(true);
    w.world.Step();
    m->IsRefreshPass();
    EXPECT_TRUE(m->isRefreshAll);
    EXPECT_EQ(p->PassStartTime(), DT(2025, 4, 1));
    EXPECT_EQ(p->NextMonthRefreshTime(), DT(2025, 5, 1));
    EXPECT_EQ(p->WeekNum(), 1);
}

TEST(PassSeason, ANewSeasonClearsTheOldOneAndSavesTheNewMissions) {
    PassWorld w(DT(2025, 3, 20, 10, 0, 0));
    MissionManager* m = w.Make();
    PlayerInfo* p = w.Player();
    // The old season's values are set away from what a new season gives, so a field left out of
    // the reset shows up below.
    p->PtsCount(47);
    p->PassGrade(9);
    p->MoneyAddition(2);
    p->HarvestAddition(1);
    p->TicketReduction(2);
    p->PickUpAddition(1);
    p->HarvestSpeedAddition(1);
    p->IsBuyPass(true);
    p->IsPassRewardAdjustment(2);
    p->IsMissionAwardGot[3] = true;
    p->IsMissionAwardGot[33] = true;
    p->SaveIsMissionAwardGot();
    GoldGuidePanel::isShowPanel = 5;
    w.ui.hub->GoldPassUI(true);
    const auto oldWeekly = m->weeklyMissions.Keys();

    w.world.Clock().Set(DT(2025, 4, 2, 9, 0, 0));
    m->RefreshMissionsAll();
    // Reading the player back from the save proves that the reset was stored and not just applied
    // in memory. The pointer is fetched again because the reload renews the data.
    w.hub.Reload();
    p = w.Player();
    EXPECT_EQ(p->PtsCount(), 0);
    EXPECT_EQ(p->PassGrade(), 0);
    EXPECT_EQ(p->MoneyAddition() + p->HarvestAddition() + p->TicketReduction() + p->PickUpAddition() +
                  p->HarvestSpeedAddition(),
              0);
    EXPECT_FALSE(p->IsBuyPass());
    EXPECT_EQ(p->IsPassRewardAdjustment(), 1);  // no album: the normal tables
    for (bool got : p->IsMissionAwardGot) EXPECT_FALSE(got);
    EXPECT_EQ(p->IsMissionAwardGot.Count(), 60);
    EXPECT_EQ(GoldGuidePanel::isShowPanel, 0);
    EXPECT_FALSE(w.ui.hub->goldBanner->ActiveSelf());
    EXPECT_EQ(w.ui.hub->passIcon->sprite.Get(), MapArt::MainPanelAtlas()->GetSprite("FREE").Get());
    EXPECT_EQ(p->PassStartTime(), DT(2025, 4, 1));
    EXPECT_EQ(p->WeekNum(), 1);
    EXPECT_EQ(m->weeklyMissions.Count(), 3);
    EXPECT_EQ(passtest::SavedMap("weeklyMissions").Keys(), m->weeklyMissions.Keys());
    // March 20 had dealt nine weekly codes and the new season's first week deals three, so the two
    // lists differ whatever is drawn.
    EXPECT_NE(m->weeklyMissions.Keys(), oldWeekly);
}

TEST(PassSeason, TheMidnightTimerRefreshesOnceAndWaitsOutAPause) {
    // Opening at 23:59:00 leaves the timer about 60 seconds to run.
    PassWorld w(DT(2025, 3, 20, 23, 59, 0));
    MissionManager* m = w.Make();
    PlayerInfo* p = w.Player();
    ASSERT_EQ(p->DayNum(), 20);
    ASSERT_TRUE(m->timerRoutine);

    // Paused across midnight: the timer counts game time, so nothing yet.
    w.world.Pause();
    // The clock now reads about 00:02 on March 21 while the timer has hardly moved, so the day
    // must still be 20 after the resume.
    w.world.Clock().Advance(eng::TimeSpan::FromMinutes(3));
    w.world.Resume();
    w.world.StepFrames(3);
    EXPECT_EQ(p->DayNum(), 20);
    // 62 seconds of game time cover the minute that was left, with a little to spare.
    w.world.RunFor(62);
    EXPECT_EQ(p->DayNum(), 21);

    // It fired once and is not armed again: the next midnight passes with the app open.
    EXPECT_FALSE(m->timerRoutine);
    w.world.Clock().Advance(eng::TimeSpan::FromDays(1));
    w.world.StepFrames(3);
    EXPECT_EQ(p->DayNum(), 21);
}

TEST(PassSeason, TheTimeHelpersTruncateTowardZero) {
    struct Case {
        DT pre, last;
        int total, days, hours, minutes, seconds;
    };
    const DT a(2025, 3, 1, 0, 0, 0);
    const DT b = DT(2025, 3, 3, 5, 6, 7).AddMilliseconds(900);
    // The whole seconds from a to b: 172800 + 18000 + 360 + 7 = 191167. The extra 900 ms on b tell
    // truncation from rounding.
    const int span = 2 * 86400 + 5 * 3600 + 6 * 60 + 7;
    // The total is the truncated seconds of last - pre, plus 1. Forward, 191167.9 becomes 191167
    // and gives 191168; backward, -191167.9 becomes -191167 and gives -191166, where rounding down
    // would give -191167. The parts carry the span's sign and have no 1 added, so equal times give
    // a total of 1 and zero parts.
    const Case cases[] = {
        {a, b, span + 1, 2, 5, 6, 7},
        {b, a, -span + 1, -2, -5, -6, -7},
        {a, a, 1, 0, 0, 0, 0},
        // An out-of-range span gives the smallest int plus 1.
        {DT(), DT(2025, 3, 1), INT32_MIN + 1, 739310, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pre.ToString() + " to " + c.last.ToString());
        EXPECT_EQ(MissionManager::TotalSecondDifference(c.pre, c.last), c.total);
        EXPECT_EQ(MissionManager::DaysDifference(c.pre, c.last), c.days);
        EXPECT_EQ(MissionManager::HoursDifference(c.pre, c.last), c.hours);
        EXPECT_EQ(MissionManager::MinuteDifference(c.pre, c.last), c.minutes);
        EXPECT_EQ(MissionManager::SecondDifference(c.pre, c.last), c.seconds);
    }
    // A span too large in the negative direction ends at the same value as the positive one, so
    // the sign is lost once the seconds leave the int range.
    EXPECT_EQ(MissionManager::TotalSecondDifference(DT(2025, 3, 1), DT()), INT32_MIN + 1);
}
