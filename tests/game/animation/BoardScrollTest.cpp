// The board's scroll on roll and chain-lock boards, the ladder slide and the
// screen-shape classes, played through taps on inline level files.
#include <gtest/gtest.h>

#include "game/animation/InterfaceCtrl.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/rules/Lock.h"
#include "game/play/rules/LockCtrl.h"
#include "game/ui/FlowPanels.h"
#include "tests/game/play/rules/LockLevels.h"

using namespace game;
using flowtest::C;
using flowtest::PlayWorld;

namespace {

constexpr int Fixed = CardType::FixedCard;

// Looked up on every call, so it refers to the instance of the world the running test has built;
// each test creates its world first.
InterfaceCtrl& Layout() { return *InterfaceCtrl::GetInstance(); }
// World units, where 100 level units make 1: the 161 between neighbouring cards in the levels
// below is 1.61 here.
float BoardX() { return Layout().board->GetTransform()->Position().x; }
float X(const eng::Ref<eng::GameObject>& o) { return o->GetTransform()->Position().x; }
float X(const Card* c) { return c->GetTransform()->Position().x; }

// One roll list: the open card is 4, card 5 is a 5 and the leftmost card a 6; the
// list overflows the right check point by less than one card step.
std::string RollLevel() {
    std::vector<C> cards;
    // Only the ranks at indices 5 and 0 matter to the taps: 5 goes on the open 4, then 6 on that
    // 5. Changing either breaks the tests that play them in turn.
    const int ranks[] = {6, 12, 9, 2, 11, 5, 7, 13, 10, 1};
    for (int i = 0; i < 10; ++i) cards.push_back({i, -1200 + 161 * i, 0, Fixed, ranks[i], 1 + i % 4});
    // The last argument is the board width, the value that the empty-list test below reads back
    // from the layout.
    return locktest::Level({{cards}}, {{4, 2}, {8, 3}, {6, 4}, {2, 1}}, 6, 1, {}, 2600);
}

// Stocks the shared player data with undos and money. Callers run it after creating the world and
// before dealing.
void Prepare() {
    LevelDate::GetInstance()->levelStarMark[0] = 1;
    PlayerInfo::GetInstance()->revokeCount = 5;
    PlayerInfo::GetInstance()->money = 100000;
}

}  // namespace

TEST(BoardScroll, ARollBoardKeepsItsLeftmostCardAtTheCheckPointAsFarAsTheRightAllows) {
    PlayWorld p;
    Prepare();
    p.Deal(RollLevel());
    p.world.RunFor(1);
    // The local C is the x of the left check point and hides the card type of the same name inside
    // this test.
    const float C = X(Layout().rollCheckPoint), RC = X(Layout().rollCheckPointRight);
    ASSERT_NEAR(X(p.Card(0)), C, 0.1f) << "the deal scrolled the leftmost card to the check point";
    // How far the last card lies beyond the right check point. It has to be positive but under one
    // card step of 1.61, otherwise the scroll below would not be cut short by the right end.
    const float right = X(p.Card(9)) - RC;
    ASSERT_GT(right, 0.1f);
    ASSERT_LT(right, 1.61f) << "the fixture overflows by less than one card step";

    // A card that is not the leftmost: no scroll.
    const float before = BoardX();
    p.TapAndSettle(p.Card(5));
    EXPECT_FLOAT_EQ(BoardX(), before);
    EXPECT_FALSE(Layout().isPanelMoving);

    // Clearing the left end: the board goes left by the right overflow only.
    ASSERT_EQ(p.Open(), p.Card(5));
    // With card 0 gone, the new leftmost card is a full 1.61 from the check point, but the board
    // may only move until its last card reaches the right check point.
    p.TapAndSettle(p.Card(0));
    ASSERT_TRUE(p.world.RunUntil([] { return !Layout().isPanelMoving; }, 2));
    EXPECT_NEAR(BoardX(), before - right, 1e-3);
    EXPECT_NEAR(X(p.Card(9)), RC, 1e-3) << "the rightmost card stops at the right check point";
    // The tree and end point fade rather than switch, so their alphas are read after the fade has
    // had time to finish.
    p.world.RunFor(1.1);
    EXPECT_FLOAT_EQ(Layout().realTree->color.a, 0.f) << "the rest fits: the tree gives way";
    EXPECT_FLOAT_EQ(Layout().endPointImage->GetComponentInChildren<eng::SpriteRenderer>()->color.a, 1.f);

    // An undo puts the card back left of the check point: the board scrolls right once it has landed.
    const float moved = BoardX();
    // The undo button has to be fully visible again before it is pressed, so the test waits for
    // its alpha instead of a fixed time.
    ASSERT_TRUE(p.world.RunUntil([] { return PlayPanel::GetInstance()->revokeBtnAlpha == 1.f; }, 2));
    ASSERT_TRUE(PlayPanel::GetInstance()->RevokeBtnClick());
    p.world.Step();
    EXPECT_FLOAT_EQ(BoardX(), moved) << "not while the card flies back";
    // Two waits in this order: first the card's flight back, then the scroll that starts once it
    // has landed. Waiting only for the scroll could pass at once, before it has begun.
    ASSERT_TRUE(p.world.RunUntil([&] { return !p.cards->isRevoking; }, 3));
    ASSERT_TRUE(p.world.RunUntil([] { return !Layout().isPanelMoving; }, 2));
    EXPECT_NEAR(X(p.Card(0)), C, 1e-3);
    EXPECT_NEAR(BoardX(), before, 1e-3);
    p.world.RunFor(1.1);
    EXPECT_FLOAT_EQ(Layout().realTree->color.a, 1.f);
}

