// The tutorial overlay over a dealt level: level-bound tips show their spot
// and close with or without their action, the button delay and the
// whole-screen spot, tips that lack their card, and the rank texts.
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/core/data/TaskDate.h"
#include "game/play/rules/CardCtrl.h"
#include "game/ui/TipsPanel.h"
#include "tests/game/play/flow/PlayWorld.h"

using namespace game;

namespace {

// A board of 25 free cards with ids 0 to 24 over an open 9: the cards the
// tips play fit on it (0, 15 and 19), card 8 is a King, the others do not fit.
int Rank(int id) {
    switch (id) {
        case 0:
        case 19: return 10;
        case 15: return 8;
        case 8: return 13;
        default: return 2 + id % 5;
    }
}

std::string Board(bool withCardZero = true) {
    std::vector<flowtest::C> cards;
    for (int id = withCardZero ? 0 : 1; id < 25; ++id)
        cards.push_back({id, -900 + (id % 9) * 220, 300 - (id / 9) * 60, CardType::FixedCard, Rank(id),
                         1 + id % 4});
    return flowtest::LevelJson(cards, {{9, 2}, {10, 3}, {11, 2}}, 3);
}

struct TipsWorld : flowtest::PlayWorld {
    TipsPanel* tips = nullptr;
    TipsWorld() {
        auto view = eng::GameObject::Create<eng::RectTransform>("View");
        view->AddComponent<eng::Canvas>();
        view->AddComponent<eng::GraphicRaycaster>();
        tips = TipsPanel::Build(view);
        world.Step();
    }
    bool SpotShown() const { return tips->checkPointImageRT && tips->checkPointImageRT->GetGameObject()->ActiveSelf(); }
    bool CardPlayed(int id) const { return Open() == Card(id); }
};

}  // namespace

TEST(TutorialTips, LevelBoundTipsPointAtTheirCardAndOnlyTheSpotPlaysIt) {
    struct Row {
        int index;
        void (TipsPanel::*starter)();
        int card;        // the card the spot's action plays, or -1
        bool endsInStop; // the closing leaves the state as it is
    };
    const Row rows[] = {
        {10, &TipsPanel::RollLevelTips, 0, true},         {11, &TipsPanel::NumberCardTips, -1, false},
        {13, &TipsPanel::BoomCardTips, -1, false},        {14, &TipsPanel::ColorCardTips, -1, false},
        {18, &TipsPanel::RandomCardTips, -1, false},      {27, &TipsPanel::IceCardTips1, 8, false},
        {28, &TipsPanel::IceCardTips2, 2, false},         {44, &TipsPanel::ReflectionCardStartTips, 15, false},
        {45, &TipsPanel::RopeCardStartTips, -1, false},   {7, &TipsPanel::FristLevelTips, 19, false},
    };
    for (const Row& r : rows) {
        for (const bool withAction : {false, true}) {
            TipsWorld w;
            w.Deal(Board());
            Card* before = w.Open();
            (w.tips->*r.starter)();
            ASSERT_TRUE(w.tips->isActiving) << r.index;
            EXPECT_EQ(w.tips->tipsIndex, r.index);
            EXPECT_EQ(w.flow->gameState, GameState::Tips) << r.index;
            EXPECT_TRUE(w.SpotShown()) << r.index;
            EXPECT_TRUE(w.tips->bgCheckPointRT->GetGameObject()->ActiveSelf()) << r.index;
            if (r.index == 44) {
                EXPECT_TRUE(TaskDate::GetInstance()->IsReflectionCardTips());
            }
            if (r.index == 45) {
                EXPECT_TRUE(TaskDate::GetInstance()->IsRopeCardTips());
            }
            // The back key acts like the spot.
            if (withAction) w.flow->BackBtn();
            else w.tips->TipsOFF(false);
            EXPECT_FALSE(w.tips->isActiving) << r.index;
            ASSERT_TRUE(w.world.RunUntil([&] { return w.Settled(); }, 5));
            if (r.card >= 0) {
                EXPECT_EQ(w.CardPlayed(r.card), withAction) << r.index << " action " << withAction;
            } else {
                EXPECT_EQ(w.Open(), before) << r.index;
            }
            if (!r.endsInStop) {
                EXPECT_EQ(w.flow->gameState, GameState::Gaming) << r.index;
            }
        }
    }
}

