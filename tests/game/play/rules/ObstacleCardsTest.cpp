// Numbered cards, bombs, mirrors and ice cards reacting to plays through
// taps, their reversal on undo, the ice throw and the missed-move swing.
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/play/rules/Boom.h"
#include "game/play/rules/Ice.h"
#include "game/play/rules/Mirror.h"
#include "game/ui/BoomPanel.h"
#include "game/ui/TipsPanel.h"
#include "tests/game/play/flow/PlayWorld.h"

using namespace game;
using flowtest::C;
using flowtest::LevelJson;
using flowtest::PlayWorld;

namespace {

ObstacleCardCtrl& Obstacles() { return *ObstacleCardCtrl::GetInstance(); }
StreakBonus& Streak() { return *LevelManager::getinstance()->streakBonus; }

// Ids: 0 a 4♦ to play, 1 a numbered K♦ (red, rising), 2 a bomb at 17,
// 3 a mirror, 4 a numbered A♣ (black, falling), 5 a wild card, 6 a 10♣
// that never fits; the stock draws 3♠, then 5♠, 9♠.
std::string Obstacled() {
    return LevelJson({{0, -600, 250, CardType::FixedCard, 4, 1},
                      {1, -400, 250, CardType::NumericalCard, 13, 1},
                      {2, -200, 250, CardType::BoomCard, 17, 0},
                      {3, 0, 250, CardType::MirrorCard, 0, 0},
                      {4, 200, 250, CardType::NumericalCard, 1, 2},
                      {5, 400, 250, CardType::WildCard, 0, 0},
                      {6, 600, 250, CardType::FixedCard, 10, 2}},
                     {{3, 4}, {5, 4}, {9, 4}}, 3);
}

struct State {
    int k, a, bomb, mirrorRank, mirrorSuit;
};

State Read(PlayWorld& p) {
    return {p.Card(1)->rank, p.Card(4)->rank, p.Card(2)->boom->BoomNum(), p.Card(3)->rank, p.Card(3)->suit};
}

void Expect(const State& s, const State& want, const char* what) {
    EXPECT_EQ(s.k, want.k) << what;
    EXPECT_EQ(s.a, want.a) << what;
    EXPECT_EQ(s.bomb, want.bomb) << what;
    EXPECT_EQ(s.mirrorRank, want.mirrorRank) << what;
    EXPECT_EQ(s.mirrorSuit, want.mirrorSuit) << what;
}

}  // namespace

TEST(ObstacleCards, WhatEachKindOfPlayMoves) {
    PlayWorld p;
    p.Deal(Obstacled());
    // The first automatic draw moves only the mirror.
    Expect(Read(p), {13, 1, 17, 3, 4}, "first draw");
    EXPECT_EQ(p.Card(2)->boom->BOOM_MAX_NUM, 17);

    // A board card moves everything: red 13 wraps to 1, black 1 to 13.
    p.TapAndSettle(p.Card(0));
    Expect(Read(p), {1, 13, 16, 4, 1}, "board card");

    // A stock draw moves everything too.
    p.TapAndSettle(p.model->handCardList[0].Get());
    Expect(Read(p), {2, 12, 15, 5, 4}, "stock draw");

    // A dimmed card sits out; a dimmed mirror still reflects.
    p.Card(1)->isHide = true;
    p.Card(3)->isHide = true;
    Obstacles().ObstacleCardFunction(p.Open(), TokenFactor::Stock);
    Expect(Read(p), {2, 11, 14, 5, 4}, "dimmed");
    EXPECT_EQ(p.Card(3)->mirror->suits.size(), 4u);
    p.Card(1)->isHide = false;
    p.Card(3)->isHide = false;

    // A board wild card moves only the mirror, which keeps its value.
    p.TapAndSettle(p.Card(5));
    Expect(Read(p), {2, 11, 14, 5, 4}, "board wild");
    EXPECT_EQ(p.Card(3)->mirror->suits.size(), 5u);

    // An add-N or sweeper card moves nothing.
    Card* open = p.Open();
    open->type = CardType::AddNCard;
    Obstacles().ObstacleCardFunction(open, TokenFactor::Stock);
    open->type = CardType::WildCard;
    open->GetGameObject()->SetTag("SweeperRemoveCard");
    Obstacles().ObstacleCardFunction(open, TokenFactor::Stock);
    Expect(Read(p), {2, 11, 14, 5, 4}, "add-N and sweeper");
}

