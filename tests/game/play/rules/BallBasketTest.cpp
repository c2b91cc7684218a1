// The ball basket: the swing, the pops with their jolt and pooled effect, the
// win display, the coin bubbles, the rank draw, and ball levels played through taps.
#include <set>

#include <gtest/gtest.h>

#include "engine/math/Num.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/rules/BallBasket.h"
#include "game/play/rules/StreakBonus.h"
#include "tests/game/play/flow/PlayWorld.h"

using namespace game;
using flowtest::C;
using flowtest::LevelJson;
using flowtest::PlayWorld;

namespace {

// An angle above 180 is read as a turn the other way, so 352 becomes -8. Without this the checks
// below for negative turns, such as -8 after an odd pop, would compare against 352.
float SignedZ(const eng::Transform* t) {
    const float z = t->LocalEulerAngles().z;
    return z > 180 ? z - 360 : z;
}

// Reads x alone and takes it for the whole scale, so a part that grew unevenly would not be
// noticed here.
float ScaleOf(const eng::Ref<eng::Transform>& t) { return t->LocalScale().x; }

BallBasket* Basket() { return InterfaceCtrl::GetInstance()->ballBasket.Get(); }

// Plain cards of the play screen's pool, put straight into balls.
Card* Ball(PlayWorld& p, int index, int rank, int suit = 1) {
    // The card comes from the model without a level entry, so rank and suit are written by hand
    // before it is pushed into the ball.
    Card* c = p.model->GenerateCard(CardType::FixedCard, 0);
    c->rank = rank;
    c->suit = suit;
    Basket()->PushCard(c, index, false);
    return c;
}

// A one-list level with the listed ball cards (rank, suit) and ballCardCount.
std::string WithBalls(std::string json, const std::vector<std::pair<int, int>>& balls, int count) {
    // Works by text replacement on the level's JSON, so both searched pieces must be there exactly
    // as written: a failed find gives npos, and replace then throws. Just the first match is
    // changed, which is why it suits levels with one list. The count is passed apart from the
    // cards, so a test can ask for more balls than it lists.
    const std::string from = "\"ballCardCount\":0";
    json.replace(json.find(from), from.size(), "\"ballCardCount\":" + std::to_string(count));
    std::string list;
    // The comma goes before each entry but the first: {4,2} and {10,3} become
    // {"rank":4,"suit":2},{"rank":10,"suit":3}.
    for (size_t i = 0; i < balls.size(); ++i)
        list += std::string(i ? "," : "") + "{\"rank\":" + std::to_string(balls[i].first) +
                ",\"suit\":" + std::to_string(balls[i].second) + "}";
    const std::string empty = "\"BallCardList\":[]";
    json.replace(json.find(empty), empty.size(), "\"BallCardList\":[" + list + "]");
    return json;
}

void TapAt(PlayWorld& p, const eng::Transform* t) {
    // The world position goes through the main camera to get screen coordinates, so the tap takes
    // the same route as a player's touch. Press and release fall on the same point with no frame
    // between them, which leaves no room for a drag.
    eng::Vector3 s = eng::Camera::Main()->WorldToScreenPoint(t->Position());
    p.world.PointerDown({s.x, s.y});
    p.world.PointerUp({s.x, s.y});
}

}  // namespace

