// The streak task, the score and the awards, played through taps on small
// boards; the stars and the bonus bar; the undo of hits and group ends.
#include <gtest/gtest.h>

#include "game/core/data/DataFile.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/map/Level.h"
#include "game/ui/ScoreProgressBar.h"
#include "game/ui/TipsPanel.h"
#include "game/ui/WinPanel.h"
#include "tests/game/play/flow/PlayWorld.h"

using namespace game;
using flowtest::C;
using flowtest::LevelJson;
using flowtest::PlayWorld;

namespace {

// Looks the streak up at every call and keeps no reference, so a test that builds a second
// PlayWorld reads the one the singleton holds at that moment.
StreakBonus& Streak() { return *LevelManager::getinstance()->streakBonus; }

// CurMark() has to run before realMark is read, so the value reflects the present score.
int Marks() {
    Streak().CurMark();
    return Streak().realMark;
}

// Free cards of ranks 4, 5, 6, ... with the given suits over an open 3, one
// covered card that never frees (rank 10) unless `clearable`, and a second
// stock card (a 9).
std::string Chain(const std::vector<int>& suits, bool clearable = false) {
    // Suits {1, 2, 3} give ranks 4, 5, 6 at x = -300, -180, -60. Each rank is one above the last,
    // so tapping the ids in order from the open 3 makes an unbroken combo.
    std::vector<C> cards;
    for (size_t i = 0; i < suits.size(); ++i)
        cards.push_back({static_cast<int>(i), -300 + 120 * static_cast<int>(i), 200, CardType::FixedCard,
                         4 + static_cast<int>(i), suits[i]});
    // This card keeps the board from emptying, so neither the clear bonus nor a win gets mixed
    // into the result.
    if (!clearable) cards.push_back({50, 500, -100, CardType::FixedCard, 10, 2});
    return LevelJson(cards, {{3, 4}, {9, 4}, {9, 2}}, 3);
}

// Gives every level a star mark of 0, which stands for open; a locked level holds -1. LEVEL_COUNT
// is static and keeps the new count after the call.
void OpenLevels(int count) {
    auto& marks = LevelDate::GetInstance()->levelStarMark;
    LevelDate::LEVEL_COUNT = count;
    marks.Clear();
    for (int i = 0; i < count; ++i) marks.Add(0);
}

// Replaces the award chosen at the deal and clears the hit markers, so call it after Deal and
// before the first tap. Tests that care about the award after this one set nextAwardType
// themselves afterwards.
void ForceAward(AwardType t) {
    Streak().curAwardType = t;
    Streak().ClearHits();
}

}  // namespace

// Three cards score 100, 150 and 200, and clearing the board adds 400, for 850 in all. The second
// board scores only 100, because its last card is the first one of a new combo.
TEST(StreakScore, ACombosMarksGrowBy50AndTheClearBonusNeedsASecondCard) {
    PlayWorld p;
    p.Deal(Chain({1, 2, 3}, true));
    const int before = PlayerInfo::GetInstance()->Money();
    // Remembers the coins on disk: the 6 earned coins must show up in PlayerInfo while the saved
    // value stays as it was.
    const int saved = DataFile::Load<int>("money", -1);
    for (int id : {0, 1, 2}) p.TapAndSettle(p.Card(id));
    EXPECT_EQ(Marks(), 100 + 150 + 200 + 400);
    // trunc(1000 / 1000) + the combo before each card.
    EXPECT_EQ(Streak().collectMoney, 1 + 2 + 3);
    EXPECT_EQ(PlayerInfo::GetInstance()->Money(), before + 6);
    EXPECT_EQ(DataFile::Load<int>("money", -1), saved);

    // The first card after a draw empties the board: no clear bonus.
    PlayWorld q;
    q.Deal(LevelJson({{1, 200, 200, CardType::FixedCard, 9, 1}}, {{1, 4}, {8, 4}}, 2));
    // The refused tap must leave no score behind. Drawing the 8 then makes the 9 playable, and the
    // expected total is that single card's 100.
    q.TapAndSettle(q.Card(1));  // 9 on 1: refused
    q.TapAndSettle(q.model->handCardList[0].Get());
    q.TapAndSettle(q.Card(1));
    EXPECT_EQ(Marks(), 100);
}

