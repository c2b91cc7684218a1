// The come-back reward: the rule on the fake clock with its caps, the coins
// credited when the popup fills, and the collect that only shows them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/math/Random.h"
#include "engine/time/Clock.h"
#include "engine/time/FakeClock.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/events/ComebackPanel.h"
#include "game/ui/EventQueue.h"
#include "tests/game/ui/UiWorld.h"

using namespace game;
using eng::DateTime;

namespace {

// Checks the reward in three stages: the static rule that decides on a saved leave time and
// counters, the fill that draws and credits the coins, and the tap that plays the tile's flight
// and closes the popup. A fake clock and scripted random draws make the dates and amounts exact.
// Both are process-wide, like the queue, so TearDown puts them back. Filling has to come before
// tapping, since the fill alone changes the balance.
struct Comeback : ::testing::Test {
    uitest::UiWorld w;
    PlayerInfo* player = PlayerInfo::GetInstance();
    Date* date = Date::GetInstance();
    std::shared_ptr<eng::FakeClock> clock = std::make_shared<eng::FakeClock>(DateTime(2025, 3, 20, 12, 0, 0));

    void SetUp() override {
        eng::Clock::SetSource(clock);
        // The clock stays put while frames run, so a saved time can be compared with the set time
        // for equality.
        clock->SetFollowFrames(false);
        EventQueue::Clear();
        auto& marks = LevelDate::GetInstance()->levelStarMark;
        marks.Clear();
        // Indexes 0 to 19 are marked 0 and the rest -1, which gives twenty open levels.
        for (int i = 0; i < 200; ++i) marks.Add(i < 20 ? 0 : -1);  // a ticket of 1000
        player->EasyGameCount(0);
        player->Money(100);
    }
    void TearDown() override {
        // A scripted draw left unused would otherwise be handed to the next test.
        eng::Random::ClearScripts();
        EventQueue::Clear();
        eng::Clock::SetSource(nullptr);
    }
    eng::Ref<ComebackPanel> Panel() { return w.ui->comebackPanel(); }
};

TEST_F(Comeback, TheRuleCountsAtMostTwiceAMonthAndFiveTimesInAll) {
    struct Case {
        const char* name;
        DateTime now;
        int awayHours;
        int allBefore, monthBefore;
        DateTime lastBefore;
        bool shown;
        int easy, all, month;
    };
    const DateTime march(2025, 3, 20, 12, 0, 0), april(2025, 4, 2, 12, 0, 0);
    const DateTime never = DateTime::MinValue;
    // The limit is 120 hours: 119 is refused and 120 accepted. Month and year must both match for
    // the monthly count to carry on, so 2 from 10 March starts again at 1 in April, and also in
    // March a year later. The total of five is not reset by a new month.
    const Case cases[] = {
        {"away 4 d 23 h", march, 4 * 24 + 23, 0, 0, never, false, 0, 0, 0},
        {"away exactly 5 d, the first ever", march, 5 * 24, 0, 0, never, true, 5, 1, 1},
        {"the second in March", march, 6 * 24, 1, 1, DateTime(2025, 3, 3), true, 5, 2, 2},
        {"a third in March", march, 6 * 24, 2, 2, DateTime(2025, 3, 10), false, 5, 2, 2},
        {"the first in April", april, 6 * 24, 2, 2, DateTime(2025, 3, 10), true, 5, 3, 1},
        {"the same month a year on", march, 6 * 24, 2, 2, DateTime(2024, 3, 10), true, 5, 3, 1},
        {"a sixth long absence", april, 9 * 24, 5, 1, DateTime(2025, 3, 10), false, 5, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock->Set(c.now);
        player->EasyGameCount(0);
        // The absence is counted back from the case's own time: 120 hours before noon on 20 March
        // is noon on 15 March.
        date->leaveGameTime = c.now - eng::TimeSpan::FromHours(c.awayHours);
        date->ComebackAllCount(c.allBefore);
        date->ComebackCount(c.monthBefore);
        date->ComebackTime(c.lastBefore);
        EXPECT_EQ(ComebackPanel::IsShowComeBack(), c.shown);
        // These values come from disk, so an accepted case must have saved its counters and a
        // refused one must leave the earlier ones there.
        EXPECT_EQ(DataFile::Load<int>("easyGameCount"), c.easy);
        EXPECT_EQ(DataFile::Load<int>("comebackAllCount"), c.all);
        EXPECT_EQ(DataFile::Load<int>("comebackCount"), c.month);
        // A refused case keeps the old date, so asking again does not move the month the count
        // belongs to.
        EXPECT_EQ(DataFile::Load<DateTime>("comebackTime"), c.shown ? c.now : c.lastBefore);
    }
}

TEST_F(Comeback, TheCoinsAreTwoToTwoAndAHalfTicketsCreditedWhenThePopupFills) {
    // The draw multiplies the ticket: 2.0 x 1000 = 2000 and 2.5 x 1000 = 2500, the two ends of the
    // range.
    for (const auto& [draw, coins] : {std::pair{2.0f, 2000}, std::pair{2.5f, 2500}}) {
        SCOPED_TRACE(coins);
        player->Money(100);
        auto panel = Panel();
        // The draw has to be scripted before the popup is activated, because activation uses it.
        eng::Random::ScriptFloats({draw});
        panel->PANEL_ACTIVE(true);
        EXPECT_EQ(panel->rewards.size(), 1u);
        EXPECT_EQ(panel->rewards[ComebackPanel::RewadType::Coins], coins);
        ASSERT_FALSE(panel->item1s.empty());
        EXPECT_TRUE(panel->item1s[0]->GetGameObject()->ActiveSelf());
        EXPECT_EQ(panel->item1s[0]->propText->text, " " + std::to_string(coins));
        ASSERT_TRUE(panel->item1s[0]->propIm->sprite);
        EXPECT_EQ(panel->item1s[0]->propIm->sprite->Name(), "comeback_coins");
        EXPECT_FALSE(panel->items0->ActiveSelf());
        // Saved before any tap: a drop now keeps the counted reward.
        EXPECT_EQ(DataFile::Load<int>("money"), 100 + coins);
        // The hide needs time to finish before the second draw fills the same popup again.
        panel->PANEL_ACTIVE(false);
        w.world.RunFor(0.6);
    }
}

TEST_F(Comeback, TheTapFliesTheTileThenHidesAndReleasesTheQueueOnce) {
    int continued = 0;
    EventQueue::AddLast([&] { ++continued; });
    auto panel = Panel();
    eng::Random::ScriptFloats({2.0f});
    panel->PANEL_ACTIVE(true);
    // 100 + 2000, already paid before the first tap.
    EXPECT_EQ(player->Money(), 2100);
    panel->OnClick();
    panel->OnClick();  // a second tap does nothing
    // The tile is still in flight at 1.05 s and the popup open; by 1.2 s it has closed and moved
    // the queue on.
    w.world.RunFor(1.05);
    EXPECT_TRUE(panel->isActiving);
    EXPECT_EQ(continued, 0);
    w.world.RunFor(0.15);
    EXPECT_FALSE(panel->isActiving);
    EXPECT_EQ(continued, 1);
    // A tap and a hide on the closed popup must change neither the counter nor the balance.
    panel->OnClick();
    panel->PANEL_ACTIVE(false);
    w.world.RunFor(1.0);
    EXPECT_EQ(continued, 1);
    // The landing only counted the hub up: the balance was raised once.
    EXPECT_EQ(player->Money(), 2100);
    EXPECT_EQ(DataFile::Load<int>("money"), 2100);
    EXPECT_FALSE(panel->item1s[0]->GetGameObject()->ActiveSelf()) << "the hide's end clears the tiles";
}

TEST_F(Comeback, AKindWithoutAGrantOnlyWarns) {
    auto panel = Panel();
    panel->GetAward(ComebackPanel::RewadType::Undo);
    EXPECT_EQ(player->Money(), 100);
    // The warning gives the kind as its enum number, 7 for Undo.
    EXPECT_TRUE(w.HasLog("ComebackPanel::GetAward: no grant for reward kind 7"));
}

}  // namespace
