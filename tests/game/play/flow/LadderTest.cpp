// Ladder levels played through taps: the counter, the pass to the next list,
// the pass image, the step back on undo and the display at the win.
#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/core/data/PlayerInfo.h"
#include "game/services/ANAManager.h"

using namespace game;
using flowtest::C;
using flowtest::PlayWorld;

namespace {

struct L {
    C card;
    bool ladder = false;
};

// A ladder level: the board lists, the listed stock (rank, suit; drawn first first).
std::string LadderJson(const std::vector<std::vector<L>>& lists, const std::vector<std::pair<int, int>>& stock) {
    std::string board, hand;
    for (size_t i = 0; i < lists.size(); ++i) {
        std::string cards;
        for (size_t j = 0; j < lists[i].size(); ++j) {
            std::string c = flowtest::CardJson(lists[i][j].card);
            if (lists[i][j].ladder) c.replace(c.find("\"isLadder\":false"), 16, "\"isLadder\":true");
            cards += (j ? "," : "") + c;
        }
        board += std::string(i ? "," : "") + "{\"CardList\":[" + cards + "],\"LockList\":[]}";
    }
    for (size_t i = 0; i < stock.size(); ++i)
        hand += std::string(i ? "," : "") + "{\"rank\":" + std::to_string(stock[i].first) +
                ",\"suit\":" + std::to_string(stock[i].second) + "}";
    return "{\"PanelSetting\":{\"PanelWidth\":0.0},\"GameSetting\":{\"gameModel\":3,\"handCardCount\":" +
           std::to_string(stock.size()) + ",\"ballCardCount\":0},\"GameDocuments\":{\"Pairs\":[],\"HandCardList\":[" +
           hand + "],\"BallCardList\":[],\"task\":[],\"Board\":[" + board + "]}}";
}

// Lists of 2, 1 and 0 ladder cards; the open card is a 4 after the first draw.
// Ladders 5 and 6 on list 0 (with a 7 beside them), ladder 7 on list 1, then 8 on list 2.
std::string Ladder210() {
    return LadderJson({{{{0, -200, 0, CardType::FixedCard, 5, 1}, true},
                        {{1, 0, 0, CardType::FixedCard, 6, 2}, true},
                        {{2, 200, 0, CardType::FixedCard, 7, 3}}},
                       {{{3, -200, 0, CardType::FixedCard, 7, 1}, true}, {{4, 200, 0, CardType::FixedCard, 12, 2}}},
                       {{{5, -200, 0, CardType::FixedCard, 8, 1}}, {{6, 200, 0, CardType::FixedCard, 12, 4}}}},
                      {{4, 4}, {1, 4}, {1, 3}});
}

std::string Counter() {
    const auto& r = PlayPanel::GetInstance()->ladderCount;
    return r && r->sprite ? r->sprite->Name() : "";
}

float BoardX() { return InterfaceCtrl::GetInstance()->board->GetTransform()->LocalPosition().x; }
float Width() { return InterfaceCtrl::GetInstance()->canvasSize.x * 0.01f; }  // the board is at 0.01 per unit
int ListId() { return InterfaceCtrl::GetInstance()->currentListID; }
float PassY() { return PlayPanel::GetInstance()->ladderPassImage->GetTransform()->LocalPosition().y; }

void Ready(PlayWorld& p) {
    LevelDate::GetInstance()->levelStarMark[0] = 1;  // the undo button shows
    PlayerInfo::GetInstance()->revokeCount = 5;
    p.Deal(Ladder210());
    p.world.RunFor(0.3);
}

}  // namespace

TEST(Ladder, TheTwoOneZeroPath) {
    PlayWorld p;
    Ready(p);
    EXPECT_TRUE(PlayPanel::GetInstance()->ladder->ActiveSelf());
    EXPECT_EQ(Counter(), "梯子-计数2");
    EXPECT_EQ(p.levels->ladderLastLevelCount, 3);
    for (int n = 0; n <= 9; ++n) EXPECT_TRUE(p.model->atlasPlayPanelUI->Has("梯子-计数" + std::to_string(n))) << n;
    for (int n = 0; n <= 2; ++n) EXPECT_TRUE(p.model->atlasPlayPanelUI->Has("奖励金币" + std::to_string(n))) << n;
    const float x0 = BoardX();

    // The counter drops when the ladder's flight ends, 1.4 s after the play.
    p.Tap(p.Card(0));
    p.world.RunFor(1.3);
    EXPECT_EQ(Counter(), "梯子-计数2");
    p.world.RunFor(0.15);
    EXPECT_EQ(Counter(), "梯子-计数1");

    const int plays = ANAManager::GetInstance()->unlockPlays;
    p.TapAndSettle(p.Card(1));
    ASSERT_TRUE(p.world.RunUntil([] { return ListId() == 1; }, 2));
    EXPECT_EQ(Counter(), "梯子-计数1");
    EXPECT_EQ(ANAManager::GetInstance()->unlockPlays, plays + 1);
    EXPECT_TRUE(PlayPanel::GetInstance()->leavesPS->IsPlaying());
    p.world.RunFor(0.5);
    EXPECT_GT(BoardX(), x0 - Width());  // still sliding
    p.world.RunFor(0.55);
    EXPECT_NEAR(BoardX(), x0 - Width(), 1e-3);
    EXPECT_GT(PassY(), 0);  // ladders left to collect: the pass image waits

    p.TapAndSettle(p.Card(3));
    ASSERT_TRUE(p.world.RunUntil([] { return ListId() == 2; }, 2));
    EXPECT_EQ(Counter(), "梯子-计数0");
    p.world.RunFor(1.1);
    EXPECT_NEAR(BoardX(), x0 - 2 * Width(), 1e-3);
    EXPECT_NEAR(PassY(), -90, 1e-3);
    EXPECT_EQ(Counter(), "梯子-计数0");
}

