// The fertile-field screen: opening on the aimed field, the star tip of the
// first opening, paging and its gates, the notices at the ends, and back.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/core/Templates.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Ctrl.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/TaskDate.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/farm/FertileFieldPanel.h"
#include "game/farm/FertileFieldPanel2.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/input/RayDemo.h"
#include "game/ui/UITemplates.h"
#include "tests/game/farm/FarmWorld.h"

using namespace game;

namespace {

// Walks the fertile-field panel through openings, button presses and simulated touches. A test
// builds a Screen from a list of level values, which fills the shared LevelDate list before the
// panel exists, then opens the panel and runs the world forward so that animations can end.
// Results are read mostly from the shared controller, the game manager and the notice panel rather
// than from the picture. The star-tip flag is shared too, so tests that page set it before
// opening.
struct Screen {
    farmtest::FarmWorld farm;
    eng::Ref<FertileFieldPanel> panel;
    FertileFieldCtrl* ctrl = nullptr;

    explicit Screen(const std::vector<int>& data) {
        auto& list = LevelDate::GetInstance()->FF_LevelData;
        list.Clear();
        for (int v : data) list.Add(v);
        // The count is a separate static, so it has to change together with the list.
        LevelDate::FF_LEVEL_COUNT = static_cast<int>(data.size());
        UITemplates::RegisterMissing();
        auto go = eng::Templates::Instantiate("UI/FertileFieldPanel");
        panel = go->GetComponentInChildren<FertileFieldPanel>(true);
        eng::Templates::Instantiate("UI/FertileFieldPanel2");
        ctrl = FertileFieldCtrl::GetInstance();
        farm.world.Step();
    }
    void Open() {
        panel->FertileFieldPanelActive(true);
        farm.world.RunFor(2.5);
        // The end of the opening is called by hand, so paging tests start from a finished opening.
        panel->InAnimComplete();
    }
    // Fields count from 1, so -1 cannot be mistaken for a real one.
    int Shown() const { return ctrl->currentField() ? ctrl->currentField()->fieldIndex : -1; }
};

// Field 1 won with one star each, field 2 open, field 3 locked.
std::vector<int> ThreeFields() {
    // Three fields of 15 entries: 0 to 14 are won, 15 to 19 are field 2's bottom row, and the rest
    // stay at -1.
    std::vector<int> v(45, -1);
    for (int i = 0; i < 15; ++i) v[static_cast<size_t>(i)] = 1;
    for (int i = 15; i < 20; ++i) v[static_cast<size_t>(i)] = 0;
    return v;
}

}  // namespace

TEST(FertileFieldScreen, OpensOnTheAimedFieldAndShowsTheStarTipOnlyTheFirstTime) {
    Screen s(ThreeFields());
    TaskDate::GetInstance()->IsFerTileFieldStarTips(false);
    s.panel->FertileFieldPanelActive(true);
    EXPECT_TRUE(MyGameManager::GetInstance()->isFertileFieldMode);
    EXPECT_EQ(s.Shown(), 2);
    EXPECT_FALSE(s.panel->isActiving) << "the first opening waits for the star tip";
    // The test never sets the flag to true itself; running the tip for three seconds has to do it.
    s.farm.world.RunFor(3);
    EXPECT_TRUE(TaskDate::GetInstance()->IsFerTileFieldStarTips());
    s.panel->BackUpBtnClick();
    EXPECT_EQ(MyGameManager::GetInstance()->gameState, GameState::Selecting);
    EXPECT_FALSE(MyGameManager::GetInstance()->isFertileFieldMode);
    s.panel->FertileFieldPanelActive(true);
    EXPECT_TRUE(s.panel->isActiving) << "later openings keep the flag";
}

