// A won level's road to the win screen, through taps on fixture levels: the
// sweep of the stock with its sounds, stars, coins and clear bonus, the tap to
// skip, the win screen's stars and the piggy-bank credit.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/time/Clock.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/PlayerInfo.h"
#include "game/events/PiggyBank.h"
#include "game/play/map/Level.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/WinPanel.h"
#include "tests/game/play/flow/PlayWorld.h"

using namespace game;
using flowtest::C;
using flowtest::LevelJson;
using flowtest::PlayWorld;

namespace {

constexpr const char* kChime = "Audio/12.mp3";   // win sound 8, at each lift
constexpr const char* kChime2 = "Audio/13.mp3";  // win sound 1, 0.3 s later
constexpr const char* kStar[3] = {"Audio/15.mp3", "Audio/16.mp3", "Audio/17.mp3"};

// One board card to play and n stock cards left after the first draw.
std::string OneCard(int n) {
    std::vector<std::pair<int, int>> stock = {{3, 4}};
    for (int i = 0; i < n; ++i) stock.push_back({9, 1 + i % 4});
    return LevelJson({{0, 0, 250, CardType::FixedCard, 4, 1}}, stock, n + 1);
}

std::vector<double> Times(PlayWorld& p, const std::string& clip, double after = 0) {
    std::vector<double> out;
    for (const auto& e : p.world.Audio().Events())
        if (e.op == "PoolPlay" && e.clip == clip && e.time >= after) out.push_back(e.time);
    return out;
}

double Now(PlayWorld&) { return eng::Time::UnscaledTime(); }

void NoBank() {
    PiggyBank::active = false;
    PiggyBank::amount = PiggyBank::target1 = PiggyBank::target2 = 0;
}

// Deals, plays the board card and runs until the win test has passed.
void Win(PlayWorld& p, int n) {
    NoBank();
    p.Deal(OneCard(n));
    ASSERT_EQ(p.model->handCardList.Count(), n);
    p.Tap(p.Card(0));
    ASSERT_TRUE(p.world.RunUntil([&] { return p.flow->gameState == GameState::Account; }, 2));
}

// Runs until the state is s; the time it came, or -1.
double RunUntilState(PlayWorld& p, GameState s, double limit) {
    if (!p.world.RunUntil([&] { return p.flow->gameState == s; }, limit)) return -1;
    return Now(p);
}

}  // namespace

TEST(WinSweep, StepsSoundsAndTheHandOverToTheStars) {
    struct Case {
        int n;
        float step;
    };
    for (const Case c : {Case{5, 0.3f}, Case{6, 0.5f}, Case{12, 0.25f}}) {
        SCOPED_TRACE(c.n);
        PlayWorld p;
        Win(p, c.n);
        const double win = Now(p);
        StreakBonus& streak = *p.levels->streakBonus;
        const std::vector<int> marks(streak.handCardMarkList.begin(), streak.handCardMarkList.end());
        const std::vector<int> coins(streak.handCardMoneyList.begin(), streak.handCardMoneyList.end());
        const size_t scored = streak.curMarkStack.size();
        const int collected = streak.collectMoney, shown = PlayerInfo::GetInstance()->Money();
        const int label = ObjAnimCtrl::GetInstance()->CurrentMoneyPoolIndex();

        const double star = RunUntilState(p, GameState::AccountStar, 8);
        const auto chimes = Times(p, kChime, win), chimes2 = Times(p, kChime2, win);
        ASSERT_EQ(chimes.size(), static_cast<size_t>(c.n));
        ASSERT_EQ(chimes2.size(), static_cast<size_t>(c.n));
        const double start = chimes[0];
        EXPECT_NEAR(start - win, 0.7, 0.04);
        for (int i = 0; i < c.n; ++i) {
            EXPECT_NEAR(chimes[i] - start, i * c.step, 0.02) << i;
            EXPECT_NEAR(chimes2[i] - chimes[i], 0.3, 0.02) << i;
        }
        // The open card rises one step after the last stock card; 0.5 s lift, then 1 s.
        EXPECT_NEAR(star - start, c.n * c.step + 1.5, 0.04);
        if (c.n == 5) {
            EXPECT_NEAR(star - win, 3.7, 0.05);
        }

        // Each card's mark and coins, the open card's mark, then the clear bonus of 400.
        EXPECT_EQ(ObjAnimCtrl::GetInstance()->CurrentMoneyPoolIndex(), (label + c.n) % 10);
        int sum = 0;
        for (int v : coins) sum += v;
        EXPECT_EQ(streak.collectMoney, collected + sum);
        EXPECT_EQ(PlayerInfo::GetInstance()->Money(), shown + sum);
        EXPECT_TRUE(streak.handCardMoneyList.Empty());
        ASSERT_EQ(streak.curMarkStack.size(), scored + marks.size() + 1);
        std::vector<int> tail;
        auto copy = streak.curMarkStack;
        for (size_t i = 0; i < marks.size() + 1; ++i, copy.pop()) tail.insert(tail.begin(), copy.top());
        EXPECT_EQ(tail.back(), 400);
        tail.pop_back();
        EXPECT_EQ(tail, marks);
        // The swept cards are gone.
        for (const auto& card : p.model->handCardList) EXPECT_FALSE(card);
    }
}

