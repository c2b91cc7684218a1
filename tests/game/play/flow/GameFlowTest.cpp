// Touch input, the back key and the level-picking rules of the game flow.
#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "engine/math/Random.h"
#include "game/core/configs.h"
#include "game/play/input/RayDemo.h"
#include "game/ui/EndPanel.h"
#include "game/ui/LosePanel.h"
#include "game/ui/PanelState.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/SetPanel.h"

using namespace game;
using flowtest::C;
using flowtest::LevelJson;
using flowtest::PlayWorld;

namespace {

// Card 1 (4 of clubs) lies half over card 0; a 9 lies apart.
std::string Overlap() {
    // The last list in the entry of card 0 names card 1 as the one lying over it. The open card is
    // a 3, so the 2 and the 4 are both one rank away, and the ID of the card played tells which
    // one a tap reached.
    return LevelJson({{0, 0, 0, CardType::FixedCard, 2, 1, {1}},
                      {1, 70, 40, CardType::FixedCard, 4, 2},
                      {2, 500, 0, CardType::FixedCard, 9, 3}},
                     {{3, 4}, {10, 1}}, 2);
}

}  // namespace

TEST(TouchInput, ATapChoosesTheCardOnTopAndAStockTapDrawsTheFirstStockCard) {
    PlayWorld p;
    p.Deal(Overlap());
    // Where both cards lie, the one drawn on top is chosen and played.
    game::Card* under = p.Card(0);
    // The point lies up and to the right of the centre of card 0, towards card 1, so that it falls
    // on both cards.
    eng::Vector3 s = eng::Camera::Main()->WorldToScreenPoint(under->GetTransform()->Position() + eng::Vector3{0.3f, 0.2f, 0});
    p.world.PointerDown({s.x, s.y});
    p.world.PointerUp({s.x, s.y});
    auto ray = eng::GameObject::Find("PlayScreen")->GetComponent<RayDemo>();
    ASSERT_TRUE(ray->nowColliderCard);
    EXPECT_EQ(ray->nowColliderCard->ID, 1);
    ASSERT_TRUE(p.world.RunUntil([&] { return p.Settled(); }, 5));
    EXPECT_EQ(p.Open()->ID, 1);

    // Any stock card object stands for the first one.
    ASSERT_EQ(p.model->handCardList.Count(), 1);
    // One of the two stock entries is already the open card, so the single card left is the 10.
    p.TapAndSettle(p.model->handCardList[0].Get());
    EXPECT_EQ(p.Open()->rank, 10);
}

// Card 1 is a 4 and the open card a 3, so the tap would be a legal play. Three cards still on the
// table and an open 3 therefore mean that the tap itself was ignored. The blocking condition is
// set after the deal, which has to run normally.
TEST(TouchInput, TapsAreIgnoredWithInputOffTheSettingsGateOrOutsidePlay) {
    struct Case {
        const char* name;
        void (*set)(PlayWorld&);
    } cases[] = {
        {"input off", [](PlayWorld&) { Ctrl::GetInstance()->Control(false); }},
        {"settings gate", [](PlayWorld&) { SetPanel::isOnSettingPanel = true; }},
        {"tips state", [](PlayWorld& p) { p.flow->gameState = GameState::Tips; }},
    };
    for (const auto& c : cases) {
        PlayWorld p;
        p.Deal(Overlap());
        c.set(p);
        p.TapAndSettle(p.Card(1));
        EXPECT_EQ(p.model->tableCard.Count(), 3) << c.name;
        EXPECT_EQ(p.Open()->rank, 3) << c.name;
        // This gate is static and would stay closed for the next case and for later tests.
        SetPanel::isOnSettingPanel = false;
    }
}