TEST(BoardScroll, ANewScrollCompletesTheRunningOneFirst) {
    PlayWorld p;
    p.Deal(RollLevel());
    p.world.RunFor(1);
    const float start = BoardX();
    InterfaceCtrl& layout = Layout();
    // A space of -1 means the leftmost card is 1 left of the check point, so the board moves 1 to
    // the right. Setting it by hand starts a scroll without playing a card.
    layout.leftCheckPointLeftCardSpace = -1;
    layout.InterfaceMove();
    p.world.StepFrames(6);
    ASSERT_TRUE(layout.isPanelMoving);
    const float mid = BoardX();
    ASSERT_LT(mid, start + 1);
    // Measured now, mid-scroll: the board must end 1 right of where it is.
    layout.leftCheckPointLeftCardSpace = -1;
    // The target is taken from the board's place before the running scroll is completed. If the
    // board were 0.4 along, it would jump to start + 1 and then end at start + 1.4, not start + 2.
    layout.InterfaceMove();
    EXPECT_NEAR(BoardX(), start + 1, 1e-4) << "the first scroll jumped to its end";
    EXPECT_TRUE(layout.isPanelMoving);
    ASSERT_TRUE(p.world.RunUntil([&] { return !layout.isPanelMoving; }, 2));
    EXPECT_NEAR(BoardX(), mid + 1, 1e-4);
}

TEST(BoardScroll, ALadderSlideTakesASecondForwardAndHalfBackAndHoldsTheUndo) {
    PlayWorld p;
    Prepare();
    p.Deal(RollLevel());
    // Plays a card first, so there is a move on record while the slide holds the undo.
    p.TapAndSettle(p.Card(5));
    InterfaceCtrl& layout = Layout();
    const float x = layout.board->GetTransform()->LocalPosition().x;
    // Each direction is checked 0.05 s before and 0.05 s after its expected end: still moving at
    // 0.95 s and at rest by 1.05 s for the forward slide. Equal distances both ways bring the
    // board back to its starting x.
    for (auto [dir, seconds] : {std::pair{1, 1.f}, std::pair{-1, 0.5f}}) {
        SCOPED_TRACE(dir);
        layout.LadderPanelMove(dir);
        p.world.RunFor(seconds - 0.05f);
        EXPECT_TRUE(layout.isPanelMoving);
        EXPECT_FALSE(p.cards->CanRevokeCard());
        p.world.RunFor(0.1);
        EXPECT_FALSE(layout.isPanelMoving);
    }
    p.world.Step();
    EXPECT_NEAR(layout.board->GetTransform()->LocalPosition().x, x, 1e-3);
}

