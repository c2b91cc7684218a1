// The win screen on a headless main-scene UI: the coins it credits and saves,
// the count-ups, the ball and pass bonuses, the x2, the records it writes and
// the ways out, with a fake clock and scripted draws.
#include <gtest/gtest.h>

#include "engine/core/Settings.h"

#include "UiWorld.h"
#include "engine/sdk/Analytics.h"
#include "game/collections/JigsawRecall.h"
#include "engine/time/Clock.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/Ctrl.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/events/MissionManager.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/play/rules/StreakBonus.h"
#include "game/services/FirebaseInit.h"
#include "game/shop/ADManager.h"
#include "game/shop/FirstPurPanel.h"
#include "game/ui/EventQueue.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/PanelState.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/ScoreProgressBar.h"
#include "game/ui/TopCanvas.h"
#include "game/ui/TipsPanel.h"
#include "game/ui/WinPanel.h"

using namespace game;

namespace {

// Fixture shared by the tests below. SetUp builds the UI, one play object carrying the level, flow
// and streak components, and a single level button. A test then typically picks a level with
// SetLevel, scripts the random draws, opens the screen with OpenWin and moves the fake clock with
// world.RunFor. SetLevel can be called repeatedly because it rewrites the same button instead of
// making a new one.
struct WinScreen : ::testing::Test {
    eng::test::World world;
    uitest::UiParts parts;
    LevelManager* levels = nullptr;
    MyGameManager* flow = nullptr;
    StreakBonus* streak = nullptr;
    PlayerInfo* player = nullptr;
    TaskDate* task = nullptr;
    game::Level* button = nullptr;
    ADManager* ads = nullptr;
    WinPanel* win = nullptr;

    // The order matters: the UI has to exist before the play components are wired up, and the
    // panel pointer is fetched last, after one world step.
    void SetUp() override {
        parts = uitest::BuildUi();
        FirebaseInit::IsOK(true);
        auto go = eng::GameObject::Create("Play");
        levels = go->AddComponent<LevelManager>().Get();
        flow = go->AddComponent<MyGameManager>().Get();
        streak = go->AddComponent<StreakBonus>().Get();
        levels->streakBonus = streak;
        button = go->AddComponent<game::Level>().Get();
        levels->currentLevelObj = button;
        player = PlayerInfo::GetInstance();
        task = TaskDate::GetInstance();
        // The queue and its counters are static, so they outlast a single test. The tests compare
        // backMainCalls with absolute numbers such as 1 or 2, which holds only if both start from
        // zero here.
        EventQueue::Clear();
        EventQueue::backMainCalls = 0;
        // The after-level popups stay out of these tests: no pass tip, every promotion just shown.
        task->IsPassTips(1);
        task->IsFourteenShowFirPur(true);  // the level-10 first-purchase offer is not due
        task->IsAlbumOpenedTips(true);     // nor the album and jigsaw tips
        JigsawRecall::tip = true;
        EventQueue::Instance().lowEvents.clear();
        // Stamps low events 0 to 5 with the current fake time, which is what makes them count as
        // just shown.
        for (int i = 0; i < 6; ++i) EventQueue::Instance().lowEvents[i] = eng::Clock::Now();
        MissionManager::GetInstance()->isOpen = false;
        MissionManager::GetInstance()->dailyMissions.Clear();
        // Tests add listeners that capture their own local counters by reference, so the list is
        // emptied before a new test begins.
        MissionManager::GetInstance()->missionValueChangeDelegare.RemoveAll();
        Open(200);
        world.Step();
        win = WinPanel::GetInstance();
    }
    void TearDown() override { eng::Templates::Clear(); }