TEST(Ladder, AnUndoRightAfterThePassStepsBack) {
    PlayWorld p;
    Ready(p);
    const float x0 = BoardX();
    p.TapAndSettle(p.Card(0));
    p.TapAndSettle(p.Card(1));
    ASSERT_TRUE(p.world.RunUntil([] { return ListId() == 1; }, 3));
    ASSERT_TRUE(p.world.RunUntil([] { return !InterfaceCtrl::GetInstance()->isPanelMoving; }, 2));

    ASSERT_TRUE(p.world.RunUntil([] { return PlayPanel::GetInstance()->revokeBtnAlpha == 1.f; }, 2));
    ASSERT_TRUE(PlayPanel::GetInstance()->RevokeBtnClick());
    p.world.RunFor(0.3);
    EXPECT_EQ(ListId(), 0);
    EXPECT_TRUE(InterfaceCtrl::GetInstance()->isPanelMoving);
    p.world.RunFor(0.3);
    EXPECT_NEAR(BoardX(), x0, 1e-3);
    EXPECT_EQ(Counter(), "梯子-计数1");
    ASSERT_EQ(p.levels->ladderList.Count(), 1);
    EXPECT_EQ(p.levels->ladderList[0]->ID, 1);

    // An add-N card taken back does not step back, and the board stays.
    InterfaceCtrl::GetInstance()->currentListID = 1;
    Card* addN = p.Card(4);
    addN->type = CardType::AddNCard;
    const float x = BoardX();
    p.levels->CheckLadderLevelBack(addN);
    p.world.RunFor(0.6);
    EXPECT_EQ(ListId(), 1);
    EXPECT_FLOAT_EQ(BoardX(), x);
}

TEST(Ladder, TheLastFlightEndingDuringAJumpPassesWhenTheJumpLands) {
    PlayWorld p;
    Ready(p);
    p.TapAndSettle(p.Card(0));
    p.Tap(p.Card(1));
    // Card 2 (a 7) jumps (0.5 s) while ladder 6 reaches the counter, 1.4 s after its play.
    p.world.RunFor(1.1);
    p.Tap(p.Card(2));
    ASSERT_TRUE(p.world.RunUntil([&] { return p.levels->ladderList.Empty(); }, 1));
    EXPECT_TRUE(p.anim->isJumping);
    EXPECT_EQ(ListId(), 0);
    EXPECT_TRUE(p.levels->isPassLadder);
    ASSERT_TRUE(p.world.RunUntil([&] { return !p.anim->isJumping; }, 2));
    EXPECT_EQ(ListId(), 1);
}

TEST(Ladder, AtTheWinTheDisplayFadesOutAndTheNextLevelStartsOnListZero) {
    PlayWorld p;
    LevelDate::GetInstance()->levelStarMark[0] = 1;
    // Two lists, every card playable in turn: 5, 6 (ladders), then 7 (ladder), 8.
    p.Deal(LadderJson({{{{0, -200, 0, CardType::FixedCard, 5, 1}, true}, {{1, 200, 0, CardType::FixedCard, 6, 2}, true}},
                       {{{2, -200, 0, CardType::FixedCard, 7, 1}, true}, {{3, 200, 0, CardType::FixedCard, 8, 2}}}},
                      {{4, 4}, {1, 4}}));
    for (int id : {0, 1}) p.TapAndSettle(p.Card(id));
    ASSERT_TRUE(p.world.RunUntil([] { return ListId() == 1; }, 3));
    p.world.RunFor(1.1);
    for (int id : {2, 3}) p.TapAndSettle(p.Card(id));
    ASSERT_TRUE(p.world.RunUntil([&] { return p.flow->isWin; }, 3));
    auto* count = PlayPanel::GetInstance()->ladderCount.Get();
    p.world.RunFor(0.5);
    EXPECT_GT(count->color.a, 0.2f);
    EXPECT_LT(count->color.a, 0.8f);
    EXPECT_TRUE(count->GetGameObject()->ActiveSelf());
    p.world.RunFor(0.6);
    EXPECT_FALSE(count->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(PlayPanel::GetInstance()->ladderBg->ActiveSelf());
    EXPECT_FALSE(PlayPanel::GetInstance()->ladderPassImage->ActiveSelf());

    p.model->Clear();
    EXPECT_EQ(ListId(), 0);
}
