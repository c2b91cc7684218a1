// The streak awards' animations on the fake clock: when coins are credited,
// what a speed-up shortens, where an awarded card lands and when it hands
// back, and the coin burst of a reward-level card.
#include <cmath>

#include <gtest/gtest.h>

#include "game/animation/ObjAnimCtrl.h"
#include "game/core/data/PlayerInfo.h"
#include "tests/game/play/flow/PlayWorld.h"

using namespace game;
using flowtest::C;
using flowtest::LevelJson;
using flowtest::PlayWorld;

namespace {

StreakBonus& Streak() { return *LevelManager::getinstance()->streakBonus; }

// One free card that never matches, and a stock of `stock` cards.
std::string Board(int stock) {
    return LevelJson({{0, 0, 200, CardType::FixedCard, 10, 2}}, {{3, 4}}, stock);
}

int Taken(int before) {
    const int after = ObjAnimCtrl::GetInstance()->CurrentBigMoneyPoolIndex();
    return (after - before + 50) % 50;
}

}  // namespace

TEST(StreakAwardAnim, CoinsAreCreditedHalfASecondIntoTheBurst) {
    struct Case {
        bool isDouble, speedUp;
        int coins, paid;
        float creditAt;  // the icon pop (0.5 s, a fifth sped up) and 0.5 s into the burst
    };
    for (const Case& c : {Case{false, false, 10, 200, 1.0f}, Case{true, false, 20, 400, 1.0f},
                          Case{false, true, 10, 200, 0.6f}}) {
        PlayWorld p;
        p.Deal(Board(3));
        StreakBonus& s = Streak();
        const int money = PlayerInfo::GetInstance()->Money();
        const int pool = ObjAnimCtrl::GetInstance()->CurrentBigMoneyPoolIndex();
        p.anim->AwardMoneyAnim_new(s.awardImage, c.isDouble, c.speedUp);
        p.world.RunFor(c.creditAt - 0.05f);
        EXPECT_EQ(s.collectMoney, 0);
        EXPECT_EQ(Taken(pool), c.coins);
        p.world.RunFor(0.1f);
        EXPECT_EQ(s.preClickHitAwardMoney, c.paid);
        EXPECT_EQ(s.collectMoney, c.paid);
        EXPECT_EQ(PlayerInfo::GetInstance()->Money(), money + c.paid);
        // The coin flight keeps its 1.2 s whatever the speed.
        eng::SpriteRenderer* coin = ObjAnimCtrl::GetInstance()->bigMoneyObjPoolList[pool].Get();
        const float target = PlayPanel::GetInstance()->moneyImage->GetTransform()->Position().x;
        p.world.RunFor(0.9f);
        EXPECT_GT(std::abs(coin->GetTransform()->Position().x - target), 0.01f);
    }
}

TEST(StreakAwardAnim, ACardAwardLandsAtItsDrawnSlotAndOnlyThenHandsBack) {
    struct Case {
        int stock, index;
        float x;
    };
    for (const Case& c : {Case{3, 2, -30}, Case{24, 22, -285}}) {
        PlayWorld p;
        p.Deal(Board(c.stock));
        StreakBonus& s = Streak();
        s.curAwardType = AwardType::HandCard;
        s.GetAward(AwardType::HandCard, false, false);
        Card* card = s.awardrevokeCardStack.top().Get();
        EXPECT_TRUE(p.anim->isAwardCarding);
        EXPECT_TRUE(p.flow->isTweening());
        // The board empties meanwhile: the win waits for the landing.
        p.model->tableCard.Clear();
        p.world.Random().ScriptInts({c.index});
        p.world.RunFor(0.55);
        EXPECT_EQ(card->tokenFactor, TokenFactor::ToStock);
        ASSERT_TRUE(p.world.RunUntil([&] { return !p.anim->isAwardCarding; }, 3));
        EXPECT_EQ(p.flow->gameState, GameState::Account);
        EXPECT_FLOAT_EQ(card->GetTransform()->LocalPosition().x, c.x);
        EXPECT_EQ(p.model->handCardList.IndexOf(eng::Ref<Card>(card)), c.index);
        EXPECT_EQ(card->tokenFactor, TokenFactor::ToStock);  // the 1.1 s scale ends after the 1 s flight
        p.world.RunFor(0.15);
        EXPECT_EQ(card->tokenFactor, TokenFactor::Stock);
        EXPECT_EQ(card->GetGameObject()->Tag(), "Untagged");
    }
}

TEST(StreakAwardAnim, TheSecondCardOfADoubleAwardLiesBehindTheFirst) {
    for (int first : {0, 1, 3}) {
        PlayWorld p;
        p.Deal(Board(4));  // three left in the stock, five with the award
        StreakBonus& s = Streak();
        s.GetAward(AwardType::WildCard, true, false);
        ASSERT_EQ(s.awardrevokeCardStack.size(), 2u);
        Card* b = s.awardrevokeCardStack.top().Get();
        s.awardrevokeCardStack.pop();
        Card* a = s.awardrevokeCardStack.top().Get();
        p.world.Random().ScriptInts({first});
        ASSERT_TRUE(p.world.RunUntil([&] { return !p.anim->isAwardCarding; }, 3));
        const int ia = p.model->handCardList.IndexOf(eng::Ref<Card>(a));
        const int ib = p.model->handCardList.IndexOf(eng::Ref<Card>(b));
        EXPECT_EQ(ia, first);
        EXPECT_GT(ib, ia);
        EXPECT_EQ(a->type, CardType::WildCard);
        EXPECT_EQ(p.anim->index1, first);
    }
}

TEST(StreakAwardAnim, RewardLevelCardsBurstCoinsByTheirLevel) {
    PlayWorld p;
    p.Deal(Board(3));
    auto& marks = LevelDate::GetInstance()->levelStarMark;
    marks.Clear();
    for (int i = 0; i < 100; ++i) marks.Add(0);  // progress ticket 2000
    // The counter counts up once the first coin arrives.
    p.Card(0)->rewardLevel = 0;
    p.anim->AwardCardMoney(p.Card(0));
    EXPECT_EQ(p.flow->rewardCoins, 20);
    p.world.RunFor(2.5);
    EXPECT_EQ(PlayPanel::GetInstance()->rewardCoinsShown, 20);

    struct Case {
        int rewardLevel, coins, gained;
    };
    for (const Case& c : {Case{0, 4, 20}, Case{1, 8, 30}, Case{2, 12, 40}, Case{3, 11, 49}}) {  // 0.01 + 0.015 is a shade below 0.025 in single precision
        const int pool = ObjAnimCtrl::GetInstance()->CurrentBigMoneyPoolIndex();
        const int before = p.flow->rewardCoins;
        p.Card(0)->rewardLevel = c.rewardLevel;
        p.anim->AwardCardMoney(p.Card(0));
        EXPECT_EQ(Taken(pool), c.coins) << c.rewardLevel;
        EXPECT_EQ(p.flow->rewardCoins - before, c.gained) << c.rewardLevel;
    }
}
