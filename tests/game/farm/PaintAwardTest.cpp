// The paint award on a one-colour challenge: the brush repaints the free
// cards of the wrong colour one after another, a tap finishes at once, and a
// level left mid-paint leaves the next level's cards alone.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/data/PlayerInfo.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/play/board/LevelFile.h"
#include "game/play/flow/LevelStart.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/PlayPanel.h"
#include "tests/game/play/flow/PlayWorld.h"

using namespace game;
using flowtest::C;
using flowtest::LevelJson;
using flowtest::PlayWorld;

namespace {

const int F = CardType::FixedCard;

// Targets: any red card twice. Free black cards 0 and 1, a covered black card
// 2 under the red card 3; the open card is the 9 of diamonds.
std::string AllRedLevel() {
    std::string json = LevelJson({{0, -500, 0, F, 5, 2}, {1, -200, 0, F, 8, 4}, {2, 200, 0, F, 9, 2, {3}},
                                  {3, 200, 60, F, 10, 1}},
                                 {{9, 1}, {6, 3}}, 2);
    const std::string from = "\"task\":[]";
    json.replace(json.find(from), from.size(), R"("task":[{"rank":0,"suit":5},{"rank":0,"suit":5}])");
    return json;
}

void EnterFertileField(PlayWorld& p, const std::string& json) {
    LevelDate::GetInstance()->levelStarMark[0] = 1;
    PlayerInfo::GetInstance()->revokeCount = 50;
    PlayerInfo::GetInstance()->money = 100000;
    p.flow->isFertileFieldMode = true;
    PushConfigTest document;
    ASSERT_TRUE(LevelFile::ReadFertileField(json, "FF_Level5", document));
    LevelStart::BeginFertileField(document);
    PlayPanel::GetInstance()->PLAY_PANEL_ACTIVE(true);
    ASSERT_TRUE(p.world.RunUntil([&] { return p.flow->gameState == GameState::Gaming && p.Settled(); }, 10));
}

void StartPaint(PlayWorld& p) {
    ASSERT_TRUE(FertileFieldCtrl::GetInstance()->IsPaintAward());
    p.anim->BrushAnim(p.levels->streakBonus->awardImage);
}

}  // namespace

TEST(PaintAward, FreeCardsOfTheOtherColourTurnInTurnAndCoveredOnesStay) {
    PlayWorld p;
    EnterFertileField(p, AllRedLevel());
    StartPaint(p);
    p.world.RunFor(0.6);  // the icon pop
    EXPECT_TRUE(p.anim->isPainting);
    EXPECT_FALSE(p.anim->IsCanRevokeCard()) << "no undo while painting";
    ASSERT_EQ(p.anim->paintingCard.Count(), 2);
    p.world.RunFor(2.6);
    EXPECT_EQ(p.Card(0)->suit, 1) << "the first card is painted 2.7 s after the pop";
    EXPECT_EQ(p.Card(1)->suit, 4);
    p.world.RunFor(2.7);
    EXPECT_EQ(p.Card(1)->suit, 3);
    EXPECT_FALSE(p.anim->isPainting);
    EXPECT_EQ(p.Card(2)->suit, 2) << "a covered card keeps its colour";
    p.world.RunFor(2);
    EXPECT_FALSE(p.anim->brush) << "the can faded and went";
}

TEST(PaintAward, ATapRepaintsTheRestAtOnceAndPlaysItsCard) {
    PlayWorld p;
    EnterFertileField(p, AllRedLevel());
    StartPaint(p);
    p.world.RunFor(1.5);
    ASSERT_TRUE(p.anim->isPainting);
    p.Tap(p.Card(1));  // 8 on the 9: played once the paint ends
    EXPECT_FALSE(p.anim->isPainting);
    EXPECT_TRUE(p.anim->paintingCard.Empty());
    EXPECT_EQ(p.Card(0)->suit, 1);
    EXPECT_EQ(p.Card(1)->suit, 3);
    p.world.RunFor(3);
    EXPECT_EQ(p.Card(0)->suit, 1) << "the card in flight is not painted back";
    EXPECT_NE(p.Card(1)->tokenFactor, TokenFactor::Free) << "the tap went on to play the card";
}

TEST(PaintAward, WithNothingToPaintTheBrushFadesAndPaintingEndsAtThePop) {
    PlayWorld p;
    std::string json = LevelJson({{0, -500, 0, F, 5, 1}, {1, -200, 0, F, 8, 3}}, {{9, 1}, {6, 3}}, 2);
    json.replace(json.find("\"task\":[]"), 9, R"("task":[{"rank":0,"suit":5}])");
    EnterFertileField(p, json);
    StartPaint(p);
    p.world.RunFor(0.6);
    EXPECT_FALSE(p.anim->isPainting);
    EXPECT_TRUE(p.anim->brush);
    p.world.RunFor(1.6);
    EXPECT_FALSE(p.anim->brush);
}

TEST(PaintAward, ALevelLeftMidPaintLeavesTheNextLevelsCardsAlone) {
    PlayWorld p;
    EnterFertileField(p, AllRedLevel());
    StartPaint(p);
    p.world.RunFor(1.5);  // 1 s into the first card
    ASSERT_TRUE(p.anim->isPainting);
    // The next level: the board is rebuilt from the pool.
    EnterFertileField(p, AllRedLevel());
    const std::vector<int> suits = {p.Card(0)->suit, p.Card(1)->suit, p.Card(2)->suit};
    p.world.RunFor(4);
    EXPECT_EQ((std::vector<int>{p.Card(0)->suit, p.Card(1)->suit, p.Card(2)->suit}), suits);
    EXPECT_FALSE(p.anim->isPainting) << "the can's fade still ends the paint";
    EXPECT_TRUE(p.anim->IsCanRevokeCard());
}