    // Levels 1 to n open (0 = open, unwon).
    void Open(int n, int total = 300) {
        auto& marks = LevelDate::GetInstance()->levelStarMark;
        marks.Clear();
        // Index i stands for level i + 1, and -1 marks a level that is not open. Open(200) gives
        // zeros at 0 to 199, so level 200 is open and level 201 is not.
        for (int i = 0; i < total; ++i) marks.Add(i < n ? 0 : -1);
    }
    // Sets the level number, the ticket and the collected coins in the places the win screen's
    // settlement is fed from. Call it after Open, since the button copies its star mark from
    // levelStarMark at that moment; level must lie between 1 and the length of that list.
    void SetLevel(int level, float ticket, int collected, int stars = 3) {
        levels->currentLevel = level;
        streak->currentLevel = level;
        streak->ticket = ticket;
        streak->collectMoney = collected;
        button->levelId = level;
        button->starCount = stars;
        button->starMark = LevelDate::GetInstance()->levelStarMark[level - 1];
    }
    // Creates the ad manager on the first call and registers it with Ctrl; later calls flip the
    // flag on the same object. A test that skips this call runs without a manager from the
    // fixture.
    void Ads(bool available) {
        if (!ads) {
            ads = eng::GameObject::Create("ADManager")->AddComponent<ADManager>().Get();
            Ctrl::GetInstance()->adManager = ads;
        }
        ads->thereIsNoAds = !available;
    }
    // The screen opens as the state turns to Win and its settlement starts.
    void OpenWin() {
        // Two separate steps. The x2 layout and the win counters are already settled after the
        // first, which is why two tests below call it alone; the star mark is checked after
        // SetWinText.
        win->WIN_PANEL_ACTIVE(true);
        win->SetWinText();
    }
    // Reads the data file rather than the player object, so it shows what would survive a quit at
    // this moment.
    int SavedMoney() { return DataFile::Load<int>("money"); }
    // A missing text yields a marker string, so the comparison fails with a readable message
    // instead of dereferencing an empty reference.
    std::string Text(const eng::Ref<eng::Text>& t) { return t ? t->text : "<none>"; }
    // The button must sit on a RectTransform; on any other transform the cast gives null and the
    // dereference crashes the test.
    float X(const eng::Ref<eng::Button>& b) {
        return dynamic_cast<eng::RectTransform*>(b->GetTransform())->AnchoredPosition().x;
    }
    // Puts a finished progress bar on the play panel, so the next win has an award to hand out.
    // The bar stays there for later openings until it is replaced or reset.
    ScoreProgressBar* Bar(ScoreAward award) {
        auto bar = eng::GameObject::Create("bar")->AddComponent<ScoreProgressBar>();
        bar->isComplete = true;
        bar->scoreAward = award;
        PlayPanel::GetInstance()->upgradeBar = bar;
        return bar.Get();
    }
};

}  // namespace

// With a ticket of 2500 at level 200, a draw of 105 gives 2500 * 105 / 100 = 2625 level coins, and
// 109 gives 2725. Level 201 uses a float draw instead: 0.07 * 2500 = 175 on top of 2125, which is
// 2300.
TEST_F(WinScreen, CreditsEveryCoinOnceAndSavesItAtOnce) {
    struct Case {
        const char* name;
        int level;
        float ticket;
        int collected, addition;
        bool fertile;
        std::vector<int> ints;
        std::vector<float> floats;
        int levelCp, challenge, bonus;
    };
    const Case cases[] = {
        {"level 200", 200, 2500, 1000, 0, false, {105}, {}, 2625, 0, 0},
        {"level 200, top k", 200, 2500, 1000, 0, false, {109}, {}, 2725, 0, 0},
        {"level 201", 201, 2500, 1000, 0, false, {}, {0.07f}, 2300, 0, 0},  // 175 + 2125, in tens
        {"fertile field", 30, 1500, 200, 0, true, {}, {0.05f, 0.09f}, 840, 900, 0},  // single-precision R
        {"pass +10 %", 200, 2500, 1000, 1, false, {105}, {}, 2625, 0, 262},
        {"pass +30 %", 200, 2500, 1000, 2, false, {105}, {}, 2625, 0, 787},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flow->isFertileFieldMode = c.fertile;
        FertileFieldCtrl::GetInstance()->isChallengeComplete = c.fertile;
        player->MoneyAddition(c.addition);
        SetLevel(c.level, c.ticket, c.collected);
        streak->challengeMoney = 0;  // cleared as a level starts
        // Scripts just the kind of draw the case consumes, whole numbers up to level 200 and
        // floats for level 201 and the fertile field. An empty list means nothing is scripted for
        // that kind.
        if (!c.ints.empty()) world.Random().ScriptInts(c.ints);
        if (!c.floats.empty()) world.Random().ScriptFloats(c.floats);
        // The collected coins are in memory already, unsaved.
        player->Money(5000);
        // Raises the in-memory balance by the collected coins before the screen opens. The
        // settlement must therefore add only its own coins; adding the collected ones again would
        // put the balance 1000 too high in the first case.
        player->ChangeMoneyInUI(5000 + c.collected);
        win->hasLeft = true;  // the previous case's screen
        win->WIN_PANEL_ACTIVE(false);
        OpenWin();
        // For the +10 % pass this is 5000 + 1000 + 2625 + 0 + 262 = 8887. The bonus is 10 % of
        // 2625, or 262.5, with the fraction dropped; at 30 % it is 787.5, cut to 787.
        const int expected = 5000 + c.collected + c.levelCp + c.challenge + c.bonus;
        // Credited and saved at the start, before any count-up has run.
        EXPECT_EQ(player->Money(), expected);
        EXPECT_EQ(SavedMoney(), expected);
        EXPECT_EQ(win->levelCpMoney, c.levelCp);
        EXPECT_EQ(win->ChallengeCpMoney, c.challenge);
        // Long enough for the count-ups to finish, so the texts below hold their final values.
        world.RunFor(4.0);
        EXPECT_EQ(Text(win->ccText), std::to_string(c.collected));
        // The level line shows the pass bonus merged in, for example 2625 + 262 = 2887, while
        // levelCpMoney keeps the bare 2625.
        EXPECT_EQ(Text(win->lcText), std::to_string(c.levelCp + c.bonus));
        EXPECT_EQ(Text(win->sumText), std::to_string(c.collected + c.levelCp + c.challenge + c.bonus));
        if (c.fertile) {
            EXPECT_EQ(Text(win->challengeText), std::to_string(c.challenge));
        }
        EXPECT_EQ(win->totalWinMoney, c.collected + c.levelCp + c.challenge);  // the pass bonus is not doubled
        EXPECT_EQ(player->Money(), expected);  // the count-ups credit nothing more
    }
}