TEST(TutorialTips, ALevelTipWhoseCardIsMissingIsSkipped) {
    TipsWorld w;
    w.Deal(Board(false));
    w.tips->RollLevelTips();
    EXPECT_FALSE(w.tips->isActiving);
    EXPECT_NE(w.tips->tipsIndex, 10);
    EXPECT_EQ(w.flow->gameState, GameState::Gaming);
    // A saved flag stays unset when the tip's card is missing.
    TaskDate::GetInstance()->IsReflectionCardTips(false);
    w.tips->ReflectionCardStartTips();
    EXPECT_TRUE(w.tips->isActiving);  // card 15 is there
    w.tips->TipsOFF(false);
    TaskDate::GetInstance()->IsReflectionCardTips(false);
    w.model->GetCardById(15)->ID = 99;
    w.tips->ReflectionCardStartTips();
    EXPECT_FALSE(w.tips->isActiving);
    EXPECT_FALSE(TaskDate::GetInstance()->IsReflectionCardTips());
}

TEST(TutorialTips, TapsWaitForTheButtonDelayAndSomeSpotsGrowToTheWholeScreen) {
    TipsWorld w;
    w.Deal(Board());
    auto spotButton = [&] { return w.tips->checkPointImageRT->GetGameObject()->GetComponent<eng::Button>(); };
    w.tips->NumberCardTips();
    ASSERT_TRUE(w.tips->isActiving);
    EXPECT_FALSE(spotButton()->interactable);
    w.world.RunFor(0.35);
    // Tip 11 takes a tap anywhere after 0.3 s: the spot covers the canvas.
    const eng::Vector2 canvas = InterfaceCtrl::GetInstance()->canvasSize;
    EXPECT_FLOAT_EQ(w.tips->checkPointImageRT->SizeDelta().x, canvas.x);
    EXPECT_FLOAT_EQ(w.tips->checkPointImageRT->SizeDelta().y, canvas.y);
    w.world.RunFor(1.5);
    EXPECT_FALSE(spotButton()->interactable);
    w.world.RunFor(0.3);
    EXPECT_TRUE(spotButton()->interactable);
    w.tips->TipsOFF(false);

    // A tip without layers (tip 19's kind) waits 1.8 s; the spotlight shrinks while shown.
    w.tips->tipsIndex = 19;
    w.tips->SetTipsObj(false, false, false);
    EXPECT_TRUE(w.tips->cgc->isON);
    w.world.RunFor(1.7);
    EXPECT_FALSE(spotButton()->interactable);
    w.world.RunFor(0.2);
    EXPECT_TRUE(spotButton()->interactable);
}

TEST(TutorialTips, TheDoubleRankTextAndTheIceCardRank) {
    EXPECT_EQ(TipsPanel::Rank2String(0), "K");
    EXPECT_EQ(TipsPanel::Rank2String(14), "A");
    EXPECT_EQ(TipsPanel::Rank2String(11), "J");
    EXPECT_EQ(TipsPanel::Rank2String(7), "7");
    TipsWorld w;
    w.Deal(Board());
    // Tip 27 with card 8 a King turns the open card into an Ace.
    w.tips->IceCardTips1();
    ASSERT_TRUE(w.tips->isActiving);
    EXPECT_EQ(w.Open()->rank, 1);
}

namespace {

// Starts the level and runs its deal until the first draw has settled.
void EnterAndSettle(TipsWorld& w, const std::string& json, int level) {
    ASSERT_TRUE(w.Enter(json, level));
    ASSERT_TRUE(w.world.RunUntil([&] { return w.flow->gameState != GameState::Licensing && w.Settled(); }, 10));
}

}  // namespace

TEST(TutorialTips, OneMoveSavesEveryQualifyingCardTipAndTheLaterOneShows) {
    TipsWorld w;
    TaskDate* task = TaskDate::GetInstance();
    task->IsDoublePointCardGameTips(false);
    task->IsReflectionCardTips(false);
    // A free King-Ace card and a free mirror card; the deal's first draw is the move.
    const std::vector<flowtest::C> cards = {{0, -300, 200, CardType::DoublePointCard, 1301, 1},
                                            {1, 300, 200, CardType::MirrorCard, 5, 2},
                                            {2, 0, 0, CardType::FixedCard, 7, 3}};
    EnterAndSettle(w, flowtest::LevelJson(cards, {{9, 2}, {10, 3}}, 2), 5);
    EXPECT_TRUE(task->IsDoublePointCardGameTips());
    EXPECT_TRUE(task->IsReflectionCardTips());
    ASSERT_TRUE(w.tips->isActiving);
    EXPECT_EQ(w.tips->tipsIndex, 46);
    EXPECT_EQ(w.flow->gameState, GameState::Tips);
    w.tips->TipsOFF(false);
    EXPECT_EQ(w.flow->gameState, GameState::Gaming);

    // The double-rank text names both ranks and their neighbours.
    task->IsDoublePointCardGameTips(false);
    w.tips->DoublePointTips();
    ASSERT_TRUE(w.tips->isActiving);
    EXPECT_EQ(w.tips->tipsText->text, "This card counts as K and as A: play it on Q or A, or on K or 2.");
}

