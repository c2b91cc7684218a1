// The fertile-field lose screen (its layout, its coins credited and saved
// when decided, the doubling that credits what it shows), the board's
// clean-up, and the wild-card suggestion opened by a real draw.
#include <gtest/gtest.h>

#include "game/core/data/DataFile.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/farm/FFTip.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/LosePanel.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/WildTipPanel.h"
#include "tests/game/play/flow/PlayWorld.h"

using namespace game;
using flowtest::C;
using flowtest::LevelJson;
using flowtest::PlayWorld;

namespace {

// No two of the table ranks 4, 9 and 12 are neighbours, so the table cards form no chain among
// themselves.
std::string ThreeCards() {
    return LevelJson({{0, 0, 0, CardType::FixedCard, 4, 2},
                      {1, 300, 0, CardType::FixedCard, 9, 1},
                      {2, -300, 0, CardType::FixedCard, 12, 3}},
                     {{3, 4}, {8, 1}, {10, 2}}, 3);
}

// Reads the stored value and not PlayerInfo, so it shows that the coins were written and not just
// added in memory.
int SavedMoney() { return DataFile::Load<int>("money"); }

// A dealt board in fertile-field mode with 300 coins collected, ready for the lose screen. The
// constructor argument says whether the challenge was met, which decides between crediting coins
// and listing the missed targets.
struct FertileFieldLose {
    PlayWorld p;
    FertileFieldCtrl* ff = FertileFieldCtrl::GetInstance();
    StreakBonus* streak = nullptr;
    LosePanel* lose = nullptr;

    explicit FertileFieldLose(bool challengeMet) {
        p.Deal(ThreeCards());
        p.flow->isFertileFieldMode = true;
        ff->isChallengeComplete = challengeMet;
        ff->isNoFinishChallengeWin = false;
        streak = p.levels->streakBonus.Get();
        // Set after the deal, so the 300 is what the lose screen finds.
        streak->collectMoney = 300;
        lose = LosePanel::GetInstance();
    }
    // The controllers and the task data outlive the test. Resetting them here covers a test that
    // ends early at a failed assertion too.
    ~FertileFieldLose() {
        p.flow->isFertileFieldMode = false;
        ff->isChallengeComplete = false;
        ff->challengeTipsList.Clear();
        TaskDate::GetInstance()->DoubleMoneyTimes(0);
    }
};

}  // namespace

TEST(FertileFieldLoseScreen, TheChallengeMetWithCardsLeftCreditsItsCoinsAtOnce) {
    FertileFieldLose f(true);
    PlayerInfo* player = PlayerInfo::GetInstance();
    const int before = player->Money();
    f.lose->ShowLosePanel();
    // Read after the panel has opened, because showing it is what settles the challenge coins.
    const int challenge = f.streak->challengeMoney;
    ASSERT_GT(challenge, 0);
    // Credited and saved at once; the HUD only counts up later.
    EXPECT_EQ(player->Money(), before + challenge);
    EXPECT_EQ(SavedMoney(), before + challenge);
    EXPECT_EQ(f.lose->noFinishKey, "FertileField未收完牌");
    EXPECT_EQ(f.lose->lcText, "0");
    // The total shown adds the 300 collected in play to the challenge coins, but the balance above
    // rises by the challenge coins alone.
    EXPECT_EQ(f.lose->sumText, Model::numberHandle(std::to_string(300 + challenge)));
    EXPECT_FALSE(f.lose->lcRow->ActiveSelf());
    EXPECT_TRUE(f.lose->challengeRow->ActiveSelf());
    EXPECT_FALSE(f.lose->tipsContainer->ActiveSelf());
    EXPECT_TRUE(f.lose->clearText->ActiveSelf());
    EXPECT_FALSE(f.lose->text_tryAgain->ActiveSelf());
    EXPECT_EQ(f.lose->line->SizeDelta().x, 500);
    EXPECT_EQ(f.lose->bgRt->SizeDelta().y, 860);
    // Leaves time for the count-up to run, which must not credit the coins a second time.
    f.p.world.RunFor(3);
    EXPECT_EQ(player->Money(), before + challenge) << "credited once";
}