TEST(WinSweep, AnEmptyStockLiftsOnlyTheOpenCardAndShowsNoHintWithoutABank) {
    PlayWorld p;
    Win(p, 0);
    CardAnimCtrl* anim = CardAnimCtrl::GetInstance();
    anim->AniSkip = true;  // from an earlier sweep
    Card* open = p.Open();
    ASSERT_NE(open, nullptr);
    const float y0 = open->GetTransform()->LocalPosition().y;
    p.world.RunFor(0.72);
    const double start = Now(p);
    EXPECT_FALSE(anim->tapToSkip->ActiveSelf());
    EXPECT_TRUE(anim->AniSkip);
    EXPECT_FALSE(anim->handCardAccountSeq.IsActive());
    p.world.RunFor(0.3);
    EXPECT_GT(open->GetTransform()->LocalPosition().y, y0);
    EXPECT_TRUE(Times(p, kChime).empty());
    const double star = RunUntilState(p, GameState::AccountStar, 3);
    EXPECT_NEAR(star - start, 1.5, 0.05);
    EXPECT_EQ(p.levels->streakBonus->curMarkStack.top(), 400);
}

TEST(WinSweep, ATapRunsTheRestThreeTimesAsFast) {
    PlayWorld p;
    Win(p, 5);
    const double win = Now(p);
    CardAnimCtrl* anim = CardAnimCtrl::GetInstance();
    ASSERT_TRUE(p.world.RunUntil([&] { return !Times(p, kChime, win).empty(); }, 1));
    const double start = Times(p, kChime, win)[0];
    EXPECT_TRUE(anim->tapToSkip->ActiveSelf());
    EXPECT_FALSE(anim->AniSkip);
    const eng::Vector3 at = anim->tapToSkip->GetTransform()->LocalPosition();
    EXPECT_FLOAT_EQ(at.x, 0);
    EXPECT_FLOAT_EQ(at.y, 280);
    p.world.Step();
    EXPECT_NE(p.world.Render().Dump().find("text=\"Tap to skip\""), std::string::npos) << p.world.Render().Dump();

    p.world.RunFor(0.5 - (Now(p) - start));
    p.world.PointerDown({100, 100});
    p.world.PointerUp({100, 100});
    EXPECT_TRUE(anim->AniSkip);
    EXPECT_FALSE(anim->tapToSkip->ActiveSelf());
    // 1.5 s of sweep were left: they take 0.5 s, and AccountStar still waits 1 s.
    const double star = RunUntilState(p, GameState::AccountStar, 4);
    EXPECT_NEAR(star - start, 0.5 + 0.5 + 1, 0.05);
    const auto chimes2 = Times(p, kChime2, win);
    ASSERT_EQ(chimes2.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(chimes2[i] - start, 0.3 * i + 0.3, 0.02) << i;
    // The stars run at once after a skip: Win comes after the 1 s wait.
    const double won = RunUntilState(p, GameState::Win, 2);
    EXPECT_NEAR(won - star, 1, 0.05);
}

TEST(WinSweep, AWasteEmptiedBeforeTheSweepStillReachesTheWin) {
    PlayWorld p;
    Win(p, 2);
    // The card slot parks the open card in the 0.7 s before the sweep.
    eng::Transform* waste = PlayPanel::GetInstance()->removeField->GetTransform();
    while (waste->ChildCount() > 0) waste->GetChild(0)->SetParent(PlayPanel::GetInstance()->GetTransform());
    const size_t scored = p.levels->streakBonus->curMarkStack.size();
    EXPECT_GT(RunUntilState(p, GameState::AccountStar, 5), 0);
    EXPECT_EQ(p.levels->streakBonus->curMarkStack.size(), scored + 2);  // no lift, no clear bonus
    EXPECT_GT(RunUntilState(p, GameState::Win, 3), 0);
}

TEST(WinSweep, TheThirdCardsStarsAndTheCoinLabelsAreDrawnOverTheHud) {
    PlayWorld p;
    Win(p, 5);
    const double win = Now(p);
    // The third stock card's lift ends at 0.6 + 0.5 s of the sweep; its stars fly then.
    ASSERT_TRUE(p.world.RunUntil([&] { return !Times(p, kChime, win).empty(); }, 1));
    p.world.RunFor(1.1 + 0.3);
    const std::string dump = p.world.Render().Dump();
    const size_t hud = dump.find("PlayScreen/PlayPanel/scoreBar/bar ");
    const size_t star = dump.find("PlayScreen/PlayPanel/preStar");
    const size_t coin = dump.find("PlayScreen/PlayPanel/moneyPool/");
    ASSERT_NE(hud, std::string::npos) << dump;
    ASSERT_NE(star, std::string::npos) << dump;
    ASSERT_NE(coin, std::string::npos) << dump;
    EXPECT_GT(star, hud);
    EXPECT_GT(coin, hud);
    EXPECT_NE(dump.find("PlayScreen/PlayPanel/handCardField/"), std::string::npos);
    // A label's number draws beside its coin, at the HUD's scale, inside the window.
    const size_t number = dump.find("/text Text rect=", coin);
    ASSERT_NE(number, std::string::npos) << dump;
    const size_t lineEnd = dump.find('\n', number);
    const std::string line = dump.substr(number, lineEnd - number);
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "/text Text rect=%d,%d,%d,%d", &x, &y, &w, &h), 4) << line;
    const int width = eng::Screen::Width(), height = eng::Screen::Height();
    EXPECT_GT(w, 0) << line;
    EXPECT_LT(w, width / 4) << line;
    EXPECT_GE(x, 0) << line;
    EXPECT_LT(x, width) << line;
    EXPECT_GE(y, 0) << line;
    EXPECT_LT(y, height) << line;
    EXPECT_NE(line.find("text=\""), std::string::npos) << line;
    EXPECT_EQ(line.find("text=\"\""), std::string::npos) << line;
}