// The phase stays within 0 to 1 by folding the overshoot back. 1.2 is 0.2 past the end, so it
// becomes 0.8 and the direction turns to -1; -0.3 becomes 0.3 with direction 1; 0.5 is left as it
// is.
TEST(BallBasket, TheSwingReflectsAtBothEndsAndPosesBodyAndBalls) {
    PlayWorld p;
    BallBasket* b = Basket();
    ASSERT_EQ(b->ballCardPoss.size(), 6u);
    struct Case {
        float set, phase;
        int dir;
    } cases[] = {{1.2f, 0.8f, -1}, {-0.3f, 0.3f, 1}, {0.5f, 0.5f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        // The direction is put back to 1 for each case, or the -1 left by the first would carry
        // into the next.
        b->baseAniDir = 1;
        b->BaseAni(c.set);
        EXPECT_NEAR(b->BaseAni(), c.phase, 1e-5);
        EXPECT_EQ(b->baseAniDir, c.dir);
    }
    b->BaseAni(0.8f);
    // The phase is a blend factor between two poses: at 0.8 the body stands at y = -10 + 16 = 6
    // and is turned by -6 + 9.6 = 3.6 degrees.
    EXPECT_NEAR(b->basketRt->LocalPosition().y, -10 + 0.8f * 20, 1e-3);
    EXPECT_NEAR(SignedZ(b->basketRt.Get()), -6 + 0.8f * 12, 1e-3);
    // Each ball has its own turning range, read here from the basket, so the check still holds
    // when the ranges are tuned.
    const eng::Vector2 r0 = b->ballRRanges[0];
    EXPECT_NEAR(SignedZ(b->ballRts[0].Get()), r0.x + 0.8f * (r0.y - r0.x), 1e-3);

    // A bare basket, with no parts at all, takes the same calls.
    auto bare = eng::GameObject::Create("bare")->AddComponent<BallBasket>();
    // The phase still folds to 0.8 without a body or balls to pose, so the basket's state does not
    // depend on its parts being bound.
    bare->BaseAni(1.2f);
    bare->ShowBasket(true);
    bare->PopCard(nullptr);
    EXPECT_NEAR(bare->BaseAni(), 0.8f, 1e-5);
}

TEST(BallBasket, OnlyAShownBasketSwingsAndLosesForce) {
    PlayWorld p;
    BallBasket* b = Basket();
    EXPECT_FALSE(b->TakesTaps());  // hidden from its creation
    // Force and phase are set by hand while the basket is hidden; half a second of frames must
    // change neither.
    b->force = 1;
    b->BaseAni(0.3f);
    p.world.RunFor(0.5);
    EXPECT_FLOAT_EQ(b->force, 1);
    EXPECT_FLOAT_EQ(b->BaseAni(), 0.3f);

    b->ShowBasket(true);
    p.world.RunFor(0.5);
    // Force drains by about 1 a second once the basket is shown: 1 less half a second leaves 0.5.
    // The tolerance takes in a frame or so of difference.
    EXPECT_NEAR(b->force, 0.5f, 0.05f);
    EXPECT_GT(b->BaseAni(), 0.3f);
}

TEST(BallBasket, PopsJoltByBallParityAndReuseThePooledEffect) {
    PlayWorld p;
    BallBasket* b = Basket();
    b->ShowBasket(true);
    Card* c0 = Ball(p, 0, 3);
    Card* c1 = Ball(p, 1, 5);
    // The third card keeps the basket from running empty, so neither pop below hides it or starts
    // the win display.
    Ball(p, 2, 7);

    b->PopCard(c0);
    EXPECT_FLOAT_EQ(b->force, 2);
    EXPECT_EQ(ScaleOf(b->ballImRts[0]), 0);
    EXPECT_EQ(b->cards[0].Get(), nullptr);
    // An effect that plays is out of the pool, so an empty pool right after a pop means that one
    // is in use.
    EXPECT_TRUE(b->boomPool.Empty());
    p.world.RunFor(0.3);
    // Popping ball 0, an even index, turns the balls the positive way, by 8 and 10 degrees, and
    // pushes the body 20 to the left of its rest position. The odd ball 1 below turns ball 0 to -8
    // instead.
    EXPECT_NEAR(SignedZ(b->ballForceRts[0].Get()), 8, 0.5);
    EXPECT_NEAR(SignedZ(b->ballForceRts[1].Get()), 10, 0.5);
    EXPECT_NEAR(b->basketForceRt->LocalPosition().x, b->basketForceRtX - 20, 0.5);
    p.world.RunFor(0.55);  // 0.85 s: the effect is back in the pool
    ASSERT_EQ(b->boomPool.Count(), 1);
    // The address is kept so that the second pop can be shown to return this very effect, not a
    // newly made one that would also give a count of 1.
    const eng::ParticleSystem* effect = b->boomPool[0].Get();
    p.world.RunFor(0.3);  // the jolt is over

    b->PopCard(c1);
    EXPECT_TRUE(b->boomPool.Empty());  // taken again
    p.world.RunFor(0.3);
    EXPECT_NEAR(SignedZ(b->ballForceRts[0].Get()), -8, 0.5);
    p.world.RunFor(0.6);
    ASSERT_EQ(b->boomPool.Count(), 1);
    EXPECT_EQ(b->boomPool[0].Get(), effect);
    EXPECT_TRUE(b->TakesTaps());  // ball 2 still holds its card
}

TEST(BallBasket, TheLastPopHidesTheBasketAndStartsTheWinDisplayAtOnce) {
    PlayWorld p;
    BallBasket* b = Basket();
    b->ShowBasket(true);
    Card* c0 = Ball(p, 0, 3);
    Card* c1 = Ball(p, 1, 5);
    b->PopCard(c0);
    // 0.2 s is well inside the first pop's effect, which takes up to 0.85 s to come back. The
    // second pop therefore has to start the win display while that effect is still out.
    p.world.RunFor(0.2);
    b->PopCard(c1);  // the first pop's effect still plays
    EXPECT_TRUE(b->boomPool.Empty());
    EXPECT_FALSE(b->TakesTaps());
    // No frame runs between the pop and these checks, so hiding the basket and starting the win
    // display must happen inside PopCard itself.
    EXPECT_EQ(b->cg->alpha, 0);
    EXPECT_FLOAT_EQ(ScaleOf(b->basketWinRt), 0.45f);
    EXPECT_TRUE(eng::Tweens::IsTweeningTarget(b->basketWinRt));

    // A tap on the win display while it plays does nothing.
    b->OnWinClick();
    p.world.RunFor(0.1);
    EXPECT_EQ(ScaleOf(b->rewardWinRt), 0);
    // It ends small at the top left; then a tap shows its coin bubble.
    p.world.RunFor(2.5);
    EXPECT_FALSE(eng::Tweens::IsTweeningTarget(b->basketWinRt));
    EXPECT_NEAR(ScaleOf(b->basketWinRt), 0.2f, 1e-3);
    // The end position is measured from the canvas's left edge, -W / 2, plus 640, so it follows
    // the canvas width instead of being a fixed x.
    const float W = InterfaceCtrl::GetInstance()->canvasSize.x;
    EXPECT_NEAR(b->basketWinRt->LocalPosition().x, -W / 2 + 640, 1e-2);
    EXPECT_NEAR(b->basketWinRt->LocalPosition().y, 470, 1e-2);
    b->OnWinClick();
    p.world.RunFor(0.25);
    EXPECT_NEAR(ScaleOf(b->rewardWinRt), 5, 1e-3);
    b->OnWinClick();  // a second tap puts it away
    p.world.RunFor(0.25);
    EXPECT_EQ(ScaleOf(b->rewardWinRt), 0);
}

TEST(BallBasket, ATapDuringAJoltStopsItAndPutsTheBubbleAway) {
    PlayWorld p;
    BallBasket* b = Basket();
    b->ShowBasket(true);
    Card* c0 = Ball(p, 0, 3);
    Ball(p, 1, 5);
    b->SetCoin(500);
    EXPECT_EQ(b->rewardTx->text, "500");
    EXPECT_EQ(b->rewardWinTx->text, "500");
    // 0.8 s covers the 0.5 s wait and the bubble's growth to full scale.
    p.world.RunFor(0.8);  // the bubble popped up 0.5 s after SetCoin
    EXPECT_NEAR(ScaleOf(b->rewardRt), 1, 1e-3);

    b->PopCard(c0);
    // The tap has to land in the middle of the jolt: after 0.3 s the parts would already be at the
    // far end of their swing.
    p.world.RunFor(0.15);
    TapAt(p, b->basketRt.Get());
    // The pose is read right after the tap, then compared 0.25 s later. Stopping the jolt freezes
    // the parts where they are; it does not return them to rest.
    const float x = b->basketForceRt->LocalPosition().x;
    const float turn = SignedZ(b->ballForceRts[0].Get());
    // The jolt's tweens are registered with the basket itself as their target, so one query on it
    // tells whether any still run.
    EXPECT_FALSE(eng::Tweens::IsTweeningTarget(b));
    p.world.RunFor(0.25);
    EXPECT_FLOAT_EQ(b->basketForceRt->LocalPosition().x, x);
    EXPECT_FLOAT_EQ(SignedZ(b->ballForceRts[0].Get()), turn);
    EXPECT_EQ(ScaleOf(b->rewardRt), 0);

    // With nothing running, a tap shows the bubble for 3 s.
    TapAt(p, b->basketRt.Get());
    // The bubble is at full scale after 0.3 s and gone at 3.1 s, just past its 3 s.
    p.world.RunFor(0.3);
    EXPECT_NEAR(ScaleOf(b->rewardRt), 1, 1e-3);
    p.world.RunFor(2.8);
    EXPECT_EQ(ScaleOf(b->rewardRt), 0);
}

TEST(BallBasket, RandomRanksAvoidHeldRanksAndHidingLeavesTheCardsAlone) {
    PlayWorld p;
    BallBasket* b = Basket();
    b->ShowBasket(true);
    // Two balls share rank 3, so three cards hold just two different ranks and 13 - 2 = 11 ranks
    // are left to draw.
    Card* held[] = {Ball(p, 0, 3), Ball(p, 1, 3), Ball(p, 2, 5)};
    eng::Random::InitState(23);
    std::set<int> seen;
    // The fixed seed makes the run repeatable, and 1000 draws are far more than 11 ranks need to
    // turn up at least once each. The later check for 0 makes sure that no draw falls outside the
    // card ranks.
    for (int k = 0; k < 1000; ++k) seen.insert(b->GetRandomRank());
    EXPECT_EQ(seen.size(), 11u);
    EXPECT_FALSE(seen.count(3) || seen.count(5) || seen.count(0));

    EXPECT_EQ(b->PeekCards().Count(), 3);
    // Hiding makes HasCard false, yet the slot list keeps its six entries and the cards stay
    // active under their ball holders. Code that reads a card after hiding can still find it
    // there.
    b->ShowBasket(false);
    EXPECT_FALSE(b->HasCard());
    EXPECT_EQ(b->cards.size(), 6u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(held[i]->GetTransform()->Parent(), b->ballCardPoss[i]->GetTransform());
        EXPECT_TRUE(held[i]->GetGameObject()->ActiveSelf());
    }
}

TEST(BallBasket, BallLevelsPlayedThroughTaps) {
    // Open card 3 after the first draw (playable on the board's 2, so the deal keeps it);
    // ball 0 holds a 4 (plays), ball 1 a 10 (does not).
    const std::string level =
        WithBalls(LevelJson({{0, 0, 0, CardType::FixedCard, 2, 1}}, {{3, 4}, {7, 4}}, 2), {{4, 2}, {10, 3}}, 2);
    {
        SCOPED_TRACE("plays and undo");
        // Each block builds its own world, which is destroyed at the closing brace. The
        // singletons' fields are therefore set after it is built and before Deal reads them.
        PlayWorld p;
        LevelDate::GetInstance()->levelStarMark[0] = 1;
        PlayerInfo::GetInstance()->revokeCount = 5;
        LevelDate::GetInstance()->firstTry = true;
        p.Deal(level);
        BallBasket* b = Basket();
        ASSERT_TRUE(b->TakesTaps());
        // The bubble shows half the ticket in whole coins: the ticket is truncated first and then
        // divided as an integer, so 301.8 would show 150.
        EXPECT_EQ(b->rewardTx->text, std::to_string(eng::num::TruncToInt(p.levels->streakBonus->ticket) / 2));
        Card* four = b->cards[0].Get();
        Card* ten = b->cards[1].Get();
        ASSERT_TRUE(four && ten);
        // The open card is 3, so the 10 is no neighbour and must stay, while the 4 plays. Trying
        // the 10 first checks it against the 3, before the open card changes.
        p.TapAndSettle(ten);
        EXPECT_EQ(b->cards[1].Get(), ten);  // no match, still in its ball
        p.TapAndSettle(four);
        EXPECT_EQ(p.Open(), four);
        EXPECT_EQ(b->cards[0].Get(), nullptr);

        // The undo button has to fade in fully before it is clicked, so the test waits for its
        // alpha to reach 1, for 2 s at most.
        ASSERT_TRUE(p.world.RunUntil([] { return PlayPanel::GetInstance()->revokeBtnAlpha == 1.f; }, 2));
        ASSERT_TRUE(PlayPanel::GetInstance()->RevokeBtnClick());
        // The ball grows back over time: at 0.15 s it must be part way, and at 0.4 s it must have
        // its full size and hold the same card again.
        p.world.RunFor(0.15);
        EXPECT_GT(ScaleOf(b->ballImRts[0]), 0.05f);
        EXPECT_LT(ScaleOf(b->ballImRts[0]), 0.95f);
        p.world.RunFor(0.25);
        EXPECT_FLOAT_EQ(ScaleOf(b->ballImRts[0]), 1);
        EXPECT_EQ(b->cards[0].Get(), four);
    }
    {
        SCOPED_TRACE("the last ball card, then undo shows the basket again");
        PlayWorld p;
        LevelDate::GetInstance()->levelStarMark[0] = 1;
        PlayerInfo::GetInstance()->revokeCount = 5;
        LevelDate::GetInstance()->firstTry = true;
        // With one ball in the level, playing its card empties the basket, which hides it and
        // brings up the win display that the undo has to take back.
        p.Deal(WithBalls(LevelJson({{0, 0, 0, CardType::FixedCard, 2, 1}}, {{3, 4}, {7, 4}}, 2), {{4, 2}}, 1));
        BallBasket* b = Basket();
        p.TapAndSettle(b->cards[0].Get());
        EXPECT_FALSE(b->TakesTaps());
        ASSERT_TRUE(p.world.RunUntil([] { return PlayPanel::GetInstance()->revokeBtnAlpha == 1.f; }, 2));
        ASSERT_TRUE(PlayPanel::GetInstance()->RevokeBtnClick());
        p.world.RunFor(0.5);
        EXPECT_TRUE(b->TakesTaps());
        EXPECT_EQ(ScaleOf(b->basketWinRt), 0);
    }
    {
        SCOPED_TRACE("a win with balls left fades the basket");
        PlayWorld p;
        LevelDate::GetInstance()->firstTry = true;
        // The one table card, a 4, plays on the open 3 and clears the board while the 10 is still
        // in its ball.
        p.Deal(WithBalls(LevelJson({{0, 0, 0, CardType::FixedCard, 4, 1}}, {{3, 4}, {7, 4}}, 2), {{10, 3}}, 1));
        BallBasket* b = Basket();
        p.TapAndSettle(p.Card(0));
        ASSERT_TRUE(p.world.RunUntil([&] { return b->faded; }, 3));
        p.world.RunFor(0.6);
        EXPECT_EQ(b->cg->alpha, 0);
        // Fading out takes the alpha to 0 but leaves the cards in their slots, unlike
        // ShowBasket(false), after which HasCard is false.
        EXPECT_TRUE(b->HasCard());
    }
    {
        SCOPED_TRACE("a retry deals no balls");
        PlayWorld p;
        LevelDate::GetInstance()->firstTry = false;
        // This is the level that gave two balls in the first block; with firstTry false the same
        // data must give none.
        p.Deal(level);
        EXPECT_FALSE(Basket()->HasCard());
        EXPECT_FALSE(Basket()->TakesTaps());
        EXPECT_FALSE(p.levels->isBall);
    }
}

TEST(BallBasket, ALevelAskingForMoreBallsThanTheBasketHasFillsEachBallOnce) {
    PlayWorld p;
    LevelDate::GetInstance()->firstTry = true;
    // The level lists seven ball cards and asks for eight, both more than the six balls. The
    // checks below look for one card in each ball and for no extra ball cards left over in the
    // model.
    p.Deal(WithBalls(LevelJson({{0, 0, 0, CardType::FixedCard, 9, 1}, {1, 300, 0, CardType::FixedCard, 11, 2}},
                               {{3, 4}, {7, 4}, {8, 1}}, 3),
                     {{1, 1}, {2, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}}, 8));
    BallBasket* b = Basket();
    int inBalls = 0;
    for (size_t i = 0; i < b->cards.size(); ++i) {
        ASSERT_NE(b->cards[i].Get(), nullptr) << i;
        EXPECT_EQ(b->cards[i]->GetTransform()->Parent(), b->ballCardPoss[i]->GetTransform());
        ++inBalls;
    }
    EXPECT_EQ(inBalls, 6);
    // Counted over all the model's cards, not just the slots, so a seventh ball card created
    // without a ball to hold it would show up here.
    int ballCards = 0;
    for (const auto& c : p.model->fieldCard)
        if (c && c->tokenFactor == TokenFactor::Ball) ++ballCards;
    EXPECT_EQ(ballCards, 6);
    EXPECT_EQ(p.model->tableCard.Count(), 2);
    // The first stock card has already been drawn, so the three are split between the hand and the
    // removed cards and have to be added up.
    EXPECT_EQ(p.model->handCardList.Count() + p.model->removeCard.Count(), 3);
}