TEST(FertileFieldLoseScreen, TheChallengeNotMetShowsItsTargetsAndCreditsNothing) {
    FertileFieldLose f(false);
    // One tip for each target. The screen shows its own copies, so the number of tips here sets
    // both the child count and the width of the line.
    for (int i = 0; i < 3; ++i)
        f.ff->challengeTipsList.Add(eng::GameObject::Create("tip")->AddComponent<FFTip>());
    PlayerInfo* player = PlayerInfo::GetInstance();
    const int before = player->Money();
    f.lose->ShowLosePanel();
    EXPECT_EQ(player->Money(), before);
    EXPECT_EQ(f.lose->noFinishKey, "FertileField挑战未完成");
    EXPECT_EQ(f.lose->tipsObj.size(), 3u);
    EXPECT_EQ(f.lose->tipsContainer->GetTransform()->ChildCount(), 3);
    // Each tip takes 110 and the line has 110 to spare: 3 tips give 330 + 110 = 440.
    EXPECT_FLOAT_EQ(f.lose->line->SizeDelta().x, 3 * 110 + 110);
    EXPECT_FLOAT_EQ(f.lose->line->SizeDelta().y, 24);
    EXPECT_TRUE(f.lose->lcRow->ActiveSelf());
    EXPECT_FALSE(f.lose->challengeRow->ActiveSelf());
    // The copies go with the hide.
    f.lose->LOSE_PANEL_ACTIVE(false);
    // The copies are checked a second after the hide, not at once, to let the hide finish.
    f.p.world.RunFor(1);
    EXPECT_TRUE(f.lose->tipsObj.empty());
}

TEST(FertileFieldLoseScreen, ABoardClearedWithoutTheChallengeCreditsTheLevelCoinsAtOnce) {
    FertileFieldLose f(false);
    PlayerInfo* player = PlayerInfo::GetInstance();
    // An empty table with the challenge unmet is the case this path is for: the board is won, but
    // the player still ends on the lose screen.
    f.p.model->tableCard.Clear();
    const int before = player->Money();
    f.lose->NoFinishChallengeWin();
    // Worked out during the call above, so it has to be read after it.
    const int level = f.streak->levelCpMoney;
    ASSERT_GT(level, 0);
    EXPECT_TRUE(f.ff->isNoFinishChallengeWin);
    EXPECT_TRUE(f.lose->isShowing);
    EXPECT_EQ(player->levelFlurry.win, -3);
    EXPECT_EQ(player->Money(), before + level);
    EXPECT_EQ(SavedMoney(), before + level);
    EXPECT_EQ(f.lose->lcText, Model::numberHandle(std::to_string(level)));
}

// Follows the coins through the doubling. If the challenge pays 200, the screen starts at 300 +
// 200 = 500 and ends at 1000. The balance rises by 200 at once and by 500 for the doubling, 700 in
// all, and the 300 from play makes up the 1000.
TEST(FertileFieldLoseScreen, DoublingCreditsWhatItShows) {
    FertileFieldLose f(true);
    TaskDate::GetInstance()->DoubleMoneyTimes(1);
    PlayerInfo* player = PlayerInfo::GetInstance();
    const int before = player->Money();
    f.lose->ShowLosePanel();
    const int challenge = f.streak->challengeMoney;
    f.p.world.RunFor(3.5);
    // 300 collected during play, the challenge coins, then both once more.
    const int shown = 2 * (300 + challenge);
    EXPECT_EQ(f.lose->sumText, Model::numberHandle(std::to_string(shown)));
    // The counting label holds the plain number, while sumText holds the formatted one.
    EXPECT_EQ(f.lose->sumUI->text, std::to_string(shown));
    EXPECT_EQ(300 + player->Money() - before, shown) << "the level's coins in all";
    EXPECT_EQ(SavedMoney(), player->Money());
    EXPECT_FLOAT_EQ(f.lose->cheng2->LocalScale().x, 1.2f);
}

