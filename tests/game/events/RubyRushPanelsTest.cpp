// The gem tournament's popups on their built-in templates over a headless
// main-scene UI with the fake clock: the win's gem credit on every path, the
// join popup's ways on, the leaderboard's stage payout and scroll, and the
// season-end popup's reward and renewal.
#include <gtest/gtest.h>

#include "engine/sdk/Analytics.h"
#include "engine/time/FakeClock.h"
#include "engine/tween/Tweens.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/collections/JigsawRecall.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/events/MissionManager.h"
#include "game/events/RubyRush.h"
#include "game/events/RubyRushAddGemsPanel.h"
#include "game/events/RubyRushBoard.h"
#include "game/events/RubyRushEndPanel.h"
#include "game/events/RubyRushPanel.h"
#include "game/events/RubyRushUpcomingPanel.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/play/rules/StreakBonus.h"
#include "game/services/FirebaseInit.h"
#include "game/ui/EventQueue.h"
#include "game/ui/FlowPanels.h"
#include "game/ui/TopCanvas.h"
#include "game/ui/WinPanel.h"
#include "tests/game/events/RubyRushWorld.h"
#include "tests/game/ui/UiWorld.h"

using namespace game;
using namespace rubytest;

namespace {

// Drives the tournament's popups through simulated frames and compares the static RubyRush state
// with what reached the save file. SetUp rebuilds the UI, the level objects and a fresh season,
// because the season, the singletons and the event queue are static and outlive a test. A test
// then sets the clock, the season and the standings, opens a popup through the win screen or
// Queue, and runs fake time until its animations have had their effect. The clock has to be set
// before NewSeason, which picks its season from the current time.
struct Tournament : ::testing::Test {
    // Declared first, so the fake clock exists before the other members and, as members are
    // destroyed in reverse order, the world outlives the UI parts built in it.
    eng::test::World world{Config()};
    uitest::UiParts parts;
    PlayerInfo* player = nullptr;
    WinPanel* win = nullptr;
    int queued = 0;  // the steps behind a popup that the queue reached

    // Static because the initializer of world calls it while the fixture is still being
    // constructed. Friday 10:00 lies inside the running season.
    static eng::test::WorldConfig Config() {
        eng::test::WorldConfig c;
        c.now = kFriday + eng::TimeSpan::FromHours(10);
        return c;
    }
    void SetUp() override {
        ResetSeason();
        KeepNames();
        game::configs::GetDataPath();  // this world's save, whatever an earlier test used
        game::Date::dataPath = game::configs::dataPath;
        parts = uitest::BuildUi();
        FirebaseInit::IsOK(true);
        auto go = eng::GameObject::Create("Play");
        auto* levels = go->AddComponent<LevelManager>().Get();
        go->AddComponent<MyGameManager>();
        auto* streak = go->AddComponent<StreakBonus>().Get();
        levels->streakBonus = streak;
        auto* button = go->AddComponent<game::Level>().Get();
        levels->currentLevelObj = button;
        // The manager, the streak and the level button must agree on one level, and 150 falls
        // within the 200 levels that get an open mark below.
        levels->currentLevel = streak->currentLevel = button->levelId = 150;
        button->starCount = 3;
        player = PlayerInfo::GetInstance();
        TaskDate* task = TaskDate::GetInstance();
        task->IsPassTips(1);
        task->IsFourteenShowFirPur(true);
        task->IsAlbumOpenedTips(true);
        task->IsTipsDoubleMoneyComplete(true);
        JigsawRecall::tip = true;
        MissionManager::GetInstance()->isOpen = false;
        MissionManager::GetInstance()->missionValueChangeDelegare.RemoveAll();
        auto& marks = LevelDate::GetInstance()->levelStarMark;
        marks.Clear();
        // Indexes 0 to 199 are open with mark 0, and 200 to 299 are locked with -1.
        for (int i = 0; i < 300; ++i) marks.Add(i < 200 ? 0 : -1);
        button->starMark = 0;
        // Queue's steps capture raw pointers to the fixture and to a popup, so a step left by an
        // earlier test would run on dead objects.
        EventQueue::Clear();
        EventQueue::Instance().lowEvents.clear();
        for (int i = 0; i < 6; ++i) EventQueue::Instance().lowEvents[i] = eng::Clock::Now();
        player->RubyRushGroup("A");
        RubyRush::NewSeason();
        world.Step();
        win = WinPanel::GetInstance();
    }
    // Puts back the static flags that the cases switch on. The last case of the box test leaves
    // isShowing true, and a failed ASSERT can leave AniSkip true, which would change the next
    // test's win screen.
    void TearDown() override {
        CardAnimCtrl::GetInstance()->AniSkip = false;
        EndPropBuyPanel::GetInstance()->isShowing = false;
        eng::Templates::Clear();
    }
    void Now(DT t) { world.Clock().Set(t); }
    RubyRushAddGemsPanel* Gems() { return parts.ui->GetPanel<RubyRushAddGemsPanel>().Get(); }
    // A popup run as a queue step, with a step behind it that counts.
    template <class P>
    P* Queue(P* p) {
        EventQueue::AddLast([p] { p->PANEL_ACTIVE_Show(); });
        EventQueue::AddLast([this] { ++queued; });
        EventQueue::Dequeue();
        world.RunFor(0.5);
        return p;
    }
    // Places the player at `place` among rivals of 500 gems above and 0 below.
    void PlaceAt(int place, int gems = 300) {
        auto& robts = RubyRush::robts();
        for (size_t i = 0; i < robts.size(); ++i) {
            robts[i].name = "r" + std::to_string(i);
            robts[i].gems = static_cast<int>(i) < place ? gems + 200 : 0;
            robts[i].dayGems = {0, 0, 0, 0, 0};  // no growth
        }
        RubyRush::gems = gems;
    }
};

}  // namespace