TEST(FertileFieldScreen, PagingSlidesAndStopsAtLockedAndMissingFields) {
    Screen s(ThreeFields());
    TaskDate::GetInstance()->IsFerTileFieldStarTips(true);
    s.Open();
    ASSERT_EQ(s.Shown(), 2);
    FertileFieldPanel2* notice = FertileFieldPanel2::GetInstance();

    // Field 3's first level is locked: the notice in state 1, no slide.
    s.panel->NextMapBtnClick();
    EXPECT_TRUE(notice->IsShown());
    EXPECT_EQ(notice->state, 1);
    EXPECT_EQ(s.Shown(), 2);
    notice->OKBtnClick();
    EXPECT_EQ(notice->state, 0);

    // Paging is refused while a level loads or stars are added.
    s.ctrl->isLoading = true;
    // Field 1 is won and can be reached, so only the loading flag can hold this press back.
    s.panel->PreMapBtnClick();
    EXPECT_EQ(s.Shown(), 2);
    // Each flag is cleared before the next is raised, so each gate is tested alone.
    s.ctrl->isLoading = false;
    s.ctrl->isAddStaring = true;
    s.panel->PreMapBtnClick();
    EXPECT_EQ(s.Shown(), 2);
    s.ctrl->isAddStaring = false;

    s.panel->PreMapBtnClick();
    EXPECT_TRUE(s.ctrl->isMoving);
    // The current field changes as the slide starts, not when it ends.
    EXPECT_EQ(s.Shown(), 1);
    // Field 2 is open, so the running slide is the only reason for this press to fail.
    s.panel->NextMapBtnClick();
    EXPECT_EQ(s.Shown(), 1) << "no second slide while one runs";
    s.farm.world.RunFor(1.1);
    EXPECT_FALSE(s.ctrl->isMoving);
    EXPECT_FALSE(s.panel->preMapBtn->ActiveSelf()) << "no previous field before the first";
}

TEST(FertileFieldScreen, NextAtTheLastFieldSaysStayTunedAndAManifestWithoutFieldsKeepsItClosed) {
    {
        // Thirty won entries make two complete fields, so the screen opens on the last one and has
        // no third to offer.
        std::vector<int> v(30, 1);
        Screen s(v);
        TaskDate::GetInstance()->IsFerTileFieldStarTips(true);
        s.Open();
        ASSERT_EQ(s.Shown(), 2);
        s.panel->NextMapBtnClick();
        FertileFieldPanel2* notice = FertileFieldPanel2::GetInstance();
        EXPECT_EQ(notice->state, 4);
        EXPECT_EQ(notice->amount, 0);
        ASSERT_TRUE(notice->bigText);
        EXPECT_EQ(notice->bigText->text, "Stay Tuned!");
    }
    {
        // With an empty list the opening is refused before the mode flag or the panel's own flag
        // is set.
        Screen s({});
        s.panel->FertileFieldPanelActive(true);
        EXPECT_FALSE(MyGameManager::GetInstance()->isFertileFieldMode);
        EXPECT_FALSE(s.panel->isActiving);
    }
}

TEST(FertileFieldScreen, ASwipePagesOncePerTouch) {
    Screen s(ThreeFields());
    TaskDate::GetInstance()->IsFerTileFieldStarTips(true);
    s.Open();
    ASSERT_EQ(s.Shown(), 2);
    // The touch handler follows the pointer while the input switch is on.
    Ctrl* hub = Ctrl::GetInstance();
    // An event system is added only if the hub has none, and before the input is switched on.
    if (!hub->eventSystem) hub->eventSystem = eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
    hub->Control(true);
    auto input = eng::GameObject::Create("input");
    input->AddComponent<RayDemo>();
    s.farm.world.Step();
    const float w = static_cast<float>(eng::Screen::Width()), y = static_cast<float>(eng::Screen::Height()) / 2;
    // A short drag turns nothing; a drag to the right over 15% of the width shows the field before.
    s.farm.world.Drag({w * 0.5f, y}, {w * 0.6f, y}, 4);
    EXPECT_EQ(s.Shown(), 2);
    // From 0.2 to 0.9 is 70%, several times the limit, yet it counts once.
    s.farm.world.Drag({w * 0.2f, y}, {w * 0.9f, y}, 6);
    EXPECT_EQ(s.Shown(), 1) << "one page however far the touch goes";
    // The slide must end first, because paging is refused while one runs.
    s.farm.world.RunFor(1.1);
    // To the left: the next field, 3, is locked, so its notice shows.
    s.farm.world.Drag({w * 0.9f, y}, {w * 0.2f, y}, 6);
    EXPECT_EQ(s.Shown(), 2);
    s.farm.world.RunFor(1.1);
    // A press and a release far apart, with no moves between them, also count as a swipe.
    s.farm.world.PointerDown({w * 0.9f, y});
    s.farm.world.PointerUp({w * 0.2f, y});
    EXPECT_EQ(FertileFieldPanel2::GetInstance()->state, 1);
    EXPECT_EQ(s.Shown(), 2);
}