TEST(ObstacleCards, NumberedCardsStepBackAndRestWhileTheWasteIsEmpty) {
    PlayWorld p;
    p.Deal(Obstacled());
    p.TapAndSettle(p.Card(0));
    ASSERT_EQ(p.Card(1)->rank, 1);
    // The undo pass with the played card back on the board.
    p.Card(0)->tokenFactor = TokenFactor::Free;
    Obstacles().RevokeFunction(p.Card(0));
    EXPECT_EQ(p.Card(1)->rank, 13);
    EXPECT_EQ(p.Card(4)->rank, 1);
    EXPECT_EQ(p.Card(2)->boom->BoomNum(), 16);  // above 15 a bomb is not raised again
    EXPECT_EQ(p.Card(3)->rank, 3);              // the mirror gives back its value

    // No step while the waste holds no card.
    eng::Transform* waste = PlayPanel::GetInstance()->removeField->GetTransform();
    std::vector<eng::Transform*> moved;
    while (waste->ChildCount() > 0) {
        moved.push_back(waste->GetChild(0));
        waste->GetChild(0)->SetParent(PlayPanel::GetInstance()->GetTransform());
    }
    Obstacles().NumericalCard(p.Card(1), 1);
    EXPECT_EQ(p.Card(1)->rank, 13);
    for (auto* t : moved) t->SetParent(waste);
}

TEST(ObstacleCards, AFaceDownBombDoesNotStopTheUndoPass) {
    PlayWorld p;
    p.Deal(LevelJson({{0, -400, 250, CardType::FixedCard, 4, 1},
                      {1, -200, 250, CardType::BoomCard, 12, 0},
                      {2, 0, 250, CardType::NumericalCard, 5, 3}},
                     {{3, 4}, {9, 4}}, 2));
    p.TapAndSettle(p.Card(0));
    EXPECT_EQ(p.Card(2)->rank, 6);
    p.Card(1)->SetFaceUp(0);
    p.Card(0)->tokenFactor = TokenFactor::Free;
    Obstacles().RevokeFunction(p.Card(0));
    EXPECT_EQ(p.Card(2)->rank, 5);
}

TEST(ObstacleBombs, CountdownUndoLimitsAndWarningBands) {
    PlayWorld p;
    p.Deal(LevelJson({{0, -400, 250, CardType::BoomCard, 16, 0}, {1, 0, 250, CardType::BoomCard, 12, 0}}, {{3, 4}}, 2));
    ObjAnimCtrl* objs = ObjAnimCtrl::GetInstance();
    Card* b16 = p.Card(0);
    Card* b12 = p.Card(1);
    objs->BoomNumAnim(b16, 1);
    EXPECT_EQ(b16->boom->BoomNum(), 15);
    objs->RevokeBoomNumAnim(b16, -1);
    EXPECT_EQ(b16->boom->BoomNum(), 16);
    objs->RevokeBoomNumAnim(b12, -1);
    EXPECT_EQ(b12->boom->BoomNum(), 12);  // never above its start

    // 10 to 9: the 0.6 s pulse joins the 1 s one.
    auto pulses = [] {
        int n = 0;
        for (const auto& t : eng::Tweens::Snapshot())
            if (t.loops == -1 && t.target.find("boomTipsImage") != std::string::npos) ++n;
        return n;
    };
    b12->boom->BoomNum(11);
    objs->BoomNumAnim(b12, 1);
    EXPECT_TRUE(b12->tipsTween1);
    EXPECT_FALSE(b12->tipsTween2);
    const int one = pulses();
    objs->BoomNumAnim(b12, 1);
    EXPECT_TRUE(b12->tipsTween1 && b12->tipsTween2);
    EXPECT_EQ(pulses(), one + 1);
    // Back to 10 and down again: the 0.6 s band starts once more.
    objs->RevokeBoomNumAnim(b12, -1);
    EXPECT_FALSE(b12->tipsTween1 || b12->tipsTween2);
    objs->BoomNumAnim(b12, 1);
    EXPECT_TRUE(b12->tipsTween2);
}

TEST(ObstacleBombs, TwoBombsReachingZeroTogetherGiveOneExplosion) {
    PlayWorld p;
    p.Deal(LevelJson({{0, -400, 250, CardType::FixedCard, 4, 1},
                      {1, -200, 250, CardType::BoomCard, 5, 0},
                      {2, 0, 250, CardType::BoomCard, 5, 0},
                      {3, 200, 250, CardType::BoomCard, 5, 0}},
                     {{3, 4}, {9, 4}}, 2));
    p.Card(1)->boom->BoomNum(1);
    p.Card(2)->boom->BoomNum(1);
    p.Card(3)->boom->BoomNum(3);
    BoomPanel* panel = BoomPanel::GetInstance();
    panel->openCount = 0;
    p.Tap(p.Card(0));
    EXPECT_EQ(p.flow->gameState, GameState::Lose);
    EXPECT_TRUE(p.Card(1)->boom->isBoom);
    EXPECT_FALSE(p.Card(2)->boom->isBoom);
    EXPECT_EQ(Obstacles().boom.Get(), p.Card(1)->boom.Get());
    EXPECT_TRUE(p.Card(3)->tipsTween3);
    p.world.RunFor(1.9);
    EXPECT_EQ(panel->openCount, 0);
    p.world.RunFor(0.3);
    EXPECT_EQ(panel->openCount, 1);
    p.world.RunFor(2);
    EXPECT_EQ(panel->openCount, 1);
}