namespace {

// The win screen's three stars and their backgrounds.
void WinStars() {
    WinPanel* win = WinPanel::GetInstance();
    for (size_t i = 0; i < 3; ++i) {
        win->stars[i] = eng::GameObject::Create("star" + std::to_string(i))->AddComponent<eng::Image>();
        win->starBgs[i] = eng::GameObject::Create("starBg" + std::to_string(i))->AddComponent<eng::Image>();
    }
}

float Alpha(int i) { return WinPanel::GetInstance()->stars[static_cast<size_t>(i)]->color.a; }
bool Active(int i) { return WinPanel::GetInstance()->stars[static_cast<size_t>(i)]->GetGameObject()->ActiveSelf(); }

}  // namespace

TEST(WinStars, WhichStarsFillAndWhenTheirSoundsCome) {
    struct Case {
        const char* name;
        int held, earned;
        bool challenge;
        std::vector<int> active;      // stars made active
        std::vector<int> atOnce;      // shown full at once
        std::vector<double> animate;  // per active star not at once: start in the sequence
        std::vector<double> sounds;   // star sound i at this sequence time, -1 none
    };
    const Case cases[] = {
        {"first win, one star", 0, 1, false, {0}, {}, {0.2}, {0.7, 1.3, 1.9}},
        {"two held, three earned", 2, 3, false, {0, 1, 2}, {0, 1}, {-1, -1, 0.2}, {-1, -1, 0.7}},
        {"fewer than held", 3, 1, false, {0}, {0}, {-1}, {-1, 0.7, 1.3}},
        {"no star", 0, 0, false, {}, {}, {}, {-1, -1, -1}},
        {"challenge", 0, 2, true, {0, 1}, {}, {0.2, 0.8}, {0.7, 1.3, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayWorld p;
        NoBank();
        WinStars();
        p.Deal(OneCard(0));
        Level* level = p.levels->currentLevelObj.Get();
        ASSERT_NE(level, nullptr);
        p.flow->isChallenge = c.challenge;
        level->starMark = c.held;
        level->starCount = c.challenge ? 0 : c.earned;
        WinPanel::GetInstance()->currentLevelStarCount = c.earned;
        p.flow->gameState = GameState::Account;
        WinPanel::GetInstance()->totalWinMoney = -1;  // the settlement sets it
        p.flow->TurnGameState(GameState::AccountStar);
        const double start = Now(p);
        for (int i = 0; i < 3; ++i) {
            const bool active = std::find(c.active.begin(), c.active.end(), i) != c.active.end();
            EXPECT_EQ(Active(i), active) << i;
            const bool full = std::find(c.atOnce.begin(), c.atOnce.end(), i) != c.atOnce.end();
            EXPECT_FLOAT_EQ(Alpha(i), full ? 1.f : 0.f) << i;
        }
        // Win after the 1 s wait, as the sequence starts.
        EXPECT_NEAR(RunUntilState(p, GameState::Win, 2) - start, 1, 0.03);
        EXPECT_NE(WinPanel::GetInstance()->totalWinMoney, -1) << "the settlement ran";
        EXPECT_TRUE(eng::Tweens::IsTweening("starAnim"));
        const double seq = start + 1;
        for (size_t k = 0; k < c.animate.size(); ++k) {
            if (c.animate[k] < 0) continue;
            p.world.RunFor(seq + c.animate[k] + 0.25 - Now(p));
            EXPECT_GT(Alpha(static_cast<int>(k)), 0.2f) << k;
            EXPECT_LT(Alpha(static_cast<int>(k)), 0.8f) << k;
            p.world.RunFor(0.3);
            EXPECT_FLOAT_EQ(Alpha(static_cast<int>(k)), 1.f) << k;
        }
        p.world.RunFor(seq + 2.2 - Now(p));
        for (int i = 0; i < 3; ++i) {
            const auto t = Times(p, kStar[i], start);
            if (c.sounds[static_cast<size_t>(i)] < 0) {
                EXPECT_TRUE(t.empty()) << i;
            } else {
                ASSERT_EQ(t.size(), 1u) << i;
                EXPECT_NEAR(t[0] - seq, c.sounds[static_cast<size_t>(i)], 0.03) << i;
            }
        }
        p.flow->isChallenge = false;
    }
}

TEST(WinStars, ASkipCompletesTheSequenceAtOnce) {
    PlayWorld p;
    NoBank();
    WinStars();
    p.Deal(OneCard(0));
    p.levels->currentLevelObj->starMark = 0;
    p.levels->currentLevelObj->starCount = 3;
    CardAnimCtrl::GetInstance()->AniSkip = true;
    p.flow->gameState = GameState::Account;
    p.flow->TurnGameState(GameState::AccountStar);
    const double start = Now(p);
    EXPECT_NEAR(RunUntilState(p, GameState::Win, 2) - start, 1, 0.03);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Alpha(i), 1.f) << i;
    EXPECT_FALSE(eng::Tweens::IsTweening("starAnim"));
    // The sounds still come at their times.
    p.world.RunFor(2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Times(p, kStar[i], start).size(), 1u) << i;
}

namespace {

// A tier-1 bank open for a week, room before its cap and first target as given.
void OpenBank(int amount, int target1, int target2) {
    PiggyBank::active = true;
    PiggyBank::endTime = eng::Clock::Now() + eng::TimeSpan::FromDays(7);
    PiggyBank::amount = amount;
    PiggyBank::target1 = target1;
    PiggyBank::target2 = target2;
    PiggyBank::NewStage = false;
}

// Wins through AccountStar with the given stars at ticket 2000.
void StarsWin(PlayWorld& p, int stars) {
    WinStars();
    p.Deal(OneCard(0));
    p.levels->streakBonus->ticket = 2000;
    p.levels->currentLevelObj->starMark = 0;
    p.levels->currentLevelObj->starCount = stars;
    p.flow->gameState = GameState::Account;
    p.flow->TurnGameState(GameState::AccountStar);
}

}  // namespace

TEST(PiggyBankCredit, ThreeStarsFillToTheCapAndMarkTheStage) {
    PlayWorld p;
    OpenBank(79700, 50000, 80000);
    PlayPanel* hud = PlayPanel::GetInstance();
    StarsWin(p, 3);
    EXPECT_TRUE(hud->piggyBank->ActiveSelf());
    EXPECT_EQ(PiggyBank::amount, 80000);  // 300 of room, not the drawn sum
    EXPECT_EQ(DataFile::Load<int>("PiggyBankAmount", 0), 80000);
    EXPECT_TRUE(PiggyBank::NewStage);
    EXPECT_TRUE(hud->piggyBankAniSeq.IsActive());
    EXPECT_EQ(hud->piggyBankAddText->text, "+300");
    EXPECT_FALSE(PiggyBank::IsCanAdd());
    // The counter counts up; the stars wait for the flight.
    p.world.RunFor(2.3);
    EXPECT_EQ(hud->piggyBankShown, 80000);
    EXPECT_EQ(p.flow->gameState, GameState::AccountStar);
    ASSERT_TRUE(p.world.RunUntil([&] { return !hud->piggyBankAniSeq.IsActive(); }, 3));
    EXPECT_GT(RunUntilState(p, GameState::Win, 2.5), 0);
}

TEST(PiggyBankCredit, NoStarNoRoomAndASkip) {
    {  // A bank that cannot take coins is left alone.
        PlayWorld p;
        OpenBank(80000, 50000, 80000);
        StarsWin(p, 3);
        EXPECT_FALSE(PlayPanel::GetInstance()->piggyBank->ActiveSelf());
        EXPECT_EQ(PiggyBank::amount, 80000);
        EXPECT_GT(RunUntilState(p, GameState::Win, 2), 0);
    }
    {  // No star: nothing credited, no flight, the display hides again.
        PlayWorld p;
        OpenBank(1000, 50000, 80000);
        CardAnimCtrl::GetInstance()->AniSkip = false;
        StarsWin(p, 0);
        EXPECT_EQ(PiggyBank::amount, 1000);
        EXPECT_FALSE(PlayPanel::GetInstance()->piggyBankAniSeq.IsActive());
        p.world.RunFor(1.1);
        EXPECT_FALSE(PlayPanel::GetInstance()->piggyBank->ActiveSelf());
        EXPECT_GT(RunUntilState(p, GameState::Win, 2), 0);
    }
    {  // Under a skip the flight ends at once and the display goes at once.
        PlayWorld p;
        OpenBank(1000, 50000, 80000);
        CardAnimCtrl::GetInstance()->AniSkip = true;
        StarsWin(p, 2);
        EXPECT_GE(PiggyBank::amount, 1000 + 1600);
        EXPECT_LE(PiggyBank::amount, 1000 + 2400);
        EXPECT_FALSE(PlayPanel::GetInstance()->piggyBankAniSeq.IsActive());
        EXPECT_EQ(PlayPanel::GetInstance()->piggyBankShown, PiggyBank::amount);
        p.world.Step();
        EXPECT_FALSE(PlayPanel::GetInstance()->piggyBank->ActiveSelf());
        CardAnimCtrl::GetInstance()->AniSkip = false;
    }
}