// Counting from 1000 to 1999 covers 999, and 999 / 20 in whole numbers is 49 per step. Twenty
// steps reach 1000 + 20 * 49 = 1980, and a twenty-first closes the remaining 19 by landing exactly
// on the target.
TEST_F(WinScreen, SteppedCountUp) {
    eng::Ref<eng::Text> text = eng::GameObject::Create("t")->AddComponent<eng::Text>();
    win->StartRoutine(win->StartNumberAnim(text, 1000, 1999, 1000));
    // No world step has run yet: starting the routine already executes it up to its first wait, so
    // the first increment is visible at once.
    EXPECT_EQ(text->text, "1049");
    std::vector<std::string> seen{text->text};
    // Records a value only when the text changes, so a world step without a new number does no
    // harm. The cap of 100 turns keeps the loop finite if the count-up stalls.
    for (int i = 0; i < 100 && seen.size() < 21; ++i) {
        world.Step(0.0101);
        if (text->text != seen.back()) seen.push_back(text->text);
    }
    ASSERT_EQ(seen.size(), 21u);
    EXPECT_EQ(seen[1], "1098");
    EXPECT_EQ(seen[19], "1980");
    EXPECT_EQ(seen[20], "1999");
}

TEST_F(WinScreen, BallBonusIsHalfTheTicketWithTenCoinsAndTheX2DoublesIt) {
    Open(200);
    Ads(true);
    player->MoneyAddition(0);
    levels->isBall = true;  // no basket left: it is empty
    SetLevel(150, 2500, 1000);
    world.Random().ScriptInts({105});
    player->Money(7000);
    OpenWin();
    // The balance is 7000 + 2625 + 1250 = 10875 although the bonus animation has not started. The
    // bonus is half of the 2500 ticket.
    EXPECT_EQ(SavedMoney(), 7000 + 2625 + 1250);
    // After the show animation the bonus runs and the buttons are dead.
    world.RunFor(0.4);
    EXPECT_FALSE(win->Interactable());
    world.RunFor(0.9);
    int coins = 0;
    // Inactive children are included in the search, and the template object itself is left out, so
    // the count covers just its copies.
    for (auto& c : win->GetGameObject()->GetComponentsInChildren<eng::Image>(true))
        if (c->GetGameObject()->Name().find("preRotateMoney") != std::string::npos &&
            c->GetGameObject() != win->preRotateMoney.Get())
            ++coins;
    EXPECT_EQ(coins, 10);
    EXPECT_FALSE(win->Interactable());
    world.RunFor(2.0);
    EXPECT_TRUE(win->Interactable());
    // The bonus joins the level line: 2625 + 1250 = 3875, and with the 1000 collected coins the
    // sum is 4875.
    EXPECT_EQ(Text(win->lcText), "3875");
    EXPECT_EQ(Text(win->sumText), "4875");
    EXPECT_EQ(win->totalWinMoney, 4875);
    // A quit now keeps it: it was saved with the level coins.
    EXPECT_EQ(SavedMoney(), 7000 + 2625 + 1250);
    win->DoubleMoney();
    // Doubling pays the whole total once more: 10875 + 4875 = 15750. The collected coins appear
    // once in this sum because the starting 7000 already stands for a balance that holds them.
    EXPECT_EQ(SavedMoney(), 7000 + 2 * 2625 + 2 * 1250 + 1000);
}