TEST(LoseHideObject, TheBoosterCardsReturnAndTheWasteKeepsItsTopAndLastChild) {
    PlayWorld p;
    p.Deal(ThreeCards());
    // Two draws put two cards under the waste's top.
    p.TapAndSettle(p.model->handCardList[0].Get());
    // The first draw took the front card off the list, so index 0 is now the next one.
    p.TapAndSettle(p.model->handCardList[0].Get());
    auto* waste = PlayPanel::GetInstance()->removeField->GetTransform();
    ASSERT_GE(waste->ChildCount(), 2);
    // Taken before the clean-up, to compare with what is left on the waste.
    Card* top = p.Open();
    LosePanel::GetInstance()->LoseHideObject();
    p.world.Step();
    ASSERT_GE(waste->ChildCount(), 1);
    // One child is enough when the top card is also the last child; otherwise both are kept.
    EXPECT_LE(waste->ChildCount(), 2);
    EXPECT_EQ(waste->GetChild(waste->ChildCount() - 1)->GetGameObject()->GetComponent<Card>().Get(), top);
}

// ---- the wild-card suggestion ----

namespace {

// Three free red cards in a chain (5, 6, 7) and a streak quest of five with
// two red suits hit: drawing opens the suggestion.
struct WildSuggestion {
    PlayWorld p;
    StreakBonus* streak = nullptr;
    Card* stock = nullptr;

    WildSuggestion() {
        PlayerInfo::GetInstance()->ShowWildTip(true);
        p.Deal(LevelJson({{0, -300, 0, CardType::FixedCard, 5, 1},
                          {1, 0, 0, CardType::FixedCard, 6, 3},
                          {2, 300, 0, CardType::FixedCard, 7, 1}},
                         {{13, 2}, {13, 4}, {12, 2}}, 3));
        streak = p.levels->streakBonus.Get();
        Arm();
        streak->wildTipNotUse = 0;
        stock = p.model->handCardList[0].Get();
    }
    // Puts the streak two hits into a quest of five, with suits 1 and 3 hit. It leaves
    // wildTipNotUse alone, so calling it again stands for a new level and not for a player who has
    // never closed the suggestion.
    void Arm() {
        streak->curAwardType = AwardType::HandCard;
        streak->HITSUM = 5;
        streak->currentHitsIndex = 2;
        streak->hitsSuitList->Clear();
        streak->hitsSuitList->Add(1);
        streak->hitsSuitList->Add(3);
        streak->canShowWildTip = true;
    }
    // The toggle test turns the suggestion off and saves that, so it is turned on again for
    // whatever runs next.
    ~WildSuggestion() {
        streak->wildTipNotUse = 0;
        WildTipPanel::tipShow = false;
        PlayerInfo::GetInstance()->ShowWildTip(true);
    }
    WildTipPanel* Panel() { return MyUIManager::GetInstance()->GetPanel<WildTipPanel>().Get(); }
};

}  // namespace