TEST(ObstacleMirrors, ReflectionsBreakAndRandomValue) {
    PlayWorld p;
    p.Deal(LevelJson({{0, -400, 250, CardType::MirrorCard, 0, 0},
                      {1, -200, 250, CardType::ColorCard, 0, 3},
                      {2, 0, 250, CardType::DoublePointCard, 405, 2},
                      {3, 200, 250, CardType::WildCard, 0, 0}},
                     {{3, 4}, {9, 4}}, 2));
    Card* m = p.Card(0);
    Obstacles().MirrorCard(m, p.Card(1));
    EXPECT_EQ(m->rank, 0);
    EXPECT_EQ(m->suit, p.Card(1)->suit);
    Obstacles().MirrorCard(m, p.Card(2));
    EXPECT_EQ(m->rank, p.Card(2)->rank);
    EXPECT_EQ(m->suit, 2);
    // Wild open card, never reflected, only the bottom card in the waste: a drawn value.
    m->mirror->suits = {};
    m->mirror->ranks = {};
    p.world.Random().ScriptInts({7, 2});
    Obstacles().MirrorCard(m, p.Card(3));
    EXPECT_EQ(m->rank, 7);
    EXPECT_EQ(m->suit, 2);
    Obstacles().MirrorCardBack(m);
    EXPECT_EQ(m->rank, p.Card(2)->rank);

    // A tap on the mirror breaks it without a match test; the timeline runs
    // the crack stages, the fall and the card's own face again.
    eng::Ref<Mirror> mirror = m->mirror;
    p.Tap(m);
    EXPECT_FALSE(m->mirror);
    EXPECT_EQ(m->cardState, CardState::mirrorBroken);
    p.world.RunFor(0.15);
    ASSERT_GE(mirror->cardBgs.size(), 2u);
    EXPECT_EQ(m->cardBg->sprite, mirror->cardBgs[1]);
    p.world.RunFor(0.5);
    EXPECT_EQ(m->cardState, CardState::none);
    EXPECT_TRUE(mirror);
    p.world.RunFor(1.3);
    EXPECT_FALSE(mirror);
    // The card stays on the board with its last value; an undo does not bring the mirror back.
    EXPECT_EQ(m->rank, p.Card(2)->rank);
    EXPECT_TRUE(p.model->tableCard.Contains(eng::Ref<Card>(m)));
    m->tokenFactor = TokenFactor::Free;
    Obstacles().RevokeFunction(p.Card(3));
    EXPECT_FALSE(m->mirror);
}

TEST(ObstacleIce, ThrowsTakeLayersOffAndThreeLayersTakeThreeHits) {
    PlayWorld p;
    // The ice card straight above the waste (steep) with three layers; the stock 3, 4, 2, 6.
    // The other card is a 2, so the first stock card already matches and stays.
    p.Deal(LevelJson({{0, 150, 250, CardType::IceCard, 3, 0}, {1, -600, 250, CardType::FixedCard, 2, 2}},
                     {{3, 4}, {4, 4}, {2, 1}, {6, 3}}, 4));
    Card* ice = p.Card(0);
    ice->rank = 4;
    ice->suit = 2;
    eng::Ref<Ice> overlay = ice->ice;
    ASSERT_TRUE(overlay);
    Card* thrown = p.Open();
    const eng::Vector3 at = ice->GetTransform()->Position(), from = thrown->GetTransform()->Position();
    p.Tap(ice);
    EXPECT_TRUE(overlay->isIceTweening);
    // The history is cut; only the draw that refilled the waste is on record.
    EXPECT_EQ(p.model->revokeCardStack.Count(), 1);
    EXPECT_EQ(Streak().currentHitsIndex, 1);
    // The only waste card was spent: the next stock card is drawn.
    ASSERT_NE(p.Open(), nullptr);
    EXPECT_EQ(p.Open()->rank, 4);
    p.world.RunFor(0.25);
    EXPECT_EQ(ice->iceCount, 3);
    p.world.RunFor(0.1);
    EXPECT_EQ(ice->iceCount, 2);
    p.world.RunFor(0.5);
    EXPECT_FALSE(overlay->isIceTweening);  // no piece moves with three layers: cleared at 0.5 s
    EXPECT_TRUE(overlay->ices[0] && overlay->ices[3]);
    ASSERT_LT(std::abs(at.x - from.x), 2.f);
    p.world.RunFor(2.5);
    EXPECT_NEAR(thrown->GetTransform()->Position().x, at.x + 25 * (at.x - from.x), 0.01f);
    EXPECT_NEAR(thrown->GetTransform()->Position().y, at.y + 25, 0.01f);

    p.world.RunFor(1);
    p.TapAndSettle(p.model->handCardList[0].Get());  // a 2 over the 4
    p.world.RunFor(0.2);
    ice->rank = 3;
    p.Tap(ice);  // 3 on the 2: the outer layer
    p.world.RunFor(0.9);
    EXPECT_EQ(ice->iceCount, 1);
    EXPECT_FALSE(overlay->ices[0] || overlay->ices[1] || overlay->ices[2]);
    EXPECT_TRUE(overlay->ices[3]);
    p.TapAndSettle(p.model->handCardList[0].Get());  // a 6
    p.world.RunFor(0.2);
    ice->rank = 5;
    p.Tap(ice);  // 5 on the 6: the inner layer
    p.world.RunFor(0.9);
    EXPECT_EQ(ice->iceCount, 0);
    EXPECT_FALSE(overlay->ices[3] || overlay->ices[4] || overlay->ices[5]);
    EXPECT_EQ(ice->type, CardType::IceCard);
    p.world.RunFor(0.5);
    EXPECT_EQ(ice->type, CardType::NormalCard);
    EXPECT_FALSE(ice->ice);
}