TEST_F(WinScreen, X2VisibilityAndLayout) {
    struct Case {
        const char* name;
        bool flagged;
        int open;
        int money;
        bool ads;
        int doubleTimes;
        bool x2Shown;
        float collectX, replayX;
        bool notShownEvent;
    };
    // The first two rows straddle the limit for flagged players, 150 open levels against 151. The
    // last row shows that a hidden x2 does not imply the centred layout: with a double pending the
    // other buttons keep the positions they have beside a visible x2.
    const Case cases[] = {
        {"flagged, 150 open", true, 150, 0, true, 0, false, 100, -220, false},
        {"flagged, 151 open, poor", true, 151, 1000, true, 0, true, -170, -468, false},
        {"level 15 unreached", false, 14, 0, true, 0, false, 100, -220, false},
        {"no ads", false, 200, 0, false, 0, false, 100, -220, true},
        {"a double pending", false, 200, 0, true, 1, false, -170, -468, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Events pile up from case to case, so the log is emptied before the count at the end of
        // the loop is taken.
        eng::sdk::Analytics::Get().ClearEvents();
        player->IOSCA22300(c.flagged);
        Open(c.open);
        player->Money(c.money);
        Ads(c.ads);
        task->DoubleMoneyTimes(c.doubleTimes);
        SetLevel(10, 1000, 0);
        win->WIN_PANEL_ACTIVE(true);
        EXPECT_EQ(win->watchADBtn->GetGameObject()->ActiveSelf(), c.x2Shown);
        EXPECT_TRUE(win->btn_collect->GetGameObject()->ActiveSelf());
        EXPECT_EQ(X(win->btn_collect), c.collectX);
        EXPECT_EQ(X(win->replayBtn), c.replayX);
        if (c.x2Shown) {
            EXPECT_EQ(X(win->watchADBtn), 288);
            EXPECT_EQ(Text(win->text_btn_collectAD), "COLLECT x2");
        }
        // The event is expected only where the missing ad is what hides the button; the flagged,
        // early-level and pending cases hide it silently.
        EXPECT_EQ(eng::sdk::Analytics::Get().EventsNamed("reward_btn_not_show").size(), c.notShownEvent ? 1u : 0u);
        win->WIN_PANEL_ACTIVE(false);
        world.Step();
    }
}

TEST_F(WinScreen, X2WithoutAdsOnlyShowsTheNotice) {
    Ads(false);
    SetLevel(10, 1000, 0);
    player->Money(100);
    OpenWin();
    // Taken after the settlement has credited its coins, so the comparison below isolates what the
    // click does.
    const int saved = SavedMoney();
    win->WatchADBtnClick();
    auto notice = MyUIManager::GetInstance()->noAdsPanel();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isShowing);
    EXPECT_EQ(notice->tipsType, TipsType::NoAdv);
    EXPECT_TRUE(win->isActiving);
    EXPECT_EQ(SavedMoney(), saved);
    EXPECT_EQ(task->DoubleMoneyTimes(), 0);
}