TEST(BoardScroll, AChainLockBoardScrollsAndItsLocksBeyondTheTreeAreGreyAndHidden) {
    PlayWorld p;
    std::vector<C> first, second;
    for (int i = 0; i < 12; ++i) first.push_back({i, -1000 + 161 * i, 0, Fixed, 5 + i % 5, 1});
    // Ids start at 20 to stay clear of the first list's 0 to 11.
    for (int i = 0; i < 6; ++i) second.push_back({20 + i, -400 + 161 * i, 0, Fixed, 9, 2});
    p.Deal(locktest::Level({{first, {{1, 0}}}, {second}}, {{4, 2}, {9, 3}}, 4));
    p.world.RunFor(1);
    // Scrolling must be allowed on this board, or the check point and end point checks below would
    // have nothing to show.
    ASSERT_FALSE(Layout().isLockNoMove);
    ASSERT_TRUE(Layout().endPointImage);
    EXPECT_NEAR(X(p.Card(0)), X(Layout().rollCheckPoint), 0.1f);
    Lock& lock = *LockCtrl::GetInstance()->bigLocks[0];
    EXPECT_TRUE(lock.isHide) << "the lock lies beyond the tree";
    EXPECT_FLOAT_EQ(lock.smallLocks[0]->smallLockImage->color.r, 0.5f);
    // A lock that is still hidden turns down a played card.
    EXPECT_FALSE(lock.LockHandle(p.Card(0)));
    EXPECT_NEAR(X(lock.cloud), X(lock.GetGameObject()) + 5, 1e-3) << "the cloud 500 units right of its lock";
}

TEST(BoardScroll, ARollFileWithAnEmptyFirstListDealsAndPlays) {
    PlayWorld p;
    // The first list holds no cards, so the leftmost card has to be found in the second. Card 0 is
    // a 5 and goes on the open 4.
    std::string json = locktest::Level({{{}}, {{{0, -200, 0, Fixed, 5, 1}, {1, 200, 0, Fixed, 9, 2}}}},
                                       {{4, 2}, {8, 3}}, 4, 1, {}, 2000);
    p.Deal(json);
    EXPECT_EQ(Layout().BoardRectTransform.x, 2000.f);
    p.TapAndSettle(p.Card(0));
    EXPECT_EQ(p.Open(), p.Card(0));
}

TEST(BoardScroll, TheScreenShapeClasses) {
    PlayWorld p;
    struct Case {
        float w, h, ratio;
        bool is34, is1016;
        float entrance;
    } cases[] = {{1920, 1080, 562, false, false, 1}, {2048, 1536, 750, true, true, 0.67f}, {1800, 1080, 600, false, true, 0.67f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        InterfaceCtrl& layout = Layout();
        // Both values are put back before each case, so a result cannot carry over from the case
        // before.
        layout.is3_4resolution = false;
        EntrancePanel::adaptiveScaling = 1;
        layout.canvasSize = {c.w, c.h};
        layout.ScreenAdaptation();
        EXPECT_EQ(layout.AspectRatio, c.ratio);
        EXPECT_EQ(layout.is3_4resolution, c.is34);
        EXPECT_EQ(layout.is10_16Overresolution, c.is1016);
        EXPECT_FLOAT_EQ(EntrancePanel::adaptiveScaling, c.entrance);
    }
    // The scaling is static and outlives this world, so it is restored for the tests that run
    // later.
    EntrancePanel::adaptiveScaling = 1;
    // The canvas is still 1800 wide from the last case. The same width gives both answers, so here
    // the flag alone decides.
    EXPECT_FALSE(Layout().IsNeed2Roll(1800, false));
    EXPECT_TRUE(Layout().IsNeed2Roll(1800, true));
}