TEST(ObstacleIce, AnIceHitOnTheLastWasteCardWithAnEmptyStockLeavesTheWasteEmpty) {
    PlayWorld p;
    p.Deal(LevelJson({{0, -500, 250, CardType::IceCard, 1, 0}, {1, 500, 250, CardType::FixedCard, 4, 1}}, {{3, 4}}, 1));
    Card* ice = p.Card(0);
    ice->rank = 4;
    Card* thrown = p.Open();
    const eng::Vector3 at = ice->GetTransform()->Position(), from = thrown->GetTransform()->Position();
    p.Tap(ice);
    EXPECT_EQ(p.Open(), nullptr);
    EXPECT_EQ(p.flow->gameState, GameState::Gaming);
    // Nothing to play on: taps are refused without harm.
    p.Tap(p.Card(1));
    p.world.RunFor(4.5);
    EXPECT_TRUE(p.model->tableCard.Contains(eng::Ref<Card>(p.Card(1))));
    EXPECT_EQ(ice->type, CardType::NormalCard);
    // A drifting throw: 40 units aside, 3 up, over 4 s.
    EXPECT_NEAR(thrown->GetTransform()->Position().x, at.x > from.x ? at.x + 40 : at.x - 40, 0.01f);
    EXPECT_NEAR(thrown->GetTransform()->Position().y, at.y + 3, 0.01f);
}

TEST(ObstacleSwing, ADrawSwingsTheCardsThatFittedAndATapPlaysOneAtOnce) {
    PlayWorld p;
    p.Deal(LevelJson({{0, -300, 250, CardType::FixedCard, 4, 1}, {1, 300, 250, CardType::FixedCard, 10, 2}},
                     {{3, 4}, {5, 4}, {9, 4}}, 3));
    TipsPanel* tips = TipsPanel::GetInstance();
    tips->isRevokeTipsOn = false;
    tips->lastTip.clear();
    p.Tap(p.model->handCardList[0].Get());
    EXPECT_EQ(p.Card(0)->cardState, CardState::swing);
    EXPECT_NE(p.Card(1)->cardState, CardState::swing);
    EXPECT_TRUE(p.anim->isSwing);
    // The undo tip shows once; closed beside its spot it leaves the board to play.
    EXPECT_EQ(tips->lastTip, "CheckRevokeTips");
    EXPECT_EQ(tips->tipsIndex, 6);
    EXPECT_TRUE(tips->isActiving);
    tips->TipsOFF(false);
    EXPECT_FALSE(tips->isRevoking);
    ASSERT_TRUE(p.world.RunUntil([&] { return !p.anim->isFlopingHandCard; }, 2));
    p.Tap(p.Card(0));
    EXPECT_EQ(p.Open(), p.Card(0));
    EXPECT_FALSE(p.anim->isSwing);

    // A draw with nothing that fitted: no swing, no tip.
    p.world.RunFor(1);
    tips->lastTip.clear();
    p.TapAndSettle(p.model->handCardList[0].Get());
    EXPECT_EQ(tips->lastTip, "");
    EXPECT_NE(p.Card(1)->cardState, CardState::swing);
}