// Suits 1 and 3 share a colour, so {1, 3, 3, 1} pays 400 where the mixed row pays 200. Colour
// affects only the coins: the 500 marks for completing the task are the same in both rows.
TEST(StreakScore, ARowOfOneColourPaysDouble) {
    struct Case {
        std::vector<int> suits;
        int paid;
    };
    for (const Case& c : {Case{{1, 3, 3, 1}, 400}, Case{{1, 2, 3, 3}, 200}}) {
        PlayWorld p;
        p.Deal(Chain(c.suits));
        ForceAward(AwardType::Money);
        const int before = PlayerInfo::GetInstance()->Money();
        for (int id : {0, 1, 2, 3}) p.TapAndSettle(p.Card(id));
        // The award coins are credited during their animation and not at the tap, so time has to
        // pass before the money is compared.
        p.world.RunFor(2.5);
        EXPECT_EQ(Streak().preClickHitAwardMoney, c.paid);
        EXPECT_EQ(Streak().collectMoney, 1 + 2 + 3 + 4 + c.paid);
        EXPECT_EQ(PlayerInfo::GetInstance()->Money(), before + 10 + c.paid);
        EXPECT_EQ(Marks(), 100 + 150 + 200 + 250 + 500);
        EXPECT_EQ(Streak().AllAwardType.Count(), 1);
    }
}

TEST(StreakScore, TheFirstLevelsCountCoinsAndMarksButNoMarkerWhileTheNextIsLocked) {
    PlayWorld p;
    // Index 1 is the second level. It is locked before the deal so that level 1 is set up with its
    // successor closed: coins and marks still count, but no hit is recorded.
    LevelDate::GetInstance()->levelStarMark[1] = -1;
    p.Deal(Chain({1, 2}), 1);
    p.TapAndSettle(p.Card(0));
    EXPECT_FALSE(Streak().hitTaskPanel->ActiveSelf());
    EXPECT_EQ(Streak().currentHitsIndex, 0);
    EXPECT_TRUE(Streak().hitsSuitList->Empty());
    EXPECT_EQ(Streak().collectMoney, 1);
    EXPECT_EQ(Marks(), 100);

    PlayWorld q;
    // On level 3 the task is active, so the same first tap shows the panel, advances the hit index
    // and lights marker 0.
    q.Deal(Chain({1, 2}), 3);
    q.TapAndSettle(q.Card(0));
    EXPECT_TRUE(Streak().hitTaskPanel->ActiveSelf());
    EXPECT_EQ(Streak().currentHitsIndex, 1);
    EXPECT_EQ(Streak().hits[0]->suitImage->color.a, 1.f);
}

TEST(StreakAwards, TheFirstAwardIsAStockCardOnLevelFourAndNeverWildBelow46) {
    PlayWorld p;
    p.Deal(Chain({1}), 4);
    EXPECT_EQ(Streak().curAwardType, AwardType::HandCard);
    EXPECT_EQ(Streak().HITSUM, 5);

    // Opens enough levels that 45 and 46 both exist and are unlocked when the awards are drawn.
    OpenLevels(100);
    LevelManager* levels = LevelManager::getinstance();
    bool wildAt46 = false;
    // The two levels are tested differently: no seed may produce a wild at 45, while a single one
    // among the 60 seeds is enough at 46.
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        p.world.Random().Seed(seed);
        levels->currentLevel = 45;
        EXPECT_NE(Streak().SetAwardType(true), AwardType::WildCard);
        levels->currentLevel = 46;
        // Once a wild has been seen, the || skips the draw at level 46 for the remaining seeds.
        wildAt46 = wildAt46 || Streak().SetAwardType(true) == AwardType::WildCard;
    }
    EXPECT_TRUE(wildAt46);
}

// With the fifth tip pending, the fifth hit opens the tip and does not complete the task. The hit
// index stands at the full 5 while the award list is still empty, and closing the tip hands out
// the one card.
TEST(StreakAwards, TheLevelFourTutorialTakesThePlaceOfTheCompletionTest) {
    PlayWorld p;
    p.Deal(Chain({1, 2, 3, 4, 1}), 4);
    TipsPanel* tips = TipsPanel::GetInstance();
    // Both flags are needed to reach this path: the fourth tip has been finished and the fifth has
    // not been shown.
    tips->isTipsIndex4Complete = true;
    tips->isTipsIndex5On = false;
    for (int id : {0, 1, 2, 3, 4}) p.TapAndSettle(p.Card(id));
    EXPECT_EQ(tips->tipsIndex, 5);
    EXPECT_EQ(Streak().currentHitsIndex, 5);
    EXPECT_TRUE(Streak().AllAwardType.Empty());
    // Closing the tip completes the task; no card records the double award.
    tips->TipsOFF(true);
    EXPECT_TRUE(tips->isTipsIndex5On);
    EXPECT_EQ(Streak().AllAwardType.Count(), 1);
    EXPECT_EQ(Streak().awardrevokeCardStack.size(), 1u);
}

