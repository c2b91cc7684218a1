// The object animations on a dealt board: the booster buttons sliding out
// and in, a ladder's flight into its counter and the counter's slides, and
// the rolling board's markers with the start arrow.
#include <sstream>

#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/rules/ObstacleCardCtrl.h"
#include "tests/game/play/flow/PlayWorld.h"

using namespace game;
using flowtest::C;
using flowtest::LevelJson;
using flowtest::PlayWorld;

namespace {

// Local positions, measured from the parent. The sliding tests use them because the animations'
// end points are given that way.
float Y(const eng::Ref<eng::GameObject>& go) { return go->GetTransform()->LocalPosition().y; }
float X(const eng::Ref<eng::GameObject>& go) { return go->GetTransform()->LocalPosition().x; }

std::string TwoCards(int mode = 0) {
    // The 4 is one above the 3 listed first for the stock, which lets the ladder test play card 0
    // right after the deal. The mode is the LevelModel value as a number.
    return LevelJson({{0, -300, 250, CardType::FixedCard, 4, 1}, {1, 300, 250, CardType::FixedCard, 10, 2}},
                     {{3, 4}, {5, 4}, {9, 4}}, 3, {}, mode);
}

// The screen rectangle of the first drawn line naming path, as x, y, w, h.
std::array<int, 4> RectOf(const std::string& dump, const std::string& path) {
    std::istringstream in(dump);
    std::string line;
    while (std::getline(in, line)) {
        // With a start position of 0, rfind only tests whether the line begins with the path, so a
        // mention further along doesn't match.
        if (line.rfind(path, 0) != 0) continue;
        const size_t at = line.find("rect=");
        std::array<int, 4> r{};
        // A line without all four numbers ends the search, and the failure below reports it with
        // the dump.
        if (at == std::string::npos || std::sscanf(line.c_str() + at, "rect=%d,%d,%d,%d", &r[0], &r[1], &r[2], &r[3]) != 4)
            break;
        return r;
    }
    // ADD_FAILURE records the failure but doesn't stop the test, so the caller goes on with a
    // rectangle of zeros.
    ADD_FAILURE() << path << " is not drawn:\n" << dump;
    return {};
}

}  // namespace

// 0 slides the buttons out over about half a second, 1 puts them in place at once, and other
// values are ignored. The test interrupts a slide, then lets one finish, then tries 2 and -1.
TEST(ObjAnimButtons, OutSlidesInPlacesAtOnceAndOtherValuesDoNothing) {
    PlayWorld p;
    p.Deal(TwoCards());
    PlayPanel* hud = PlayPanel::GetInstance();
    ObjAnimCtrl* objs = ObjAnimCtrl::GetInstance();
    // Gaming put them in place.
    EXPECT_FLOAT_EQ(Y(hud->wildCardBtn), 150);
    EXPECT_FLOAT_EQ(Y(hud->revokeBtn), 110.5f);

    objs->BtnListAnim(0);
    EXPECT_FLOAT_EQ(Y(hud->wildCardMoneyImage), -290);  // the price goes at once
    p.world.RunFor(0.25);
    // A quarter of a second in, the button has to be between its two places; otherwise the next
    // call wouldn't interrupt anything.
    EXPECT_GT(Y(hud->wildCardBtn), -150);
    EXPECT_LT(Y(hud->wildCardBtn), 150);
    // Back in while the slide still runs: the slide stops, the buttons stay in place.
    objs->BtnListAnim(1);
    // Long enough for the first slide to have ended. If it still ran, it would carry the buttons
    // out again by now.
    p.world.RunFor(0.5);
    struct Want {
        eng::Ref<eng::GameObject> go;
        float in, out;
    };
    // The table below dereferences the slot, so an empty reference has to stop the test here.
    ASSERT_TRUE(hud->cardslot);
    const Want all[] = {{hud->wildCardBtn, 150, -150},
                        {hud->revokeBtn, 110.5f, -110},
                        {hud->wildCardMoneyImage, 19, -290},
                        {eng::Ref<eng::GameObject>(hud->cardslot->GetGameObject()), 128.6992f, -150}};
    for (const Want& w : all) EXPECT_FLOAT_EQ(Y(w.go), w.in) << w.go->Name();
    // The list has its own out position, -350, and is checked apart from the table. This value is
    // its height before the full slide.
    const float list = Y(hud->functionList);

    objs->BtnListAnim(0);
    p.world.RunFor(0.55);
    for (const Want& w : all) EXPECT_FLOAT_EQ(Y(w.go), w.out) << w.go->Name();
    EXPECT_FLOAT_EQ(Y(hud->functionList), -350);

    objs->BtnListAnim(2);
    objs->BtnListAnim(-1);
    p.world.RunFor(0.6);
    for (const Want& w : all) EXPECT_FLOAT_EQ(Y(w.go), w.out) << w.go->Name();
    // The stock-card list stays where it is when the buttons come in.
    hud->functionList->GetTransform()->SetLocalPosition({X(hud->functionList), list + 40, 0});
    // The list was just put 40 above its noted height. If coming in placed the list too, the
    // offset would be gone at once.
    objs->BtnListAnim(1);
    EXPECT_FLOAT_EQ(Y(hud->functionList), list + 40);
}

