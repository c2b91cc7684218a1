/*
 * Checks the arithmetic behind countdowns and the once-a-second ticker that feeds panels and the
 * map button. Two tables pin the pure functions: seconds between two times, and the text for a
 * total and an elapsed time. The world tests set up shared state (statics and singletons), run one
 * frame that completes a second, then read what the ticker wrote. Because that state outlives a
 * single test, the fixture resets part of it before and after each one. The last tests move a test
 * clock across midnight.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/net/HttpRequest.h"
#include "engine/test/World.h"
#include "engine/time/Clock.h"
#include "game/core/DayChangeWatch.h"
#include "game/core/Timer.h"
#include "game/core/data/TaskDate.h"
#include "game/events/GiftCodePanel.h"
#include "game/play/flow/MyGameManager.h"
#include "game/shop/FiftyEightySalePanel.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"

using eng::DateTime;
using eng::TimeSpan;
using game::GiftCodePanel;
using game::GiftCodeState;
using game::Timer;

struct SpanCase {
    const char* name;
    DateTime a, b;
    int seconds;
};

class TimerSeconds : public ::testing::TestWithParam<SpanCase> {};

// The order of the arguments must not matter, so each pair runs both ways, and once more as spans
// built from the ticks. FractionDropped: 9:58:30.5 to 10:00:00 is 89.5 s, which is cut to 89
// rather than rounded to 90.
TEST_P(TimerSeconds, WholeSecondsBetweenTwoTimesInEitherOrder) {
    const SpanCase& c = GetParam();
    EXPECT_EQ(Timer::timer(c.a, c.b), c.seconds);
    EXPECT_EQ(Timer::timer(c.b, c.a), c.seconds);
    EXPECT_EQ(Timer::timer(TimeSpan(c.a.Ticks()), TimeSpan(c.b.Ticks())), c.seconds);
}

// AcrossDays is 26 h 2 min 3 s, so 93600 + 123 = 93723. The two limit rows sit on either side of
// INT32_MAX, 2147483647: the first fits exactly, the second is one second more and is held at the
// limit instead of wrapping to a negative number.
INSTANTIATE_TEST_SUITE_P(
    Table, TimerSeconds,
    ::testing::Values(
        SpanCase{"FractionDropped", DateTime(2025, 1, 6, 10, 0, 0), DateTime(2025, 1, 6, 9, 58, 30, 500), 89},
        SpanCase{"Equal", DateTime(2025, 1, 6, 10, 0, 0), DateTime(2025, 1, 6, 10, 0, 0), 0},
        SpanCase{"AcrossDays", DateTime(2025, 1, 6, 23, 0, 0), DateTime(2025, 1, 8, 1, 2, 3), 93723},
        SpanCase{"MissingTimeReadsAsLongAgo", DateTime::MinValue, DateTime(2025, 1, 6, 12, 0, 0), INT32_MAX},
        SpanCase{"WholeRange", DateTime::MinValue, DateTime::MaxValue, INT32_MAX},
        SpanCase{"JustBelowTheLimit", DateTime::MinValue, DateTime::MinValue.AddSeconds(INT32_MAX), INT32_MAX},
        SpanCase{"JustAboveTheLimit", DateTime::MinValue, DateTime::MinValue.AddSeconds(2147483648.0), INT32_MAX}),
    [](const auto& info) { return std::string(info.param.name); });

// The full distance between the two extreme spans does not fit in 64-bit ticks, so the subtraction
// has to be guarded as well as the narrowing to int. The second check crosses zero: -5 to 3 is 8.
TEST(TimerSpans, ExtremeSpansSaturateInsteadOfOverflowing) {
    EXPECT_EQ(Timer::timer(TimeSpan::MinValue, TimeSpan::MaxValue), INT32_MAX);
    EXPECT_EQ(Timer::timer(TimeSpan::FromSeconds(-5), TimeSpan::FromSeconds(3)), 8);
}

// aim is the whole length in seconds and time the seconds already elapsed, so the text describes
// what is left of aim.
struct TextCase {
    const char* name;
    int aim, time;
    const char* text;
};

class TimerText : public ::testing::TestWithParam<TextCase> {};

TEST_P(TimerText, CountdownText) {
    EXPECT_EQ(Timer::TimeToStr(GetParam().aim, GetParam().time), GetParam().text);
}

// Minutes and seconds count down from 59 by the elapsed time, while the hour comes from what is
// left. For 7300 of 10800 s, 3500 s remain, giving hour 0; 7300 is 2 h 1 min 40 s, giving 59 - 1 =
// 58 and 59 - 40 = 19. An hour of 1 to 9 gets a leading zero, but hour 0 is a single digit. An
// elapsed time of zero or less, or one at or past aim, gives 0:00:00.
INSTANTIATE_TEST_SUITE_P(
    Table, TimerText,
    ::testing::Values(TextCase{"NotStarted", 10800, 0, "0:00:00"}, TextCase{"Over", 10800, 10800, "0:00:00"},
                      TextCase{"LongOver", 10800, 20000, "0:00:00"}, TextCase{"Negative", 10800, -5, "0:00:00"},
                      TextCase{"NeverStarted", 10800, INT32_MAX, "0:00:00"},
                      TextCase{"FirstSecond", 10800, 1, "02:59:58"}, TextCase{"TenMinutes", 10800, 600, "02:49:59"},
                      TextCase{"UnderAnHour", 10800, 7300, "0:58:19"},
                      TextCase{"WholeHourShowsAnHourMore", 10800, 3600, "02:59:59"},
                      TextCase{"MinutesPadded", 10800, 3000, "02:09:59"},
                      TextCase{"SecondsPadded", 10800, 55, "02:59:04"},
                      TextCase{"TenHoursOrMoreUnpadded", 50000, 1, "13:59:58"},
                      TextCase{"AimAtTheBottomOfTheRange", INT32_MIN, 1, "0:00:00"}),
    [](const auto& info) { return std::string(info.param.name); });

class TimerWorld : public ::testing::Test {
protected:
    // The panel templates must be registered before a test asks the UI manager for a panel, since
    // the getters build from them.
    void SetUp() override {
        GiftCodePanel::giftCodeState = GiftCodeState::GiftCode;
        Timer::fiftyEightySaleTimer = 0;
        eng::Templates::Register("UI/GiftCodePanel", [](eng::BuildContext& ctx) {
            auto go = eng::GameObject::Create("GiftCodePanel", ctx.parent);
            go->AddComponent<GiftCodePanel>();
            return go;
        });
        eng::Templates::Register("UI/FiftyEightySalePanel", [](eng::BuildContext& ctx) {
            auto go = eng::GameObject::Create("FiftyEightySalePanel", ctx.parent);
            go->AddComponent<game::FiftyEightySalePanel>();
            return go;
        });
        ui = game::MyUIManager::GetInstance();
        timer = Timer::getinstance();
    }
    // Templates and the gift code state are global, so they are cleared here to keep them out of
    // the next test.
    void TearDown() override {
        eng::Templates::Clear();
        GiftCodePanel::giftCodeState = GiftCodeState::GiftCode;
    }

    // One frame that completes a second of the ticker.
    void Tick() {
        // 0.75 and 0.25 are exact in binary, so the sum reaches 1 without rounding and one frame
        // is enough. The frame also moves the clock on by 0.25 s, which the sale tests must allow
        // for.
        timer->time_interval = 0.75f;
        world.Step(0.25);
    }

    // Declared first, so it is built before the two references below and destroyed after them.
    eng::test::World world;
    eng::Ref<game::MyUIManager> ui;
    eng::Ref<Timer> timer;
};

TEST_F(TimerWorld, TicksOncePerFullSecondAndDropsTheSurplus) {
    Timer::fiftyEightySaleTimer = 0;
    // With the sale not in effect a tick writes -1, which makes the change from 0 a visible sign
    // that a tick ran.
    ui->isFiftyEightySaleEffective = false;
    world.StepFrames(3, 0.3);
    EXPECT_EQ(Timer::fiftyEightySaleTimer, 0);  // 0.9 s: no tick yet
    world.Step(0.3);
    EXPECT_EQ(Timer::fiftyEightySaleTimer, -1);
    // The fourth frame brings the sum to 1.2 s; the extra 0.2 s is discarded, not carried into the
    // next second.
    EXPECT_FLOAT_EQ(timer->time_interval, 0.f);
}

TEST_F(TimerWorld, GiftCodeTextCountsDownWhileWaiting) {
    GiftCodePanel::giftCodeState = GiftCodeState::Wait;
    timer->giftCodeTimer = 1.0f;
    timer->time_interval = 0.8f;
    world.Step(0.2);  // the tick 1.2 s after the request was sent
    EXPECT_EQ(ui->giftCodePanel()->text_15s, "14s");
}

TEST_F(TimerWorld, GiftCodeTimerRestsAt16OutsideTheWait) {
    GiftCodePanel::giftCodeState = GiftCodeState::Succeed;
    timer->giftCodeTimer = 3;
    Tick();
    EXPECT_FLOAT_EQ(timer->giftCodeTimer, 16.f);
    // Asked through IsExist because the getter would itself create the panel.
    EXPECT_FALSE(ui->IsExist<GiftCodePanel>());
}

TEST_F(TimerWorld, AWaitPastFifteenSecondsWithTheRequestOutTimesOut) {
    // The waiting view sends the link's code; the server holds its answer back.
    world.Server().Route("GET", "/cgi-bin/quillbrook_farm/gift_store/gift_store.py", {200, "{}", 60});
    auto panel = ui->giftCodePanel();
    // The code and the Wait state have to be set before the panel is activated, because activation
    // is what sends the request.
    GiftCodePanel::deepLinkGiftCode = "123456";
    GiftCodePanel::giftCodeState = GiftCodeState::Wait;
    panel->GiftCodePanelActive(true);
    ASSERT_NE(game::MyGameManager::GetInstance()->giftCodeRequest, nullptr);
    timer->giftCodeTimer = 15.5f;
    Tick();
    EXPECT_EQ(game::MyGameManager::GetInstance()->giftCodeRequest, nullptr);
    EXPECT_EQ(GiftCodePanel::giftCodeState, GiftCodeState::OverTime);
    EXPECT_FALSE(panel->isActiving);
    world.RunFor(0.2);
    EXPECT_TRUE(panel->isActiving);  // reopened in the time-out view, with a retry
}

TEST_F(TimerWorld, AWaitPastFifteenSecondsWithNoRequestChangesNothing) {
    auto panel = ui->giftCodePanel();
    // A marker text: if the tick rewrote the label, the last check would see it.
    panel->text_15s = "1s";
    GiftCodePanel::giftCodeState = GiftCodeState::Wait;
    timer->giftCodeTimer = 15.5f;
    Tick();
    EXPECT_EQ(GiftCodePanel::giftCodeState, GiftCodeState::Wait);
    EXPECT_EQ(panel->text_15s, "1s");
}

class SaleCountdown : public TimerWorld {
protected:
    void SetUp() override {
        TimerWorld::SetUp();
        mainPanel = eng::GameObject::Create("MainPanel")->AddComponent<game::MainPanel>();
        ui->mainPanel = mainPanel;
    }
    // Both fields go together: the flag says a sale was started, the time says when.
    void StartSale(DateTime at) {
        game::TaskDate::GetInstance()->isFiftyEightySaleStart = true;
        game::TaskDate::GetInstance()->fiftyEightySaleTime = at;
    }
    eng::Ref<game::MainPanel> mainPanel;
};

TEST_F(SaleCountdown, ARunningSaleUpdatesTheMapButtonAndTheOpenPanel) {
    StartSale(eng::Clock::Now().AddSeconds(-600));
    auto panel = ui->fiftyEightySalePanel();
    panel->isActiving = true;
    Tick();
    // The frame makes the difference 600.25 s, cut to 600. Of 10800 s that leaves the text
    // 02:49:59.
    EXPECT_EQ(Timer::fiftyEightySaleTimer, 600);
    EXPECT_TRUE(mainPanel->FiftyEightySaleActive());
    EXPECT_EQ(mainPanel->fifty_eighty_sale_Timer, "02:49:59");
    EXPECT_EQ(panel->timerText, "02:49:59");
}

TEST_F(SaleCountdown, APanelNotInItsRunningStateShowsZero) {
    StartSale(eng::Clock::Now().AddSeconds(-600));
    auto panel = ui->fiftyEightySalePanel();
    Tick();
    EXPECT_EQ(panel->timerText, "0:00:00");
}

TEST_F(SaleCountdown, TheSalePanelIsNotMadeByTheTicker) {
    StartSale(eng::Clock::Now().AddSeconds(-600));
    Tick();
    EXPECT_FALSE(ui->IsExist<game::FiftyEightySalePanel>());
}

TEST_F(SaleCountdown, AClockSetBeforeTheStartCountsTheDifferenceAsElapsed) {
    // 900 s ahead becomes 899.75 after the frame. The difference has no sign, so it is read as 899
    // s elapsed and the sale counts as running.
    StartSale(eng::Clock::Now().AddSeconds(900));
    Tick();
    EXPECT_EQ(Timer::fiftyEightySaleTimer, 899);  // the tick's frame moved the clock on by 0.25 s
    EXPECT_TRUE(mainPanel->FiftyEightySaleActive());
}

TEST_F(SaleCountdown, AnOverOrNeverStartedSaleHidesTheButton) {
    // Shown first, so that the hiding can be observed.
    mainPanel->ChangedFiftyEightySaleBtnStatus(true);
    StartSale(eng::Clock::Now().AddSeconds(-10800));
    Tick();
    EXPECT_FALSE(mainPanel->FiftyEightySaleActive());
    game::TaskDate::GetInstance()->isFiftyEightySaleStart = false;
    // The distance from MinValue to now exceeds the int range and saturates, which lands far past
    // the sale's length and keeps the button hidden.
    game::TaskDate::GetInstance()->fiftyEightySaleTime = DateTime::MinValue;
    Tick();
    EXPECT_EQ(Timer::fiftyEightySaleTimer, INT32_MAX);
    EXPECT_FALSE(mainPanel->FiftyEightySaleActive());
}

TEST_F(SaleCountdown, ASaleNotInEffectKeepsTheCountdownAtMinusOne) {
    StartSale(eng::Clock::Now().AddSeconds(-600));
    ui->isFiftyEightySaleEffective = false;
    Tick();
    EXPECT_EQ(Timer::fiftyEightySaleTimer, -1);
    EXPECT_FALSE(mainPanel->FiftyEightySaleActive());
}

class NextDay : public ::testing::Test {
protected:
    eng::test::World world;
};

TEST_F(NextDay, CountsToTheEndOfTheCurrentDateAcrossMidnight) {
    world.Clock().Set(DateTime(2025, 1, 6, 23, 59, 50));
    // The count runs to 23:59:59, not to midnight: from 23:59:50 that is 9 s, and from 00:00:05 it
    // is 23:59:54.
    EXPECT_EQ(TimeSpan(Timer::GetToAm0TimeCount()), TimeSpan(0, 0, 9));
    game::DayChangeWatch watch(eng::Clock::Now());
    int changes = 0;
    // A countdown refreshed every 0.2 s from 23:59:50 to 00:00:05.
    while (eng::Clock::Now() < DateTime(2025, 1, 7, 0, 0, 5)) {
        world.Clock().Advance(TimeSpan::FromSeconds(0.2));
        if (watch.Refresh(eng::Clock::Now())) ++changes;
    }
    EXPECT_EQ(changes, 1);
    // Sets the exact time, as the loop may stop slightly past it.
    world.Clock().Set(DateTime(2025, 1, 7, 0, 0, 5));
    EXPECT_EQ(TimeSpan(Timer::GetToAm0TimeCount()), TimeSpan(23, 59, 54));
}

// The watch sees nothing between 23:55 and 00:05, so it must notice a changed date rather than
// catch the moment of midnight. The second refresh shows that the new date was remembered.
TEST_F(NextDay, AStallAcrossMidnightStillChangesTheDayOnce) {
    world.Clock().Set(DateTime(2025, 1, 6, 23, 55, 0));
    game::DayChangeWatch watch(eng::Clock::Now());
    world.Clock().Set(DateTime(2025, 1, 7, 0, 5, 0));
    EXPECT_TRUE(watch.Refresh(eng::Clock::Now()));
    world.Clock().Advance(TimeSpan::FromSeconds(0.2));
    EXPECT_FALSE(watch.Refresh(eng::Clock::Now()));
}