TEST(WildSuggestion, ADrawShowsTheQuestsSuitsAndTheDrawWaits) {
    WildSuggestion s;
    PlayerInfo::GetInstance()->wildCardCount = 2;
    const int stock = s.p.model->handCardList.Count();
    s.p.TapAndSettle(s.stock);
    WildTipPanel* panel = s.Panel();
    ASSERT_TRUE(panel->isActiving);
    EXPECT_TRUE(WildTipPanel::tipShow);
    EXPECT_EQ(s.p.model->handCardList.Count(), stock) << "the draw is refused";
    // The quest of five uses slots 0 to 4. The two hits already made are opaque, the three still
    // to come are shown with alpha 0, and slot 5 is switched off.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(panel->hitGos[i]->ActiveSelf()) << i;
        EXPECT_EQ(panel->hitCgs[i]->alpha, 1) << i;
    }
    for (int i = 2; i < 5; ++i) {
        EXPECT_TRUE(panel->hitGos[i]->ActiveSelf()) << i;
        EXPECT_EQ(panel->hitCgs[i]->alpha, 0) << i;
    }
    EXPECT_FALSE(panel->hitGos[5]->ActiveSelf());
    EXPECT_TRUE(panel->countGroup->ActiveSelf());
    EXPECT_FALSE(panel->coinGroup->ActiveSelf());
    EXPECT_EQ(panel->countText->text, "2");
    // The back key leaves it alone.
    s.p.flow->BackBtn();
    EXPECT_TRUE(panel->isActiving);
    // Use plays an owned wild card.
    panel->UseWild();
    // The wild card needs time to reach the waste; the wait ends once the board has settled and
    // fails after 5 s.
    ASSERT_TRUE(s.p.world.RunUntil([&] { return s.p.Settled(); }, 5));
    EXPECT_FALSE(panel->isActiving);
    EXPECT_FALSE(WildTipPanel::tipShow);
    EXPECT_EQ(PlayerInfo::GetInstance()->wildCardCount, 1);
    ASSERT_NE(s.p.Open(), nullptr);
    EXPECT_TRUE(CardCtrl::IsWildCard(*s.p.Open()));
}

TEST(WildSuggestion, WithoutWildCardsThePriceShowsAndAfterCloseNothingMoreIsSuggested) {
    WildSuggestion s;
    PlayerInfo::GetInstance()->wildCardCount = 0;
    s.p.TapAndSettle(s.stock);
    WildTipPanel* panel = s.Panel();
    ASSERT_TRUE(panel->isActiving);
    EXPECT_FALSE(panel->countGroup->ActiveSelf());
    EXPECT_TRUE(panel->coinGroup->ActiveSelf());
    // Compared with the streak's own price and not a fixed number, so the check holds if prices
    // change.
    EXPECT_EQ(panel->coinText->text, Model::numberHandle(std::to_string(s.streak->WildCardPriceJudge())));
    panel->CloseBtnClick();
    EXPECT_FALSE(panel->isActiving);
    // The next draw goes ahead, and so does one after a new level's reset of the level flag.
    const int stock = s.p.model->handCardList.Count();
    s.p.TapAndSettle(s.p.model->handCardList[0].Get());
    EXPECT_EQ(s.p.model->handCardList.Count(), stock - 1);
    // Raises canShowWildTip again. The draw still goes ahead, so it is the earlier close that
    // keeps the suggestion away, not the level flag.
    s.Arm();
    s.p.TapAndSettle(s.p.model->handCardList[0].Get());
    EXPECT_EQ(s.p.model->handCardList.Count(), stock - 2);
    EXPECT_FALSE(panel->isActiving);
}

TEST(WildSuggestion, TheToggleTurnsItOffAndSavesAtOnce) {
    WildSuggestion s;
    s.p.TapAndSettle(s.stock);
    WildTipPanel* panel = s.Panel();
    ASSERT_TRUE(panel->isActiving);
    // The toggle works in reverse: switching it on sets ShowWildTip to false.
    panel->toggle->SetIsOn(true);
    EXPECT_FALSE(PlayerInfo::GetInstance()->ShowWildTip());
    EXPECT_FALSE(DataFile::Load<bool>("showWildTip"));
    // Hidden directly and not through CloseBtnClick, so the refusal that a close leaves behind
    // cannot explain why the next draw goes ahead. tipShow is then cleared by hand.
    panel->PANEL_ACTIVE_Hide();
    WildTipPanel::tipShow = false;
    const int stock = s.p.model->handCardList.Count();
    s.p.TapAndSettle(s.p.model->handCardList[0].Get());
    EXPECT_EQ(s.p.model->handCardList.Count(), stock - 1);
    EXPECT_FALSE(panel->isActiving);
}