TEST_F(WinScreen, TheDoubleCreditsOnceAndLeavesAtTheStampsEnd) {
    Ads(true);
    player->MoneyAddition(0);
    SetLevel(10, 1000, 400);
    world.Random().ScriptInts({105});
    player->Money(2000);
    OpenWin();  // 1050 level coins, total 1450
    world.RunFor(1.5);
    win->DoubleMoney();
    // The pending count is on disk as soon as the double is granted, and it drops back to 0 once
    // the screen has left.
    EXPECT_EQ(DataFile::Load<int>("doubleMoneyTimes"), 1);
    EXPECT_FALSE(task->IsTodayFristWin());
    // The total is 400 + 1050 = 1450, so the saved balance becomes 2000 + 1050 + 1450 = 4500.
    EXPECT_EQ(SavedMoney(), 2000 + 1050 + 1450);
    win->DoubleMoney();  // a second grant credits nothing
    EXPECT_EQ(SavedMoney(), 2000 + 1050 + 1450);
    EXPECT_EQ(EventQueue::backMainCalls, 0);
    // Lets the stamp and the second count-up finish; the sum then reads 2 * 1450 = 2900 and the
    // screen leaves by itself with Next.
    world.RunFor(1.1);
    EXPECT_EQ(Text(win->sumText), "2900");
    EXPECT_EQ(EventQueue::backMainCalls, 1);
    EXPECT_EQ(levels->endLevelOperation, EndLevelOperation::Next);
    EXPECT_FALSE(win->isActiving);
    EXPECT_EQ(task->DoubleMoneyTimes(), 0);

    // Next opening: x2 pressed after the stamp leaves at once.
    OpenWin();
    // Switches the stamp image on by hand to reproduce the state after a double. The x2 button
    // then acts as a plain exit.
    win->cheng2Image->GetGameObject()->SetActive(true);
    win->WatchADBtnClick();
    EXPECT_EQ(EventQueue::backMainCalls, 2);
}

TEST_F(WinScreen, AResumedDoubleIsCreditedOnceEvenAfterAnEarlyCollect) {
    Ads(true);
    // Must be set before the opening, because a pending double is picked up when the screen
    // starts. It stands for one granted earlier but not yet paid out.
    task->DoubleMoneyTimes(1);
    player->MoneyAddition(0);
    SetLevel(10, 1000, 0);
    world.Random().ScriptInts({105});
    player->Money(0);
    OpenWin();
    EXPECT_FALSE(win->watchADBtn->GetGameObject()->ActiveSelf());
    world.RunFor(0.5);
    // Collects while the resumed double is still on its way. The exit and the payout must not
    // trigger each other a second time, so the checks below still expect one leave and 2 * 1050 =
    // 2100 coins.
    win->Btn_CollectClick();
    EXPECT_EQ(EventQueue::backMainCalls, 1);
    EXPECT_EQ(EventQueue::EventCount(), 1);  // the AccountMapStar step
    world.RunFor(1.0);
    EXPECT_EQ(SavedMoney(), 2 * 1050);
    world.RunFor(2.0);
    // One leave: one AccountMapStar step, run when the screen's hide ended.
    EXPECT_EQ(EventQueue::backMainCalls, 1);
    EXPECT_EQ(EventQueue::EventCount(), 0);
    EXPECT_EQ(flow->gameState, GameState::AccountMapStar);
    EXPECT_EQ(task->DoubleMoneyTimes(), 0);
    EXPECT_EQ(SavedMoney(), 2 * 1050);
}