TEST(BackKey, DuringPlayItAsksToQuitTheLevelAndDuringTheDealItDoesNothing) {
    PlayWorld p;
    auto ui = MyUIManager::GetInstance();
    // Enter returns while the cards are still being dealt, so the first key press falls into the
    // Licensing state.
    ASSERT_TRUE(p.Enter(Overlap()));
    ASSERT_EQ(ui->panelState, PanelState::playPanel);
    EXPECT_EQ(p.flow->gameState, GameState::Licensing);
    p.world.PressKey(eng::Key::Escape);
    EXPECT_FALSE(EndPanel::GetInstance()->isShowing);

    // Both conditions are needed: the state must have reached Gaming and the cards must have come
    // to rest before the key is pressed again.
    ASSERT_TRUE(p.world.RunUntil([&] { return p.flow->gameState == GameState::Gaming && p.Settled(); }, 10));
    p.world.PressKey(eng::Key::Escape);
    EXPECT_TRUE(EndPanel::GetInstance()->isShowing);
    EXPECT_TRUE(EndPanel::GetInstance()->isBackBtnOn);
    // The confirmation holds the board; the back key again closes it.
    p.TapAndSettle(p.Card(1));
    EXPECT_EQ(p.model->tableCard.Count(), 3);
    p.world.PressKey(eng::Key::Escape);
    EXPECT_FALSE(EndPanel::GetInstance()->isShowing);
    p.TapAndSettle(p.Card(1));
    EXPECT_EQ(p.model->tableCard.Count(), 2);

    // With input off the back key does nothing.
    Ctrl::GetInstance()->Control(false);
    p.world.PressKey(eng::Key::Escape);
    EXPECT_FALSE(EndPanel::GetInstance()->isShowing);
}

TEST(GameFlow, GivingUpStoresLoseAndShowsTheLoseScreenASecondLater) {
    PlayWorld p;
    p.Deal(Overlap());
    p.flow->EndLevel();
    EXPECT_EQ(p.flow->gameState, GameState::Lose);
    // The two steps enclose the delay: at 0.9 s the screen is still hidden, and at 1.1 s it is
    // shown. The state itself is Lose at once.
    p.world.RunFor(0.9);
    EXPECT_FALSE(LosePanel::GetInstance()->isShowing);
    p.world.RunFor(0.2);
    EXPECT_TRUE(LosePanel::GetInstance()->isShowing);
}

TEST(GameFlow, TheThreeStarHuntFindsNothingWhenEveryButtonHasThreeStars) {
    PlayWorld p;
    p.levels->levelButtonStars = {3, 3, 3};
    EXPECT_EQ(p.levels->GetNoThreeStarLevel(), -1);
    p.levels->levelButtonStars = {3, 2, 3};
    // The star list counts from 0 but the result is a level number, so the 2 stars at index 1 give
    // level 2.
    EXPECT_EQ(p.levels->GetNoThreeStarLevel(), 2);
}

TEST(GameFlow, ChallengeLevelsComeFromTheFirstTwoMapsWhenTheLaterRangeIsEmpty) {
    PlayWorld p;
    // The configs are shared by all tests, so they are copied here and put back at the end. EXPECT
    // checks do not stop a test, so a failed one still lets the restore run.
    auto crops = configs::cropConfig;
    auto files = configs::filesConfig;
    // The second map ends at level 390 and level_Count is 390 too, so a third map starting at 391
    // has no levels to draw from.
    configs::cropConfig.mapLastCropHarvestLevel = {190, 390, 640};
    configs::filesConfig.level_Count = 390;
    // The level is drawn at random, so sixty seeds are tried and each result is held to the range
    // 60 to 390.
    for (int seed = 1; seed <= 60; ++seed) {
        eng::Random::InitState(static_cast<uint64_t>(seed));
        // Set before each click, because Retry would keep the level instead of drawing a new one.
        p.levels->endLevelOperation = EndLevelOperation::None;
        p.flow->ChallengeLevelBtnClick();
        EXPECT_GE(p.flow->randomlevel, 60);
        EXPECT_LE(p.flow->randomlevel, 390);
        EXPECT_TRUE(p.flow->isChallenge);
        EXPECT_EQ(p.levels->currentLevel, p.flow->randomlevel);
    }
    // A retry keeps the level.
    const int kept = p.flow->randomlevel;
    p.levels->endLevelOperation = EndLevelOperation::Retry;
    p.flow->ChallengeLevelBtnClick();
    EXPECT_EQ(p.flow->randomlevel, kept);
    p.flow->CancelChallenge();
    EXPECT_EQ(p.flow->randomlevel, -1);
    configs::cropConfig = crops;
    configs::filesConfig = files;
}