// Each case starts from 100 saved gems and reaches the credit by another path. The saved total has
// to match the static one, since a credit held only in memory would be lost on a quit.
TEST_F(Tournament, AWinIsCreditedOnceWhicheverPathGetsThere) {
    struct Case {
        const char* name;
        int streak;
        bool skip, notInteractable, leaveInSlide;
    };
    // The third and fourth cases set the same flags and differ in the streak alone: 3 moves on to
    // 4, while 5 is already at the cap.
    const Case cases[] = {
        {"skipped animations", 0, true, false, false},
        {"screen no longer interactable", 2, false, true, false},
        {"gem step after the slide", 3, false, false, false},
        {"gem step without the slide", 5, false, false, false},
        {"left 1 s into the slide", 1, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RubyRush::Gems(100);
        RubyRush::WinningStreak(c.streak);
        RubyRush::OpenStart(false);
        // Read before the win screen opens, because the credit raises the streak and Add would
        // then give the next win's amount.
        const int pays = RubyRush::Add();
        CardAnimCtrl::GetInstance()->AniSkip = c.skip;
        // Closes the win screen left open by the previous case, so that the next call is a fresh
        // showing.
        win->hasLeft = true;
        win->WIN_PANEL_ACTIVE(false);
        win->WIN_PANEL_ACTIVE(true);
        RubyRushAddGemsPanel* gems = Gems();
        ASSERT_TRUE(gems->IsShow());
        if (c.notInteractable) gems->ShowAni();  // the win screen's end, after it stopped taking taps
        if (c.leaveInSlide) {
            win->interactable = true;
            gems->ShowAni();
            world.RunFor(1.0);
            // One second into the slide nothing is credited yet, so the full amount checked below
            // must come from leaving the win screen.
            EXPECT_EQ(RubyRush::gems, 100);
            win->hasLeft = true;
            win->WIN_PANEL_ACTIVE(false);
        }
        world.RunFor(8.0);
        EXPECT_EQ(RubyRush::gems, 100 + pays);
        EXPECT_EQ(DataFile::Load<int>("RubyRushGems", 0), 100 + pays);
        // The streak grows by one per win and stops at 5, so 3 becomes 4 and 5 stays 5.
        EXPECT_EQ(RubyRush::winningStreak, std::min(c.streak + 1, 5));
        EXPECT_TRUE(DataFile::Load<bool>("RubyRushOpenStart", false));
        // A later path of the same showing credits nothing more.
        if (gems->IsShow()) gems->NotAni();
        EXPECT_EQ(RubyRush::gems, 100 + pays);
    }
}

// The streak passed in is the one before this win, so the box shown is one higher, capped at 5:
// streak 2 gives box 3 and 40 gems, while 4 and 5 both give box 5 and 80.
TEST_F(Tournament, TheGemPopupShowsThisWinsBoxBesideTheOtherWinPopups) {
    struct Case {
        int streak;
        bool offer;
        const char* box;
        const char* gems;
        float boxAlpha, boxX;
        float x, y;
    };
    // At streaks 0 and 5 the box itself is visible at x 0. At 2 and 4 it starts hidden at x 208
    // and its copy is visible in its place. An open offer moves the popup from x 725 to -725.
    const Case cases[] = {
        {5, false, "5", "\u00D780", 1, 0, 725, 0},
        {0, true, "1", "\u00D720", 1, 0, -725, 0},
        {2, false, "3", "\u00D740", 0, 208, 725, 0},
        {4, true, "5", "\u00D780", 0, 208, -725, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.streak);
        RubyRush::WinningStreak(c.streak);
        // Set before the show, which is when the popup picks its side.
        EndPropBuyPanel::GetInstance()->isShowing = c.offer;
        RubyRushAddGemsPanel* p = Gems();
        p->PANEL_ACTIVE_Show();
        EXPECT_EQ(p->boxText->text, c.box);
        EXPECT_EQ(p->gemsText->text, c.gems);
        EXPECT_EQ(p->tipGemsText->text, c.gems);
        EXPECT_EQ(p->boxCg->alpha, c.boxAlpha);
        EXPECT_EQ(p->boxCopyCg->alpha, 1 - c.boxAlpha);
        EXPECT_EQ(p->boxCg->GetTransform()->LocalPosition().x, c.boxX);
        EXPECT_EQ(p->bgRt->AnchoredPosition().x, c.x);
        EXPECT_EQ(p->bgRt->AnchoredPosition().y, c.y);
        EXPECT_EQ(p->timeText->text, RubyRush::TimerStr());
        p->PANEL_ACTIVE_Hide();
    }
}

TEST_F(Tournament, TheJoinPopupJoinsAndOpensTheBoardOnlyWhileTheSeasonRuns) {
    for (bool running : {false, true}) {
        SCOPED_TRACE(running ? "running" : "countdown");
        queued = 0;
        // 330 minutes before Friday is Thursday 18:30, five and a half hours ahead of the start.
        // The expected text is "5h", so the countdown drops the part hour.
        Now(running ? kFriday + eng::TimeSpan::FromHours(10) : kFriday - eng::TimeSpan::FromMinutes(330));
        RubyRush::NewSeason();
        auto* join = Queue(parts.ui->rubyRushUpcomingPanel().Get());
        EXPECT_EQ(join->joinBtn->GetGameObject()->ActiveSelf(), running);
        EXPECT_EQ(join->comebackBtn->GetGameObject()->ActiveSelf(), !running);
        EXPECT_EQ(join->joinText->text, running ? "Join now to win rewards!" : "Starts in 5h");
        // Closing the popup is what joins, in the countdown as well as in the running season.
        join->PANEL_ACTIVE_Hide();
        world.RunFor(0.5);
        EXPECT_TRUE(RubyRush::openStart);
        EXPECT_TRUE(DataFile::Load<bool>("RubyRushOpenStart", false));
        auto board = parts.ui->rubyRushPanel();
        EXPECT_EQ(board->isActiving, running);
        // In the running season the board takes over the queue step, so the next step waits until
        // the board closes too. In the countdown no board opens and the queue goes on at once.
        EXPECT_EQ(queued, running ? 0 : 1);
        if (running) {
            board->PANEL_ACTIVE_Hide();
            EXPECT_EQ(queued, 1);
        }
    }
}

// The reward is cleared and saved when the flight starts, not when it lands, so a quit halfway
// neither loses it nor pays it again on the next show.
TEST_F(Tournament, APendingStageIsPaidAsItsFlightStartsAndOnlyOnce) {
    const int add5 = player->Add5Count(), money = player->Money();
    PlaceAt(0, 1800);
    RubyRush::stageReward = 3;
    auto* board = Queue(parts.ui->rubyRushPanel().Get());  // the show has ended
    EXPECT_EQ(RubyRush::stageReward, 0);
    // The full-screen mask catches taps while the rewards fly, and is released once the three
    // seconds are over.
    EXPECT_TRUE(TopCanvas::Instance->m_MaskImage->raycastTarget);
    // What a reload a second into the flight reads.
    world.RunFor(1.0);
    // The default of -1 makes a key that was never saved fail the check.
    EXPECT_EQ(DataFile::Load<int>("add5Count", -1), add5 + 5);
    EXPECT_EQ(DataFile::Load<int>("money", -1), money + 20000);
    EXPECT_TRUE(TopCanvas::Instance->m_MaskImage->raycastTarget);
    world.RunFor(2.0);
    EXPECT_FALSE(TopCanvas::Instance->m_MaskImage->raycastTarget);
    board->PANEL_ACTIVE_Hide();
    world.RunFor(0.5);
    // The second show finds stageReward at 0, so both totals must stay as they were.
    Queue(board);
    world.RunFor(3.0);
    EXPECT_EQ(player->Add5Count(), add5 + 5);
    EXPECT_EQ(player->Money(), money + 20000);
}

// The fill climbs within a stage and jumps when a mark is reached: 599 gems give about 0.18, 600
// give 0.27, 1199 give about 0.56 and 1200 give 0.65.
TEST_F(Tournament, TheStageBarFillsAndMarksByGems) {
    struct Case {
        int gems;
        float fill;
        float marks[3];  // 1800, 1200, 600
        int pending;
        float pendingMarks[3];
    };
    const Case cases[] = {
        {0, 0, {0, 0, 0}, 0, {0, 0, 0}},
        {599, 0.18f * 599 / 600, {0, 0, 0}, 1, {0, 0, 0}},
        {600, 0.27f, {0, 0, 1}, 1, {0, 0, 0}},
        {1199, 0.27f + 0.29f * 599 / 600, {0, 0, 1}, 1, {0, 0, 0}},
        {1200, 0.65f, {0, 1, 1}, 2, {0, 0, 1}},
        {1800, 1, {1, 1, 1}, 3, {0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gems);
        EXPECT_NEAR(RubyRushPanel::StageFill(c.gems), c.fill, 1e-5);
        for (int m = 0; m < 3; ++m) {
            EXPECT_EQ(RubyRushPanel::MarkAlpha(m, c.gems, 0), c.marks[m]) << m;
            // A reached stage whose reward is still pending keeps its mark dark. With 1200 gems
            // and stage 2 pending, the 1200 mark stays at 0 while the 600 mark is lit.
            EXPECT_EQ(RubyRushPanel::MarkAlpha(m, c.gems, c.pending), c.pendingMarks[m]) << m;
        }
    }
}

TEST_F(Tournament, TheBoardCentresThePlayersRowWhereTheListAllows) {
    auto board = parts.ui->rubyRushPanel();
    const auto e = RubyRushBoard::Measure(board->rankScrollRect.Get());
    // The expected positions and the scroll fraction divide by D, so the list must be taller than
    // its view.
    ASSERT_GT(e.D, 0);
    struct Case {
        int place;
        float y;
    };
    const float row = e.H / 30;
    // Row 15 has its centre 15.5 rows down, and taking off half the view's height gives the scroll
    // that centres it. The content's y runs from -D/2 at the top to D/2 at the bottom, and the
    // first and last places stop at those ends.
    const Case cases[] = {
        {0, -e.D / 2},
        {15, (15.5f * row - e.V / 2) / e.D * e.D - e.D / 2},
        {29, e.D / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        PlaceAt(c.place);
        board->PANEL_ACTIVE_Show();
        world.RunFor(0.5);
        EXPECT_EQ(board->playerIndex, c.place);
        EXPECT_EQ(board->nameTexts[static_cast<size_t>(c.place)]->text, "You");
        EXPECT_EQ(board->playerIms[static_cast<size_t>(c.place)]->overrideSprite, board->playerSp);
        EXPECT_EQ(board->nameTexts[static_cast<size_t>(c.place)]->color, board->nameTextColors[1]);
        // Row 0 was the player's in the first case, so the later cases also show that an old
        // highlight is removed when the board is filled again.
        EXPECT_FALSE(board->playerIms[static_cast<size_t>(c.place == 0 ? 1 : 0)]->overrideSprite);
        EXPECT_NEAR(board->rankScrollRect->content->AnchoredPosition().y, c.y, 0.01);
        EXPECT_TRUE(board->rankScrollRect->Enabled());
        board->PANEL_ACTIVE_Hide();
        EXPECT_FALSE(board->rankScrollRect->Enabled());
        world.RunFor(0.5);
    }
    // Content that fits the viewport does not scroll.
    EXPECT_EQ(RubyRushBoard::Fraction({500, 500, 0}, 12.5f, 30), 0.f);
}

// Place 10 wins nothing and gets the close button, while place 0 wins 50000 coins and gets the
// collect button. Both ways out must renew the season and report the rank once.
TEST_F(Tournament, TheSeasonEndPaysThePlaceAndStartsTheNextSeason) {
    // Wednesday 15 January, 01:00, after the season's end and before the next start on Friday the
    // 17th.
    const DT over = kFriday + eng::TimeSpan::FromDays(5) + eng::TimeSpan::FromHours(1);
    struct Case {
        int place;
        int coins;
        bool collect;
    };
    const Case cases[] = {{10, 0, false}, {0, 50000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        queued = 0;
        // The previous case left the clock past the end and the next season begun, so time goes
        // back to make the same season again.
        Now(kFriday + eng::TimeSpan::FromHours(10));
        RubyRush::NewSeason();
        PlaceAt(c.place);
        Now(over);
        const int money = player->Money();
        // Counted before the popup opens, so the check for exactly one more event also covers the
        // second close.
        const size_t events = eng::sdk::Analytics::Get().Events().size();
        auto* end = Queue(parts.ui->rubyRushEndPanel().Get());
        EXPECT_EQ(end->rewardCoin, c.coins);
        EXPECT_EQ(end->collectBtn->GetGameObject()->ActiveSelf(), c.collect);
        EXPECT_EQ(end->closeBtn->GetGameObject()->ActiveSelf(), !c.collect);
        EXPECT_EQ(end->tipText->text, "You rank " + std::to_string(c.place + 1) + " and won " +
                                          std::to_string(c.coins) + " coins in RUby RUsh Season 2! whish you good luck next season!");
        if (c.collect)
            end->CollectClick();
        else
            end->PANEL_ACTIVE_Hide();
        end->PANEL_ACTIVE_Hide();  // a second close does nothing
        // A quit a second later keeps the coins, and the next season has begun.
        world.RunFor(1.0);
        EXPECT_EQ(DataFile::Load<int>("money", money), money + c.coins);
        // The default of -1 tells a saved zero from a missing key.
        EXPECT_EQ(DataFile::Load<int>("RubyRushGems", -1), 0);
        EXPECT_EQ(RubyRush::startTime, DT(2025, 1, 17));
        EXPECT_EQ(queued, 1);
        ASSERT_EQ(eng::sdk::Analytics::Get().Events().size(), events + 1);
        const auto& sent = eng::sdk::Analytics::Get().Events().back();
        EXPECT_EQ(sent.name, "ruby_rush_ends");
        // The rank is sent counted from one, as in the popup's text, so place 0 is reported as
        // "1".
        EXPECT_EQ(sent.params, (eng::sdk::EventParams{{"rank", std::to_string(c.place + 1)}}));
        world.RunFor(2.0);
    }
}