TEST_F(WinScreen, RecordsOfAWin) {
    struct Case {
        const char* name;
        bool fertile, challenge, missionsOpen;
        int win8Progress;
        ScoreAward award;
        int stars;
        int win8Units, flurryWin;
    };
    // Each star is worth one win8Stars unit, unless progress already stands at 8: 3 stars at 7
    // send 3 units, 2 stars at 8 send none. The -99 in the challenge row means that
    // levelFlurry.win is left untouched.
    const Case cases[] = {
        {"map, wild award, missions open", false, false, true, 7, ScoreAward::Wild, 3, 3, 3},
        {"map, +5 award, win8 at 8", false, false, false, 8, ScoreAward::Add5, 2, 0, 2},
        {"challenge", false, true, false, 0, ScoreAward::None, 2, 2, -99},
        {"fertile field", true, false, false, 0, ScoreAward::None, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flow->isFertileFieldMode = c.fertile;
        flow->isChallenge = c.challenge;
        auto* field = FertileFieldCtrl::GetInstance();
        field->isChallengeComplete = c.fertile;
        if (c.fertile) {
            field->currentFFLevel = eng::GameObject::Create("ff")->AddComponent<FFLevel>();
            field->currentFFLevel->starMark = c.stars;
        }
        MissionManager* missions = MissionManager::GetInstance();
        missions->isOpen = c.missionsOpen;
        missions->dailyMissions.Clear();
        missions->dailyMissions.Add(static_cast<int>(MissionsType::win8Stars), c.win8Progress);
        int units = 0;
        // The listener added below refers to this iteration's units variable, so the one from the
        // previous case has to go first.
        missions->missionValueChangeDelegare.RemoveAll();
        missions->missionValueChangeDelegare.Add([&](MissionsType t) { units += t == MissionsType::win8Stars; });
        if (c.award != ScoreAward::None)
            Bar(c.award);
        else
            PlayPanel::GetInstance()->upgradeBar.Reset();
        SetLevel(10, 1000, 0, c.stars);
        win->currentLevelStarCount = c.stars;
        player->levelFlurry.win = -99;
        // The counters keep growing across the cases, so each is compared with its value just
        // before the opening. The boolean terms in the checks add 1 when true and 0 when false.
        const int wild = player->WildCardCount(), add5 = player->Add5Count(), streakWins = player->CurrentStreakWinCount(),
                  farm = player->FarmWinCount(), ff = player->FFWinCount(), high = player->HighScoreCompletedCount(),
                  pts = player->PtsCount(), ffTasks = player->FFStreakTaskCompletedCount();
        win->WIN_PANEL_ACTIVE(true);
        EXPECT_EQ(player->WildCardCount(), wild + (c.award == ScoreAward::Wild));
        EXPECT_EQ(player->Add5Count(), add5 + (c.award == ScoreAward::Add5));
        EXPECT_EQ(player->HighScoreCompletedCount(), high + (c.award != ScoreAward::None));
        EXPECT_EQ(win->BonebonusObj->ActiveSelf(), c.award != ScoreAward::None);
        EXPECT_EQ(player->CurrentStreakWinCount(), streakWins + 1);
        EXPECT_EQ(player->FarmWinCount(), farm + !c.fertile);
        EXPECT_EQ(player->FFWinCount(), ff + c.fertile);
        EXPECT_EQ(player->FFStreakTaskCompletedCount(), ffTasks + c.fertile);
        EXPECT_EQ(player->PtsCount(), pts + c.missionsOpen);
        EXPECT_EQ(units, c.win8Units);
        EXPECT_EQ(player->levelFlurry.win, c.flurryWin);
        EXPECT_EQ(win->challengeWinTextOBJ->ActiveSelf(), c.fertile);
        EXPECT_EQ(win->bg->AnchoredPosition().y, c.fertile ? 418.f : 370.f);
        // Stars: saved for map levels only, on the field for fertile ones.
        win->SetWinText();
        // Entry 9 belongs to level 10, and it is read back from the file rather than from memory.
        const int saved = DataFile::Load<eng::List<int>>("levelStarMark")[9];
        if (!c.fertile && !c.challenge) {
            EXPECT_EQ(saved, c.stars);
        }
        if (c.challenge) {
            EXPECT_NE(saved, c.stars);
        }
        win->hasLeft = true;
        win->WIN_PANEL_ACTIVE(false);
        // Clears the star mark in memory and on disk. Without this, the 2 stars saved by the
        // second case would still be there in the challenge case, which also has 2 stars and
        // expects the file not to show them.
        LevelDate::GetInstance()->levelStarMark[9] = 0;
        LevelDate::GetInstance()->SaveLevelDateEveryLevel();
        world.Step();
    }
}

TEST_F(WinScreen, LeavingAMapLevelQueuesTheAfterLevelPopupsBehindTheMapStars) {
    Open(80);
    SetLevel(79, 2000, 0);
    // Marks the level as won for the first time, which is reported as 2 on leaving. Leaving clears
    // the flag, so the reopened screen further down reports 1.
    win->newWin = true;
    MissionManager::GetInstance()->isOpen = false;
    auto jigsaw = eng::GameObject::Create("jigsawBtn");
    // Starts hidden so that its appearance after the click can be put down to leaving the screen.
    jigsaw->SetActive(false);
    parts.hub->jigsawRecallBtn = jigsaw;
    const int trips = FirstPurPanel::toMapTimes;
    OpenWin();
    // Collecting is tried once the opening animation has released the buttons; the wait gives up
    // after 2 seconds.
    ASSERT_TRUE(world.RunUntil([&] { return win->Interactable(); }, 2));
    win->Btn_CollectClick();
    EXPECT_EQ(EventQueue::backMainCalls, 1);
    EXPECT_EQ(EventQueue::lastBackMainWin, 2);
    EXPECT_FALSE(win->newWin);
    EXPECT_TRUE(MissionManager::GetInstance()->isOpen);  // the pass opens at 76
    EXPECT_TRUE(parts.hub->passOpen);
    EXPECT_TRUE(jigsaw->ActiveSelf());   // and the jigsaw entry at 26
    EXPECT_EQ(FirstPurPanel::toMapTimes, trips + 1);
    EXPECT_TRUE(TopCanvas::Instance->m_MaskImage->raycastTarget);
    EXPECT_EQ(EventQueue::EventCount(), 1);
    // The blocker holds until the hide ends; then the head step runs: the map stars.
    world.RunFor(1.0);
    EXPECT_FALSE(TopCanvas::Instance->m_MaskImage->raycastTarget);
    EXPECT_EQ(EventQueue::EventCount(), 0);
    EXPECT_EQ(flow->gameState, GameState::AccountMapStar);

    // A replayed win: 1.
    OpenWin();
    win->Btn_ReplayClick();
    EXPECT_EQ(EventQueue::lastBackMainWin, 1);
    EXPECT_EQ(levels->endLevelOperation, EndLevelOperation::Retry);
}

TEST_F(WinScreen, AChallengeLevelLeavesThroughATailStep) {
    flow->isChallenge = true;
    SetLevel(10, 1000, 0);
    // Places a step ahead in the queue. The exit of a challenge level must go behind it, giving a
    // count of 2, so both have to be dequeued before the exit's own step has its turn.
    EventQueue::AddLast([] {});
    OpenWin();
    win->BtnClick(EndLevelOperation::Next);
    ASSERT_EQ(EventQueue::EventCount(), 2);
    EventQueue::Dequeue();
    EventQueue::Dequeue();
    levels->endLevelOperation = EndLevelOperation::Next;
    // A value no draw produces here, so any change shows that the next random level was picked. It
    // is still there after 0.4 s and replaced by 0.6 s, which pins down the delay.
    flow->randomlevel = -1;
    world.RunFor(0.4);
    EXPECT_EQ(flow->randomlevel, -1);
    world.RunFor(0.2);
    EXPECT_GE(flow->randomlevel, 60);
}

TEST_F(WinScreen, ThePrizeFliesOnceAndTheBackKeyLeavesAtOnce) {
    Bar(ScoreAward::Wild);
    int progress = 0;
    MissionManager::GetInstance()->missionValueChangeDelegare.Add(
        [&](MissionsType t) { progress += t == MissionsType::get8BonusProgress; });
    SetLevel(10, 1000, 0);
    OpenWin();
    ASSERT_TRUE(world.RunUntil([&] { return win->Interactable(); }, 2));
    win->Btn_CollectClick();
    // The second click arrives while the prize is flying and must start neither another flight nor
    // another leave.
    win->Btn_CollectClick();
    auto canvas = win->BonebonusImage->GetGameObject()->GetComponent<eng::Canvas>();
    ASSERT_TRUE(canvas);
    // During the flight the prize image carries a canvas of its own with sorting order 20; it is
    // removed again after landing.
    EXPECT_EQ(canvas->sortingOrder, 20);
    world.RunFor(0.7);
    EXPECT_EQ(EventQueue::backMainCalls, 0);
    EXPECT_FALSE(win->Interactable());
    // The flight ends between 0.7 and 1.4 s after the click. The progress unit and the leave are
    // both due by then, not at the click.
    world.RunFor(0.7);
    EXPECT_EQ(progress, 1);
    EXPECT_EQ(EventQueue::backMainCalls, 1);
    EXPECT_FALSE(win->BonebonusImage->GetGameObject()->GetComponent<eng::Canvas>());
    world.RunFor(0.5);
    EXPECT_EQ(EventQueue::EventCount(), 0);

    // The back key mid-flight: one leave, no progress unit.
    progress = 0;
    OpenWin();
    ASSERT_TRUE(world.RunUntil([&] { return win->Interactable(); }, 2));
    win->Btn_CollectClick();
    world.RunFor(0.3);
    // BackBtn is to act on the win panel here, so the panel state is set to it by hand.
    MyUIManager::GetInstance()->panelState = static_cast<int>(PanelState::winPanel);
    flow->BackBtn();
    EXPECT_EQ(EventQueue::backMainCalls, 2);
    // Longer than the whole flight took above, so a flight that had survived the back key would
    // have landed by now and shown up as a third leave or a progress unit.
    world.RunFor(1.5);
    EXPECT_EQ(EventQueue::backMainCalls, 2);
    EXPECT_EQ(progress, 0);
    EXPECT_EQ(EventQueue::EventCount(), 0);  // one AccountMapStar step, run at the hide end
}

TEST_F(WinScreen, AFertileFieldWinStaysOnItsField) {
    flow->isFertileFieldMode = true;
    auto* field = FertileFieldCtrl::GetInstance();
    field->isChallengeComplete = true;
    field->currentFFLevel = eng::GameObject::Create("ff")->AddComponent<FFLevel>();
    // Fields are numbered from 1 and stored from 0, so the stars of field 3 are expected at index
    // 2 of FF_LevelData.
    field->currentFFLevel->ID = 3;
    field->currentFFLevel->starMark = 2;
    auto& ffData = LevelDate::GetInstance()->FF_LevelData;
    ffData.Clear();
    for (int i = 0; i < 15; ++i) ffData.Add(0);
    SetLevel(10, 1000, 0);
    OpenWin();
    EXPECT_EQ(DataFile::Load<eng::List<int>>("FF_LevelData")[2], 2);
    win->Btn_CollectClick();
    // None, together with an untouched queue, shows that collecting here does not take the map
    // route.
    EXPECT_EQ(levels->endLevelOperation, EndLevelOperation::None);
    EXPECT_EQ(EventQueue::backMainCalls, 0);
    EXPECT_EQ(EventQueue::EventCount(), 0);
    // The back key there queues nothing either.
    OpenWin();
    MyUIManager::GetInstance()->panelState = static_cast<int>(PanelState::winPanel);
    flow->BackBtn();
    EXPECT_EQ(EventQueue::backMainCalls, 0);
    EXPECT_FALSE(win->isActiving);
}

TEST_F(WinScreen, CloudSaveOnAFirstHundredthWinAndStarsKeptOnQuit) {
    Open(200);
    eng::Settings::Set("cloud.port", std::to_string(world.Server().Port()));  // the cloud requests go to this world's server
    Date::GetInstance()->login = 1;
    SetLevel(100, 2000, 0, 2);
    OpenWin();
    EXPECT_EQ(DataFile::Load<eng::List<int>>("levelStarMark")[99], 2);
    world.RunFor(0.5);
    int autoSaves = 0;
    // Counts query pairs mode=auto over all requests the world's server received, so other traffic
    // does not disturb the result and a duplicate save would be noticed.
    for (auto& r : world.Server().Requests())
        for (auto& [k, v] : r.query) autoSaves += k == "mode" && v == "auto";
    EXPECT_EQ(autoSaves, 1);
    EXPECT_EQ(button->starMark, 2);

    // A quit during Win, before the settlement: the stars are kept.
    SetLevel(120, 2000, 0, 3);
    // The screen is not opened for this level, so the quit path alone has to write the 3 stars, at
    // index 119 for level 120.
    flow->gameState = GameState::Win;
    WinPanel::SaveStarsOnQuit();
    EXPECT_EQ(DataFile::Load<eng::List<int>>("levelStarMark")[119], 3);
}

TEST_F(WinScreen, LoadNextLevelEntersTheNextButtonOrStops) {
    Open(200);
    // Level 189 still has a successor on its map, so the chosen button moves on to 190. From 190
    // the operation is reset to None and the choice stays where it was.
    SetLevel(189, 2000, 0);
    levels->chooseLevel = button;
    win->LoadNextLevel();
    ASSERT_TRUE(levels->chooseLevel);
    EXPECT_EQ(levels->chooseLevel->levelId, 190);
    // The last level of map 1: nothing entered.
    SetLevel(190, 2000, 0);
    levels->chooseLevel = button;
    levels->endLevelOperation = EndLevelOperation::Next;
    win->LoadNextLevel();
    EXPECT_EQ(levels->endLevelOperation, EndLevelOperation::None);
    EXPECT_EQ(levels->chooseLevel.Get(), button);
}

TEST_F(WinScreen, TheDoubleMoneyTipShowsOnce) {
    Ads(true);
    task->IsTipsDoubleMoneyComplete(false);
    SetLevel(10, 1000, 0);
    for (int opening = 0; opening < 2; ++opening) {
        // Emptied before each opening, so the second round proves that no tip was shown rather
        // than finding the first one again.
        TipsPanel::GetInstance()->lastTip.clear();
        OpenWin();
        ASSERT_TRUE(world.RunUntil([&] { return win->Interactable(); }, 2));
        EXPECT_EQ(TipsPanel::GetInstance()->lastTip, opening == 0 ? "DoubleMoneyTips" : "") << opening;
        EXPECT_EQ(flow->gameState, GameState::Win);
        win->hasLeft = true;
        win->WIN_PANEL_ACTIVE(false);
        world.RunFor(0.5);
    }
    EXPECT_TRUE(DataFile::Load<bool>("isTipsDoubleMoneyComplete"));
}
