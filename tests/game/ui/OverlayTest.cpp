// The overlays: the dim layer's refusals and order over the pick game, the
// lost level's way back to the map, the notices and their texts, the
// locked-feature flash, the input blocker and the loading cover.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/farm/CollectPanel.h"
#include "game/ui/BoomPanel.h"
#include "game/ui/FunctionLockedPanel.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/LockLosePanel.h"
#include "game/ui/LosePanel.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/NoAdsPanel.h"
#include "tests/game/ui/UiWorld.h"

namespace {

using game::MaskPanel;
using game::MyUIBase;
using game::TipsType;
using uitest::UiWorld;

// The object stays active while its hide animation runs, so a dim layer on its way out already
// counts as not shown.
bool Shown(const eng::Ref<MaskPanel>& mask) {
    return mask->GetGameObject()->ActiveSelf() && !mask->maskPanel->IsHiding();
}

int Order(const eng::Ref<MaskPanel>& mask) { return mask->GetComponent<eng::Canvas>()->sortingOrder; }

TEST(DimLayer, AHideIsRefusedOnlyWhileATrackedPopupIsOpenOutsideThePickGame) {
    // `open` lists the panel IDs recorded as open, and `hides` says whether the dim layer may then
    // go. ID 1, the HUD, and 35, the fertile-field map, do not hold it. ID 2 does. ID 24 comes
    // with the pick game running, which lets the hide through.
    struct Case {
        const char* name;
        std::vector<int> open;
        bool pickGame;
        bool hides;
    };
    for (const Case& c : {Case{"nothing open", {}, false, true}, Case{"only the HUD", {1}, false, true},
                          Case{"a popup of ID 2", {2}, false, false}, Case{"two popups", {1, 29, 30}, false, false},
                          Case{"the pick game", {24}, true, true}, Case{"the fertile-field map", {35}, false, true}}) {
        // A new world for each case, so no open record carries over.
        UiWorld w;
        auto mask = w.ui->maskPanel();
        // A bare panel base is enough to record any ID as open, with no real panel or animation
        // behind it.
        auto probe = eng::GameObject::Create("probe")->AddComponent<MyUIBase>();
        w.world.StepFrames(3);
        if (c.pickGame) w.ui->collectPanel()->isActiving = true;
        mask->MASK_PANEL_ACTIVE(true);
        w.world.RunFor(0.5);
        // Recorded after the dim layer is up, so the hide below is the first call to meet these
        // popups.
        for (int id : c.open) probe->setPanelActive({}, true, id);
        mask->MASK_PANEL_ACTIVE(false);
        w.world.RunFor(0.5);
        EXPECT_EQ(Shown(mask), !c.hides) << c.name;
        // Even when the hide is refused, the layer is marked inactive and the input image goes
        // off. Only the picture stays.
        EXPECT_FALSE(mask->isActiving) << c.name;
        EXPECT_FALSE(w.MaskImage()->ActiveSelf()) << c.name;
    }
}

TEST(DimLayer, ClosingOneOfTwoPopupsKeepsTheDimButFreesTheHub) {
    UiWorld w;
    auto boom = w.ui->boomPanel();
    auto lock = w.ui->lockLosePanel();
    w.world.StepFrames(3);
    boom->BOOM_PANEL_ACTIVE(true);
    lock->LOCKLOSE_PANEL_ACTIVE(true);
    w.world.RunFor(0.5);
    auto mask = w.ui->maskPanel();
    EXPECT_TRUE(Shown(mask));
    EXPECT_TRUE(w.MaskImage()->ActiveSelf());
    EXPECT_FALSE(w.hub->IsInteractable());

    // The bomb panel is still open, so the dim stays. The input image goes and the hub takes input
    // again, although a popup is showing.
    lock->LOCKLOSE_PANEL_ACTIVE(false);
    w.world.RunFor(0.5);
    EXPECT_TRUE(Shown(mask));
    EXPECT_FALSE(w.MaskImage()->ActiveSelf());
    EXPECT_TRUE(w.hub->IsInteractable());

    // With the last popup gone, nothing holds the dim layer any longer.
    boom->BOOM_PANEL_ACTIVE(false);
    w.world.RunFor(0.5);
    EXPECT_FALSE(Shown(mask));
}

TEST(DimLayer, OverThePickGameItRisesToNineAndReturnsToSixAtItsHideEnd) {
    UiWorld w;
    auto mask = w.ui->maskPanel();
    w.world.StepFrames(3);
    EXPECT_EQ(Order(mask), 6);
    // The flag alone stands for the pick game here, and it has to be set before the show, which
    // picks the order.
    w.ui->collectPanel()->isActiving = true;
    mask->MASK_PANEL_ACTIVE(true);
    EXPECT_EQ(Order(mask), 9);
    w.world.RunFor(0.5);
    mask->MASK_PANEL_ACTIVE(false);
    // Dropping to 6 at once would put the layer behind the pick game while it is still fading.
    EXPECT_EQ(Order(mask), 9) << "until the hide ends";
    w.world.RunFor(0.5);
    EXPECT_EQ(Order(mask), 6);
}

TEST(DimLayer, BackToTheMapClosesTheBombLoseAndHudPanelsAndTheDim) {
    UiWorld w;
    auto boom = w.ui->boomPanel();
    auto hud = game::PlayPanel::GetInstance();
    w.world.StepFrames(3);
    hud->OpenForLevel();
    boom->BOOM_PANEL_ACTIVE(true);
    game::LosePanel::GetInstance()->ShowLosePanel();
    // panelState is the highest open ID, so the lose panel's 5 wins over the bomb panel's 2 and
    // the HUD's 1.
    EXPECT_EQ(w.ui->panelState, 5);
    w.world.RunFor(0.5);
    w.ui->BACK_TO_MAP();
    w.world.RunFor(0.5);
    // The whole record is checked, not just the three panels opened here, so an ID left set by the
    // way back shows up by number.
    for (int id = 0; id < game::MyUIManager::kPanelCount; ++id) EXPECT_FALSE(w.ui->panelActive[id]) << id;
    EXPECT_EQ(w.ui->panelState, 0);
    EXPECT_FALSE(Shown(w.ui->maskPanel()));
    // The way back also deals with this panel, but must not create it merely to close it.
    EXPECT_FALSE(w.ui->IsExist<game::LockLosePanel>()) << "asked only when it exists";
}

TEST(Notice, EachTipsTypeShowsItsText) {
    struct Case {
        TipsType type;
        const char* text;
    };
    UiWorld w;
    auto notice = w.ui->noAdsPanel();
    // Feeds the level number in the NoOpenDaoJu text, so it has to be set before that notice
    // shows.
    notice->DaoJuOpenLevelIndex = 35;
    for (const Case& c : {Case{TipsType::NoAdv, "No video available. Try again later."},
                          Case{TipsType::NoNetToDown, "No network connection. Connect and try again."},
                          Case{TipsType::NoNetToPurchase, "Purchase failed. Please check your network."},
                          Case{TipsType::NoOpenDaoJu, "Unlocks at level 35."},
                          Case{TipsType::NoEnoughStar, "Not enough stars."},
                          Case{TipsType::NoFreeCoinChance,
                               "That's all the videos for today. Here is a special offer for you!"}}) {
        // The type is set first and the show call turns it into text. The notice is not closed
        // between cases, so a show over an open notice must change the text too.
        notice->tipsType = c.type;
        notice->NOADS_PANEL_ACTIVE(true);
        EXPECT_EQ(notice->content->text->text, c.text) << static_cast<int>(c.type);
        // Showing does not reset the type, so callers can still read which notice is up.
        EXPECT_EQ(notice->tipsType, c.type);
    }
    // None keeps the text; a second notice reuses the one panel.
    notice->tipsType = TipsType::None;
    notice->NOADS_PANEL_ACTIVE(true);
    EXPECT_EQ(notice->content->text->text, "That's all the videos for today. Here is a special offer for you!");
    EXPECT_EQ(game::NoAdsPanel::GetInstance(), notice.Get());
    w.world.RunFor(0.5);
    EXPECT_TRUE(notice->GetGameObject()->ActiveSelf());
    // An open notice is not counted among the popups, so it cannot hold a dim layer that belongs
    // to another panel.
    EXPECT_EQ(w.ui->GetPanelActiveCount(), 0);
    EXPECT_FALSE(w.ui->IsExist<MaskPanel>()) << "the notice has no dim layer";
    notice->CloseBtnClick();
    w.world.RunFor(0.5);
    EXPECT_FALSE(notice->GetGameObject()->ActiveSelf());
}

TEST(Notice, ThePurchaseNoticeShowsOnlyOffline) {
    UiWorld w;
    auto notice = w.ui->noAdsPanel();
    w.world.StepFrames(3);
    // The network is reachable at first, so this call has to leave the notice hidden.
    notice->ShowNoNetToPurchase();
    w.world.RunFor(0.5);
    EXPECT_FALSE(notice->GetGameObject()->ActiveSelf());
    w.world.Sdk().SetReachable(false);
    notice->ShowNoNetToPurchase();
    w.world.RunFor(0.5);
    EXPECT_TRUE(notice->GetGameObject()->ActiveSelf());
    EXPECT_EQ(notice->content->text->text, "Purchase failed. Please check your network.");
}

TEST(Notice, TheLockedFeatureNoticeFlashesAndHidesByItself) {
    UiWorld w;
    auto locked = w.ui->functionLockedPanel();
    locked->ShowPanel(75);
    EXPECT_EQ(locked->message->text->text, "Unlocks at level 75.");
    // The two waits are limits, not exact times: the notice must appear within 1 s and be gone
    // within 5 s more, with no close call from the test.
    ASSERT_TRUE(w.world.RunUntil([&] { return locked->GetGameObject()->ActiveSelf(); }, 1));
    ASSERT_TRUE(w.world.RunUntil([&] { return !locked->GetGameObject()->ActiveSelf(); }, 5));
    EXPECT_FALSE(locked->isActiving);
    EXPECT_FALSE(w.ui->IsExist<MaskPanel>());
}

TEST(InputBlocker, WhileOnATapMissesTheHubAndTheLastCallDecides) {
    UiWorld w;
    // The point is worked out once, before the blocker goes on, so all taps land on the same spot
    // of the hub.
    const eng::Vector2 at = w.world.ScreenPointOf("View/MainPanel/hubButton");
    auto tap = [&] {
        w.world.PointerDown(at);
        w.world.PointerUp(at);
    };
    tap();
    EXPECT_EQ(w.hubTaps, 1);
    auto* top = game::TopCanvas::Instance.Get();
    top->ActiveMask(true);
    tap();
    EXPECT_EQ(w.hubTaps, 1);
    // On twice and off once ends up off, so the blocker is a plain switch and not a count of
    // requests.
    top->ActiveMask(true);
    top->ActiveMask(false);
    tap();
    EXPECT_EQ(w.hubTaps, 2);
    // The reverse order ends up on: an earlier off does not cancel a later on.
    top->ActiveMask(false);
    top->ActiveMask(true);
    tap();
    EXPECT_EQ(w.hubTaps, 2);
}

TEST(LoadingCover, ItsHideEndGivesBackTheHubAndTheScroll) {
    UiWorld w;
    auto cover = w.ui->loadingPanel();
    w.world.StepFrames(3);
    cover->ShowPanel();
    EXPECT_EQ(cover->bg->color.a, 1);
    // Turns the hub's selecting off, so the checks at the end show that the cover's hide gave it
    // back.
    w.hub->OffSelecting();
    w.world.RunFor(0.5);
    EXPECT_FALSE(w.hub->IsInteractable());
    EXPECT_TRUE(Shown(w.ui->maskPanel()));
    cover->LoadingPanelActive(false, false);
    // The background clears within the call, while the object itself stays until the hide ends.
    EXPECT_EQ(cover->bg->color.a, 0);
    w.world.RunFor(0.5);
    // The hub's input, its scroll and the dim layer are all read after the hide, because its end
    // is what restores them.
    EXPECT_FALSE(cover->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(w.hub->IsInteractable());
    EXPECT_TRUE(w.hub->panelSR->Enabled());
    EXPECT_FALSE(Shown(w.ui->maskPanel()));
}

}  // namespace