// What the undo does around RevokeHits: the card's score entries go first,
// its combo entry right after.
void UndoHit(Card* card) {
    // Calling pop() on an empty std::stack is undefined, so each stack is tested first. Keep the
    // order: the score entries are gone when RevokeHits runs, but the combo entry is still there.
    StreakBonus& s = Streak();
    if (!s.curMarkStack.empty()) s.curMarkStack.pop();
    if (!s.mark.empty()) s.mark.pop();
    s.RevokeHits(card);
    if (!s.comboStack.empty()) s.comboStack.pop();
}

// The five cards share a colour, so the award is doubled to two stock cards. The total of 1000 for
// the cards plus 600 for the task is 1600; undoing the last hit removes its 300 and the 600,
// leaving 700.
TEST(StreakUndo, UndoingTheHitThatCompletedADoubledCardAwardTakesBothCardsBack) {
    PlayWorld p;
    p.Deal(Chain({2, 4, 2, 4, 2}));
    ForceAward(AwardType::HandCard);
    // A different next award makes the change visible: completing the task must move Money into
    // the current slot, and the undo must bring HandCard back.
    Streak().nextAwardType = AwardType::Money;
    // Playing board cards does not touch the stock, so the only change to this count comes from
    // the two awarded cards.
    const int stock = p.model->handCardList.Count();
    for (int id : {0, 1, 2, 3, 4}) p.TapAndSettle(p.Card(id));
    // The undo starts only after the awarded cards have landed, which may take up to 5 seconds.
    ASSERT_TRUE(p.world.RunUntil([&] { return !p.anim->isAwardCarding; }, 5));
    EXPECT_EQ(p.model->handCardList.Count(), stock + 2);
    EXPECT_TRUE(p.Card(4)->isDoubleAward);
    EXPECT_EQ(Marks(), 100 + 150 + 200 + 250 + 300 + 600);
    EXPECT_EQ(Streak().curAwardType, AwardType::Money);

    UndoHit(p.Card(4));
    // The awarded cards fly back to the award field for a second first.
    p.world.RunFor(1.2);
    EXPECT_EQ(p.model->handCardList.Count(), stock);
    EXPECT_EQ(Marks(), 100 + 150 + 200 + 250);
    EXPECT_EQ(Streak().curAwardType, AwardType::HandCard);
    EXPECT_EQ(Streak().currentHitsIndex, 4);
    EXPECT_EQ(Streak().hitsSuitList->Count(), 4);
    // Four hits remain after the undo, so markers 0 to 3 stay lit and only the fifth goes dark.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Streak().hits[i]->suitImage->color.a, 1.f) << i;
    EXPECT_EQ(Streak().hits[4]->suitImage->color.a, 0.f);
    EXPECT_TRUE(Streak().AwardCompletedDic.Count() == 0);
}

// A draw ends the group and darkens its markers. Undoing it restores both hits with their suits,
// but the next award is not restored to Money: it takes the same value as the current one.
TEST(StreakUndo, AnUndoneDrawBringsBackTheGroupAndTheNextAwardEqualsTheCurrent) {
    PlayWorld p;
    p.Deal(Chain({1, 2}));
    ForceAward(AwardType::WildCard);
    Streak().nextAwardType = AwardType::Money;
    p.TapAndSettle(p.Card(0));
    p.TapAndSettle(p.Card(1));
    p.TapAndSettle(p.model->handCardList[0].Get());
    EXPECT_EQ(Streak().currentHitsIndex, 0);
    EXPECT_EQ(Streak().hits[0]->suitImage->color.a, 0.f);

    // A draw scores nothing; its undo pops the group end.
    Streak().RevokeHits(nullptr);
    // Removes the draw's own combo entry, the last step of the undo. The entry beneath it is the
    // combo of 2 reached by the two played cards.
    Streak().comboStack.pop();
    EXPECT_EQ(Streak().currentHitsIndex, 2);
    ASSERT_EQ(Streak().hitsSuitList->Count(), 2);
    EXPECT_EQ((*Streak().hitsSuitList)[1], 2);
    EXPECT_EQ(Streak().hits[1]->suitImage->color.a, 1.f);
    EXPECT_EQ(Streak().curAwardType, AwardType::WildCard);
    EXPECT_EQ(Streak().nextAwardType, AwardType::WildCard);
    EXPECT_EQ(Streak().comboStack.top(), 2);
}

