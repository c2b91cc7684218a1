// Scenario tests of one level: the deal, taps on the board and the stock,
// the uncovering, the automatic add-N and wild plays, the rope pair and the
// win at the end of the last animation.
#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "game/ui/NoAdsPanel.h"

using namespace game;
using flowtest::C;
using flowtest::LevelJson;
using flowtest::PlayWorld;

namespace {

// Card 0 (5 of diamonds) lies under 1 (4 of clubs) and 2 (6 of hearts);
// the stock draws a 3, then a 7.
std::string Pyramid() {
    return LevelJson({{0, 0, 0, CardType::FixedCard, 5, 1, {1, 2}},
                      {1, -75, 60, CardType::FixedCard, 4, 2},
                      {2, 75, 60, CardType::FixedCard, 6, 3}},
                     {{3, 4}, {7, 4}}, 2);
}

}  // namespace

TEST(LevelPlay, DealLaysOutTheStockFlipsTheFreeCardsAndDrawsTheFirstCard) {
    PlayWorld p;
    ASSERT_TRUE(p.Enter(Pyramid()));
    EXPECT_EQ(p.flow->gameState, GameState::Licensing);
    EXPECT_EQ(p.anim->flipCardCount, 2);
    EXPECT_EQ(p.model->handCardList.Count(), 2);
    // Taps are refused while the board is dealt.
    p.Tap(p.Card(1));
    EXPECT_EQ(p.model->tableCard.Count(), 3);

    ASSERT_TRUE(p.world.RunUntil([&] { return p.flow->gameState == GameState::Gaming && p.Settled(); }, 10));
    EXPECT_TRUE(p.flow->gameStart);
    ASSERT_NE(p.Open(), nullptr);
    EXPECT_EQ(p.Open()->rank, 3);
    EXPECT_EQ(p.Open()->tokenFactor, TokenFactor::OpenCard);
    EXPECT_EQ(p.Open()->GetTransform()->Parent(), PlayPanel::GetInstance()->removeField->GetTransform());
    EXPECT_EQ(p.model->handCardList.Count(), 1);
    EXPECT_EQ(p.Card(1)->faceUp, 1);
    EXPECT_EQ(p.Card(2)->faceUp, 1);
    EXPECT_EQ(p.Card(0)->faceUp, 0);
    EXPECT_EQ(p.Card(0)->tokenFactor, TokenFactor::Covered);
}

TEST(LevelPlay, TapsPlayMatchingCardsRefuseOthersDrawAndWinAtTheLastLanding) {
    PlayWorld p;
    p.Deal(Pyramid());
    // 6 on a 3: refused, nothing changes.
    p.TapAndSettle(p.Card(2));
    EXPECT_EQ(p.model->tableCard.Count(), 3);
    EXPECT_EQ(p.Open()->rank, 3);

    p.TapAndSettle(p.Card(1));
    EXPECT_EQ(p.Open()->ID, 1);
    EXPECT_EQ(p.model->tableCard.Count(), 2);
    EXPECT_EQ(p.Card(0)->tokenFactor, TokenFactor::Covered);

    // A tap on the stock draws its first card.
    p.TapAndSettle(p.model->handCardList[0].Get());
    EXPECT_EQ(p.Open()->rank, 7);
    EXPECT_TRUE(p.model->handCardList.Empty());
    EXPECT_EQ(PlayPanel::GetInstance()->Flip, 1);

    // Playing the 6 frees the 5, which turns over.
    p.TapAndSettle(p.Card(2));
    EXPECT_EQ(p.Card(0)->tokenFactor, TokenFactor::Free);
    EXPECT_EQ(p.Card(0)->faceUp, 1);

    // The last card empties the table; the win waits for its landing.
    p.Tap(p.Card(0));
    EXPECT_TRUE(p.model->tableCard.Empty());
    EXPECT_TRUE(p.anim->isJumping);
    EXPECT_EQ(p.flow->gameState, GameState::Gaming);
    ASSERT_TRUE(p.world.RunUntil([&] { return !p.anim->isJumping; }, 2));
    EXPECT_EQ(p.flow->gameState, GameState::Account);
    EXPECT_TRUE(p.flow->isWin);
    // The next level opens on the first win.
    EXPECT_EQ(LevelDate::GetInstance()->levelStarMark[5], 0);
    // A win with no stock left: one score entry, 200.
    ASSERT_EQ(p.levels->streakBonus->handCardMarkList.Count(), 1);
    EXPECT_EQ(p.levels->streakBonus->handCardMarkList[0], 200);
    // The sweep starts 0.7 s later; the open card's lift, 1 s, then the 1 s of the stars.
    ASSERT_TRUE(p.world.RunUntil([&] { return p.flow->gameState == GameState::Win; }, 4));
}

TEST(LevelPlay, WithTheStockEmptyAndNoMoveLeftTheGameWaitsInPlay) {
    PlayWorld p;
    // The first stock card is made playable at the deal: the 3 goes on the 2, then nothing goes.
    p.Deal(LevelJson({{0, 0, 0, CardType::FixedCard, 9, 1}, {1, 400, 0, CardType::FixedCard, 2, 1}}, {{3, 4}}, 1));
    EXPECT_TRUE(p.model->handCardList.Empty());
    p.TapAndSettle(p.Card(1));
    p.TapAndSettle(p.Card(0));
    p.world.RunFor(2);
    EXPECT_EQ(p.flow->gameState, GameState::Gaming);
    EXPECT_EQ(p.model->tableCard.Count(), 1);
}