// Follows one flight by the clock: near the counter at 0.9 s, still uncounted at 1.3 s, counted at
// 1.45 s. Undo has to be refused for that whole time and work again afterwards.
TEST(ObjAnimLadder, TheLadderCountsWhenTheCountersBounceEndsAndUndoWaits) {
    PlayWorld p;
    LevelDate::GetInstance()->levelStarMark[0] = 1;  // undo is offered
    PlayerInfo::GetInstance()->revokeCount = 5;
    p.Deal(TwoCards(static_cast<int>(LevelModel::Ladder)));
    // Playing a card first gives undo something to take back, so a refusal later can only come
    // from the flight.
    p.TapAndSettle(p.Card(0));
    // The undo button fades in, and the clicks below are meant for a button that is fully visible.
    ASSERT_TRUE(p.world.RunUntil([] { return PlayPanel::GetInstance()->revokeBtnAlpha == 1.f; }, 2));

    PlayPanel* hud = PlayPanel::GetInstance();
    ObjAnimCtrl* objs = ObjAnimCtrl::GetInstance();
    LevelManager* levels = p.levels;
    hud->ladderBg->SetActive(true);
    ASSERT_NEAR(Y(hud->ladderBg), -90, 0.01f);  // the ladder level's deal slid it in
    Card* card = p.Card(1);
    card->isLadder = true;
    // Listed twice: one flight takes one entry out, so a second count would show.
    levels->ladderList.Clear();
    levels->ladderList.Add(eng::Ref<Card>(card));
    levels->ladderList.Add(eng::Ref<Card>(card));
    const int undos = p.model->revokeCardStack.Count();

    // The flag rises within this call, so undo is blocked before the first frame of the flight.
    ObstacleCardCtrl::GetInstance()->LadderCardRemove(card);
    EXPECT_TRUE(objs->isLadderMoving);
    p.world.RunFor(0.9);
    // The ladder is on its way into the counter.
    {
        const std::string dump = p.world.Render().Dump();
        const auto ladder = RectOf(dump, "PlayScreen/PlayPanel/preLadder");
        const auto counter = RectOf(dump, "PlayScreen/PlayPanel/ladder/ladderBg");
        // Compares the centres, each the corner plus half the size. The two offsets together must
        // stay under 60 pixels.
        const int lx = ladder[0] + ladder[2] / 2, ly = ladder[1] + ladder[3] / 2;
        const int cx = counter[0] + counter[2] / 2, cy = counter[1] + counter[3] / 2;
        EXPECT_LT(std::abs(lx - cx) + std::abs(ly - cy), 60) << dump;
    }
    p.world.RunFor(0.4);  // 1.3 s
    EXPECT_EQ(levels->ladderList.Count(), 2);
    EXPECT_TRUE(objs->isLadderMoving);
    // A refused click returns false and must also leave the undo history at its old length.
    EXPECT_FALSE(hud->RevokeBtnClick());
    EXPECT_EQ(p.model->revokeCardStack.Count(), undos);

    p.world.RunFor(0.15);  // 1.45 s
    EXPECT_EQ(levels->ladderList.Count(), 1);
    EXPECT_FALSE(objs->isLadderMoving);
    EXPECT_NEAR(hud->ladderBg->GetTransform()->LocalScale().x, 1, 1e-4f);
    // A second count would take the other entry and leave 0, so another second is run before the
    // list is read again.
    p.world.RunFor(1);
    EXPECT_EQ(levels->ladderList.Count(), 1);
    EXPECT_TRUE(hud->RevokeBtnClick());
}