// With 400 full marks, 300 is a ratio of 0.75, worth two stars at level 60 but one at 61. The
// first star starts between 166 and 167 at level 60 and between 150 and 151 at 61. A score above
// the full marks, 900, still gives three.
TEST(StreakStars, TheThresholdsAreSinglePrecision) {
    PlayWorld p;
    LevelManager* levels = LevelManager::getinstance();
    levels->currentLevelObj = eng::GameObject::Create("L")->AddComponent<Level>();
    StreakBonus& s = Streak();
    s.Full_Marks = 400;
    struct Case {
        int level, marks, stars;
    };
    for (const Case& c : {Case{60, 300, 2}, Case{61, 300, 1}, Case{60, 166, 0}, Case{60, 167, 1}, Case{61, 151, 1},
                          Case{61, 150, 0}, Case{61, 400, 3}, Case{60, 900, 3}}) {
        levels->currentLevel = c.level;
        // Starts every row from an empty stack, so the score is just the pushed value and no
        // earlier row adds to it.
        s.curMarkStack = {};
        s.curMarkStack.push(c.marks);
        levels->currentLevelObj->GetStar();
        EXPECT_EQ(levels->currentLevelObj->starCount, c.stars) << c.level << " " << c.marks;
        EXPECT_EQ(WinPanel::GetInstance()->currentLevelStarCount, c.stars);
        EXPECT_EQ(PlayPanel::GetInstance()->stars[2]->GetGameObject()->ActiveSelf(), c.stars == 3);
    }
}

TEST(StreakStars, ALevelWithoutCountedCardsHasNoStarsAndNoBar) {
    PlayWorld p;
    StreakBonus& s = Streak();
    LevelManager::getinstance()->currentLevel = 30;
    // Zero full marks would make the ratio a division by zero. MarkPercent must return 0 even with
    // 500 marks scored, and level 30 shows that the bar stays closed for lack of stars and not
    // because the level is too low.
    s.Full_Marks = 0;
    s.curMarkStack.push(500);
    EXPECT_EQ(s.MarkPercent(), 0.f);
    EXPECT_EQ(PlayPanel::GetInstance()->upgradeBar->Fraction(), 0.f);
    auto level = eng::GameObject::Create("L")->AddComponent<Level>();
    LevelManager::getinstance()->currentLevelObj = level;
    level->GetStar();
    EXPECT_EQ(level->starCount, 0);
    EXPECT_FALSE(PlayPanel::GetInstance()->upgradeBar->isOpen);
}