TEST(LevelPlay, AFreedAddNCardThatFreesAnotherPlaysBothAndTheWinComesAtTheirEnd) {
    PlayWorld p;
    // 2 (add-N 1) lies under 1 (add-N 1) under 0 ... from the top: 4 of clubs on two add-N cards.
    p.Deal(LevelJson({{0, 0, 0, CardType::AddNCard, 1, 0, {1}},
                      {1, 0, 60, CardType::AddNCard, 1, 0, {2}},
                      {2, 0, 120, CardType::FixedCard, 4, 2}},
                     {{3, 4}}, 1));
    p.Tap(p.Card(2));
    EXPECT_TRUE(p.anim->isAddCardTweening);
    // The second add-N waits in the queue while the first deals.
    EXPECT_TRUE(p.anim->AddNWildRemoveSortIDList.Contains(0));
    ASSERT_TRUE(p.world.RunUntil([&] { return p.flow->gameState == GameState::Account; }, 10));
    EXPECT_TRUE(p.model->tableCard.Empty());
    EXPECT_EQ(p.model->handCardList.Count(), 2);
    EXPECT_FALSE(p.anim->isAddCarding);
    EXPECT_FALSE(p.anim->isAddCardTweening);
}

TEST(LevelPlay, ARevealedWildCardPlaysItself) {
    PlayWorld p;
    p.Deal(LevelJson({{0, 0, 0, CardType::WildCard, 0, 0, {1}}, {1, 0, 60, CardType::FixedCard, 4, 2}}, {{3, 4}}, 1));
    p.Tap(p.Card(1));
    ASSERT_TRUE(p.world.RunUntil([&] { return p.flow->gameState == GameState::Account; }, 10));
    EXPECT_EQ(p.Open()->ID, 0);
    EXPECT_FALSE(p.anim->isDoubleWildCarding);
}

TEST(LevelPlay, ARopePairPlaysTogetherAndWinsAtThePartnersLanding) {
    PlayWorld p;
    p.Deal(LevelJson({{0, -200, 0, CardType::FixedCard, 4, 2}, {1, 200, 0, CardType::FixedCard, 9, 1}}, {{3, 4}}, 1,
                     {{0, 1}}));
    p.Tap(p.Card(0));
    EXPECT_TRUE(p.anim->isPairing);
    // The first landing still finds the partner on the table.
    ASSERT_TRUE(p.world.RunUntil([&] { return p.Card(1)->cardState == CardState::removing; }, 2));
    EXPECT_EQ(p.flow->gameState, GameState::Gaming);
    ASSERT_TRUE(p.world.RunUntil([&] { return p.flow->gameState == GameState::Account; }, 2));
    EXPECT_EQ(p.Open()->ID, 1);
}

TEST(LevelPlay, ABoardOfOnlyOpenCardsStillReachesPlay) {
    PlayWorld p;
    // No card turns at the deal: the deal goes straight on to the first draw.
    p.Deal(LevelJson({{0, 0, 0, CardType::OpenCard, 5, 1}}, {}, 0));
    EXPECT_EQ(p.flow->gameState, GameState::Gaming);
    EXPECT_EQ(p.model->handCardList.Count(), 9);
}

TEST(LevelPlay, ARejectedOrMissingFileChangesNothingAndShowsTheNotice) {
    for (std::string text : {std::string(), std::string("{not json"),
                             LevelJson({{0, 0, 0, CardType::FixedCard, 5, 1, {7}}}, {}, 3)}) {
        PlayWorld p;
        p.flow->gameState = GameState::Waiting;
        EXPECT_FALSE(p.Enter(text)) << text;
        EXPECT_EQ(p.flow->gameState, GameState::Waiting);
        EXPECT_TRUE(p.model->fieldCard.Empty());
        EXPECT_FALSE(PlayPanel::GetInstance()->isActiving);
        EXPECT_TRUE(NoAdsPanel::GetInstance()->isShowing);
        EXPECT_EQ(NoAdsPanel::GetInstance()->tipsType, TipsType::NoNetToDown);
    }
}

TEST(LevelPlay, ADealWhosePlayScreenClosedStartsNoPlay) {
    PlayWorld p;
    ASSERT_TRUE(p.Enter(Pyramid()));
    PlayPanel::GetInstance()->Close();
    p.world.RunFor(4);
    EXPECT_EQ(p.flow->gameState, GameState::Licensing);
    EXPECT_EQ(p.Open(), nullptr);
    EXPECT_TRUE(p.model->handCardList.Empty());  // closing the screen tore the level down
}

TEST(LevelPlay, ASecondWinTestInTheSameFrameDoesNothing) {
    PlayWorld p;
    p.Deal(LevelJson({{0, 0, 0, CardType::FixedCard, 4, 2}}, {{3, 4}, {8, 1}}, 2));
    p.Tap(p.Card(0));
    ASSERT_TRUE(p.world.RunUntil([&] { return p.flow->gameState == GameState::Account; }, 2));
    auto* streak = p.levels->streakBonus.Get();
    // One stock card left: one coin entry and two score entries, made once.
    EXPECT_EQ(streak->handCardMoneyList.Count(), 1);
    EXPECT_EQ(streak->handCardMarkList.Count(), 2);
    p.flow->JudgeIsWin();
    p.anim->EndIsCardTweening();
    EXPECT_EQ(streak->handCardMoneyList.Count(), 1);
    EXPECT_EQ(streak->handCardMarkList.Count(), 2);
    EXPECT_EQ(p.flow->gameState, GameState::Account);
}