// The counter and the pass image trade places: -90 is in view and 100 is waiting above.
// LadderBgGetOut moves them only when its argument is true and the image is still above;
// LadderBgGetIn brings back the first arrangement.
TEST(ObjAnimLadder, TheCounterSlidesOutOnlyWhileThePassImageWaitsAbove) {
    PlayWorld p;
    p.Deal(TwoCards(static_cast<int>(LevelModel::Ladder)));
    PlayPanel* hud = PlayPanel::GetInstance();
    ObjAnimCtrl* objs = ObjAnimCtrl::GetInstance();
    ASSERT_NEAR(Y(hud->ladderBg), -90, 0.01f);
    ASSERT_NEAR(Y(hud->ladderPassImage), 100, 0.01f);

    objs->LadderBgGetOut(false);
    p.world.RunFor(0.6);
    EXPECT_NEAR(Y(hud->ladderBg), -90, 0.01f);

    objs->LadderBgGetOut(true);
    p.world.RunFor(0.55);
    EXPECT_NEAR(Y(hud->ladderBg), 100, 0.01f);
    // Halfway through, the counter is already out while the image has barely moved, which shows
    // that the two slides run one after the other.
    EXPECT_GT(Y(hud->ladderPassImage), 0);  // it starts after the counter is out
    p.world.RunFor(0.5);
    EXPECT_NEAR(Y(hud->ladderPassImage), -90, 0.01f);

    // The pass image is in: a second call moves nothing.
    objs->LadderBgGetOut(true);
    // Asks for running tweens because positions read right after the call would look unchanged
    // even if a slide had just begun.
    EXPECT_FALSE(eng::Tweens::IsTweeningTarget(hud->ladderBg->GetTransform()));
    EXPECT_FALSE(eng::Tweens::IsTweeningTarget(hud->ladderPassImage->GetTransform()));

    objs->LadderBgGetIn();
    p.world.RunFor(0.25);
    EXPECT_NEAR(Y(hud->ladderBg), -90, 0.01f);
    EXPECT_NEAR(Y(hud->ladderPassImage), 100, 0.01f);
}

TEST(ObjAnimMarkers, PlacesForTheScreenAndTheBasketAndTheEndlessArrow) {
    PlayWorld p;
    p.Deal(TwoCards(static_cast<int>(LevelModel::Roll)));
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    PlayPanel* hud = PlayPanel::GetInstance();
    // The roll level's deal shows the markers and starts the arrow.
    EXPECT_TRUE(layout->tree->ActiveSelf());
    EXPECT_TRUE(eng::Tweens::IsTweeningTarget(hud->startPoint->GetTransform()));

    struct Case {
        bool narrow, ball;
        float check, tree, right;
    };
    // The places after the deal serve as the expected values where a case changes nothing.
    const float check0 = X(layout->rollCheckPoint), tree0 = X(layout->tree), right0 = X(layout->rollCheckPointRight);
    // A narrow screen moves all three markers. The ball moves only the check point, and its 460
    // also wins over the narrow screen's 80.
    const Case cases[] = {{false, false, check0, tree0, right0},
                          {true, false, 80, -100, -135},
                          {false, true, 460, tree0, right0},
                          {true, true, 460, -100, -135}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.narrow) + "/" + std::to_string(c.ball));
        // The markers go back first because a wide screen writes no places of its own for the tree
        // and the right check point. Without this, the -100 and -135 of the narrow case would
        // still be there in the next one.
        layout->rollCheckPoint->GetTransform()->SetLocalPosition({check0, 0, 0});
        layout->tree->GetTransform()->SetLocalPosition({tree0, 0, 0});
        layout->rollCheckPointRight->GetTransform()->SetLocalPosition({right0, 0, 0});
        layout->is3_4resolution = c.narrow;
        ObjAnimCtrl::GetInstance()->StartPointAnim(c.ball);
        EXPECT_FLOAT_EQ(X(layout->rollCheckPoint), c.check);
        EXPECT_FLOAT_EQ(X(layout->tree), c.tree);
        EXPECT_FLOAT_EQ(X(layout->rollCheckPointRight), c.right);
        // Each call starts the arrow again from its left end, so the timing below counts from the
        // last case.
        EXPECT_FLOAT_EQ(X(hud->startPoint), -36);
    }
    layout->is3_4resolution = false;

    // The arrow takes 2.5 s each way between -36 and 36. The checks at about 2.5, 5 and 7.5 s
    // cover more than one round trip, so an arrow that stopped after returning would fail the last
    // one.
    p.world.RunFor(2.5);
    EXPECT_NEAR(X(hud->startPoint), 36, 0.5f);
    p.world.RunFor(2.5 + 1.0 / 60);
    EXPECT_NEAR(X(hud->startPoint), -36, 1.f);
    p.world.RunFor(2.5);
    EXPECT_NEAR(X(hud->startPoint), 36, 1.f);
}