TEST(TutorialTips, TheFirstLevelsThroughTaps) {
    // Card 0 (a 10) fits on the first drawn 9; card 1 (a Jack) fits on card 0.
    const std::vector<flowtest::C> playable = {{0, -300, 200, CardType::FixedCard, 10, 1},
                                               {1, 300, 200, CardType::FixedCard, 11, 2}};
    auto mark = [](int i, int v) { LevelDate::GetInstance()->levelStarMark[i] = v; };
    {
        SCOPED_TRACE("level 1: arrows over the playable cards, again after each move");
        TipsWorld w;
        mark(1, -1);
        EnterAndSettle(w, flowtest::LevelJson(playable, {{9, 2}, {5, 3}}, 2), 1);
        w.world.RunFor(2.2);
        EXPECT_EQ(w.tips->tips.Count(), 1);
        w.TapAndSettle(w.Card(0));
        EXPECT_EQ(w.Open(), w.Card(0));
        EXPECT_TRUE(w.tips->tips.Empty());
        w.world.RunFor(2.2);
        EXPECT_EQ(w.tips->tips.Count(), 1);  // now over the Jack
        EXPECT_FALSE(w.tips->isActiving);
    }
    {
        SCOPED_TRACE("a replay of a won level 1: no arrows");
        TipsWorld w;
        mark(1, 0);
        EnterAndSettle(w, flowtest::LevelJson(playable, {{9, 2}, {5, 3}}, 2), 1);
        w.world.RunFor(2.2);
        EXPECT_TRUE(w.tips->tips.Empty());
    }
    {
        SCOPED_TRACE("level 2: once stuck, the flip tip draws through its spot while it holds the state");
        TipsWorld w;
        mark(2, -1);
        TaskDate::GetInstance()->IsFlopTips(false);
        // The 4 and the 9 fit no common card: after one is played the other is stuck.
        const std::vector<flowtest::C> two = {{0, -300, 200, CardType::FixedCard, 4, 1},
                                              {1, 300, 200, CardType::FixedCard, 9, 2}};
        EnterAndSettle(w, flowtest::LevelJson(two, {{5, 2}, {12, 3}, {12, 1}}, 3), 2);
        EXPECT_FALSE(w.tips->isActiving);
        const int open = w.Open()->rank;
        Card* fits = std::abs(open - 4) == 1 ? w.Card(0) : w.Card(1);
        w.TapAndSettle(fits);
        ASSERT_EQ(w.Open(), fits);
        ASSERT_TRUE(w.tips->isActiving);
        EXPECT_EQ(w.tips->tipsIndex, 1);
        EXPECT_EQ(w.flow->gameState, GameState::Tips);
        EXPECT_TRUE(TaskDate::GetInstance()->IsFlopTips());
        EXPECT_FALSE(w.tips->tips.Empty());  // the arrow and frame over the stock
        Card* stock = w.model->handCardList[0].Get();
        w.tips->TipsOFF(true);
        ASSERT_TRUE(w.world.RunUntil([&] { return w.Settled(); }, 5));
        EXPECT_EQ(w.Open(), stock);
        EXPECT_EQ(w.flow->gameState, GameState::Gaming);
    }
    {
        SCOPED_TRACE("level 3: the streak tip shows, no arrows ever");
        TipsWorld w;
        mark(3, -1);
        w.tips->is3levelTipsOn = false;
        EnterAndSettle(w, flowtest::LevelJson(playable, {{9, 2}, {5, 3}}, 2), 3);
        w.world.RunFor(0.6);
        ASSERT_TRUE(w.tips->isActiving);
        EXPECT_EQ(w.tips->tipsIndex, 3);
        w.tips->TipsOFF(false);
        w.world.RunFor(2.5);
        EXPECT_TRUE(w.tips->tips.Empty());
        w.TapAndSettle(w.Card(0));
        w.world.RunFor(2.5);
        EXPECT_TRUE(w.tips->tips.Empty());
    }
}