TEST(StreakBonusBar, OpensAboveLevel20AtThreeStarsThenFillsClosesAndRewinds) {
    PlayWorld p;
    // A single playable card on a board that can be cleared lets the test trigger the win at a
    // moment of its choosing.
    p.Deal(Chain({1}, true), 5);
    LevelManager* levels = LevelManager::getinstance();
    StreakBonus& s = Streak();
    ScoreProgressBar& bar = *PlayPanel::GetInstance()->upgradeBar;
    auto level = levels->currentLevelObj;
    ASSERT_TRUE(level);
    EXPECT_EQ(bar.scoreAward, ScoreAward::None);
    s.Full_Marks = 1000;
    s.curMarkStack.push(1000);

    // A score equal to the full marks gives three stars on both levels, so the level number alone
    // decides: 20 keeps the bar closed and 21 opens it.
    levels->currentLevel = 20;
    level->GetStar();
    EXPECT_EQ(level->starCount, 3);
    EXPECT_FALSE(bar.isOpen);

    levels->currentLevel = 21;
    level->GetStar();
    EXPECT_TRUE(bar.isOpen);
    EXPECT_TRUE(bar.isTweening);
    EXPECT_NE(bar.scoreAward, ScoreAward::None);
    // The win waits for the opening: the last card lands during it.
    p.Tap(p.Card(0));
    // The card has landed on an empty board, yet the state must stay Gaming while the bar is still
    // tweening. It turns to Account once the opening ends, somewhere in the final 0.3 s step.
    ASSERT_TRUE(p.world.RunUntil([&] { return !p.anim->isJumping; }, 2));
    EXPECT_EQ(p.flow->gameState, GameState::Gaming);
    p.world.RunFor(1.4);
    EXPECT_TRUE(bar.isTweening);
    EXPECT_EQ(p.flow->gameState, GameState::Gaming);
    p.world.RunFor(0.3);
    EXPECT_FALSE(bar.isTweening);
    EXPECT_EQ(p.flow->gameState, GameState::Account);
    EXPECT_FLOAT_EQ(bar.bar->GetTransform()->LocalScale().x, 244.74f);

    // 1.5 full scores fill it.
    s.curMarkStack.push(500);
    level->GetStar();
    p.world.RunFor(1.2);
    EXPECT_TRUE(bar.isComplete);
    EXPECT_FLOAT_EQ(bar.slider->Value(), 1.f);

    // Below three stars it closes smoothly, keeping its particles alive.
    s.curMarkStack = {};
    // The stack is replaced, so the score is 500 of 1000, too little for three stars.
    s.curMarkStack.push(500);
    level->GetStar();
    EXPECT_FALSE(bar.isOpen);
    p.world.RunFor(0.6);
    EXPECT_NEAR(bar.bar->GetTransform()->LocalScale().x, ScoreProgressBar::kBarWidth, 0.01f);
    EXPECT_EQ(bar.slider->Value(), 0.f);

    // Open again; the HUD's closing rewinds at once.
    s.curMarkStack.push(600);
    // The board was won earlier in this test, so the win flag is cleared before the bar is asked
    // to open again. The stack now adds up to 500 + 600 = 1100, enough for three stars.
    p.flow->isWin = false;
    level->GetStar();
    EXPECT_TRUE(bar.isOpen);
    // No time runs between this call and the checks, so the width, the tween flag and the award
    // must all be reset inside Close() itself. The closing for lack of stars above is given 0.6 s.
    PlayPanel::GetInstance()->Close();
    EXPECT_FALSE(bar.isOpen);
    EXPECT_FALSE(bar.isTweening);
    EXPECT_EQ(bar.scoreAward, ScoreAward::None);
    EXPECT_FLOAT_EQ(bar.bar->GetTransform()->LocalScale().x, ScoreProgressBar::kBarWidth);
}

// Every matched card of a streak plays its rising note with the tick (entry
// 24); the notes stop rising at the 25th card and step back to entry 23.
TEST(StreakSound, ThirtyCardsPlayTheRisingNotesThenHoldOnEntry23) {
    PlayWorld p;
    std::vector<C> cards;
    for (int i = 0; i < 30; ++i)  // ranks 4, 3, 4, 3, ... over the open 3
        cards.push_back({i, -540 + 120 * (i % 10), 300 - 150 * (i / 10), CardType::FixedCard, i % 2 ? 3 : 4, 1 + i % 4});
    // Three rows of ten cards alternating 4 and 3 over the open 3, so each card is playable in id
    // order and the combo reaches 30 without a draw.
    p.Deal(LevelJson(cards, {{3, 4}, {9, 4}}, 2));
    auto notes = [&] {
        std::vector<std::string> out;
        for (auto& e : p.world.Audio().Events()) {
            if (e.op != "PoolPlay") continue;
            // Skips the six characters of "Audio/", and atoi stops at the dot, so "Audio/50.mp3"
            // gives 50. Clips 50 to 74 are entries 0 to 24; other pool sounds are filtered out.
            const int n = std::atoi(e.clip.substr(6).c_str());  // "Audio/<n>.mp3"
            if (n >= 50 && n <= 74) out.push_back(e.clip);
        }
        return out;
    };
    auto entry = [](int i) { return "Audio/" + std::to_string(50 + i) + ".mp3"; };
    for (int card = 1; card <= 30; ++card) {
        // Drops the sounds of earlier cards, so the list compared below belongs to this tap alone.
        p.world.Audio().ClearEvents();
        p.TapAndSettle(p.Card(card - 1));
        // Card 1 plays entry 0 and card 25 plays entry 24, the same clip as the tick, so that clip
        // is expected twice. From card 26 on the note is entry 23.
        const int note = card <= 25 ? card - 1 : 23;
        EXPECT_EQ(notes(), (std::vector<std::string>{entry(note), entry(24)})) << "card " << card;
    }
}
