// The crop master's small screens on the real main scene: the bigger-basket
// offer's openers, labels, info page, offline buy and grant; the
// introduction's ladder, drop-in, close routes and the ladder's shift after a
// purchase; the unlock guide and the pick prompt.
#include <string>

#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/data/DataFile.h"
#include "game/farm/CMintroducePanel.h"
#include "game/farm/CollectUpgradePanel.h"
#include "game/farm/CropMasterGuidePanel.h"
#include "game/farm/PickPricePanel.h"
#include "game/farm/StarLog.h"
#include "game/shop/IAPLearn.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/TipsPanel.h"
#include "game/ui/WinPanel.h"
#include "tests/game/farm/BasketScene.h"

namespace {

using game::BasketPanel;
using game::CMintroducePanel;
using game::CollectUpgradePanel;

// Each test starts on crop 1 with 20 stars. The panels belong to the UI manager and live on
// between the rounds of a test, so loops close what they opened and put the game state back before
// the next round.
class CropMasterScreens : public baskettest::BasketScene {
protected:
    eng::Ref<game::MyUIManager> ui;
    void SetUp() override {
        BasketScene::SetUp();
        ui = game::MyUIManager::GetInstance();
        Crop1(20);  // golden, 20 of 27
    }
    // GetPanel makes the panel when there is none yet, so calling Offer or Intro can itself create
    // it. Checks that must not do so ask IsExist first.
    CollectUpgradePanel* Offer() { return ui->GetPanel<CollectUpgradePanel>().Get(); }
    CMintroducePanel* Intro() { return ui->GetPanel<CMintroducePanel>().Get(); }
    // Reads the sorting order of the shared dim layer, which decides what the shade covers.
    int MaskOrder() { return ui->maskPanel()->maskPanel->GetComponent<eng::Canvas>()->sortingOrder; }
};

// The opener's number decides what closing does. After 0 the close starts picking, after 1 and 5
// the pick game below is still there, and after 2, 3 and 4 no picking runs. None of the closes
// grants the upgrade or changes the golden grade.
TEST_F(CropMasterScreens, ClosingTheOfferContinuesWhatItsOpenerWasDoing) {
    player->pickUpAddition = 1;
    for (int from = 0; from <= 5; ++from) {
        SCOPED_TRACE(from);
        Crop1(20);
        // Openers 1 and 5 stand over a running pick game, so it is started and given three seconds
        // before the offer opens.
        if (from == 1 || from == 5) {
            BasketPanel::StartPickGame();
            world.RunFor(3);
        }
        // Read before the offer opens, because the close of opener 0 raises the count by two.
        const int picks = Basket()->pickCount;
        Offer()->PANEL_ACTIVE_Show(from);
        world.RunFor(0.5);
        // Over the pick game the dim layer already stands at 9.
        EXPECT_EQ(MaskOrder(), from >= 3 ? 53 : from == 1 ? 9 : game::MaskPanel::kOrder);
        world.Tap(Offer()->closeBtn->GetGameObject()->Path());
        EXPECT_FALSE(Offer()->isActiving);
        // Openers 3 to 5 lift the dim layer to 53. Closing has to bring it back, or the shade
        // would stay above later panels.
        if (from >= 3) {
            EXPECT_EQ(MaskOrder(), game::MaskPanel::kOrder);
        }
        // IsExist comes first in the condition, so the collect panel is not asked for its state
        // before it has been made.
        const bool picking = ui->IsExist<game::CollectPanel>() && Pick()->isActiving;
        EXPECT_EQ(picking, from == 0 || from == 1 || from == 5);
        if (from == 0) {
            EXPECT_TRUE(Basket()->isPicking);
            EXPECT_EQ(Basket()->pickCount, picks + 2);
        }
        EXPECT_EQ(picking && Pick()->isCollecting, from == 1);
        EXPECT_FALSE(player->IsCollectUpgrade());
        EXPECT_EQ(Basket()->basketType, static_cast<int>(game::BasketType::golden));
        // The pick panel is closed and given time to finish, then the state is forced to
        // Selecting, so the next opener does not inherit this round's game.
        if (picking) Pick()->COLLECT_PANEL_ACTIVE(false);
        world.RunFor(3.5);
        game::MyGameManager::GetInstance()->gameState = game::GameState::Selecting;
    }
}

// Labels come in pairs, with i / 2 + 1 choosing the threshold: labels 0 and 1 show row[1], labels
// 6 and 7 show row[4]. Row 0 therefore reads 4, 4, 14, 14, 18, 18, 22, 22.
TEST_F(CropMasterScreens, TheEightLabelsShowTheRowsThresholdsInPairs) {
    auto& keys = game::configs::cropConfig.CropKeys;
    // The crop table is global, so crop 1's row type is kept here and written back after the loop.
    // The checks in between are EXPECTs, which do not leave the test early and skip that.
    const int saved = keys[1].basketStarSumType;
    for (int type = 0; type < 4; ++type) {
        // The row is switched before the offer is shown, since showing it fills the labels.
        keys[1].basketStarSumType = type;
        Offer()->PANEL_ACTIVE_Show(2);
        const auto& row = Basket()->basketConfig[static_cast<size_t>(type)];
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(Offer()->starCountTexts[static_cast<size_t>(i)]->text, std::to_string(row[static_cast<size_t>(i / 2 + 1)]))
                << type << " " << i;
        Offer()->PANEL_ACTIVE_Hide();
    }
    keys[1].basketStarSumType = saved;
    EXPECT_EQ(Offer()->title->Key(), "Bigger Basket,More Reward!");
    EXPECT_EQ(Offer()->upgrade->Key(), "Upgrade");
    Offer()->PANEL_ACTIVE_Show(2);
    world.RunFor(0.6);
    testshot::Save(world, "bigger-basket-offer");
}

// Times run from the tap on the info button. A press at 0.1 s does nothing, as the main page is
// still at alpha 0 at 0.2 s. A press at 0.4 s is accepted, and 0.35 s later the main page is back
// and takes input again.
TEST_F(CropMasterScreens, TheInfoPageReturnsOnAPressOnlyOnceFullyShown) {
    Offer()->PANEL_ACTIVE_Show(2);
    world.RunFor(0.5);
    world.Tap(Offer()->infoBtn->GetGameObject()->Path());
    EXPECT_FALSE(Offer()->mainCg->interactable);
    EXPECT_NEAR(Offer()->mainCg->alpha, 0, 1e-4);
    world.RunFor(0.1);
    world.TapAt({0, 0});  // still fading in: ignored
    world.RunFor(0.1);
    EXPECT_NEAR(Offer()->mainCg->alpha, 0, 1e-4);
    world.RunFor(0.2);
    world.TapAt({0, 0});
    world.RunFor(0.35);
    EXPECT_NEAR(Offer()->mainCg->alpha, 1, 1e-3);
    EXPECT_NEAR(Offer()->infoCg->alpha, 0, 1e-3);
    EXPECT_TRUE(Offer()->mainCg->interactable);
}

TEST_F(CropMasterScreens, AnOfflineBuyShowsTheNoticeAndTheOfferStays) {
    Offer()->PANEL_ACTIVE_Show(2);
    world.RunFor(0.5);
    // The network is off just for the tap and comes back before the checks, so a failed check
    // cannot leave it off.
    world.Sdk().SetReachable(false);
    world.Tap(Offer()->buyBtn->GetGameObject()->Path());
    world.Sdk().SetReachable(true);
    EXPECT_EQ(game::NoAdsPanel::GetInstance()->tipsType, game::TipsType::NoNetToPurchase);
    EXPECT_TRUE(Offer()->isActiving);
    EXPECT_FALSE(player->IsCollectUpgrade());
}

// The grant runs through ProcessPurchase directly, without the buy button. It must save the flag,
// close the offer and start the animation that fits the opener: the basket panel for 0 and 4, the
// pick game for 1 and 5, the introduction for 2.
TEST_F(CropMasterScreens, TheGrantSavesTheUpgradeAndEachOpenerPlaysItsAnimation) {
    for (int from : {0, 1, 4, 5, 2}) {
        SCOPED_TRACE(from);
        // The previous round granted the upgrade. It is taken back before Crop1, because with it
        // 20 stars would grade as ruby and not golden.
        player->isCollectUpgrade = false;
        Crop1(20);
        // Opener 2 is left out although the introduction exists by then: its own animation first
        // puts the ladder back to the small layout and shifts it later.
        const bool intro = from != 2 && from != 0;  // the introduction exists from the second round on
        if (from == 1 || from == 5) {
            BasketPanel::StartPickGame();
            world.RunFor(3);
        }
        Offer()->PANEL_ACTIVE_Show(from);
        world.RunFor(0.5);
        ASSERT_TRUE(game::IAPLearn::ProcessPurchase("org.quillbrook.cards.mega_basket", "t" + std::to_string(from), ""));
        // Loaded from the data file and not from the player object, so this proves the upgrade is
        // stored at the moment of the grant.
        EXPECT_TRUE(game::DataFile::Load<bool>("isCollectUpgrade"));
        EXPECT_FALSE(Offer()->isActiving);
        if (from == 0 || from == 4) {
            EXPECT_TRUE(BasketPanel::isShowing);
        }
        // isCollecting is set while the upgrade animation plays over the pick game, and has to be
        // clear again 1.3 s later.
        if (from == 1 || from == 5) {
            EXPECT_TRUE(Pick()->isCollecting);
        }
        if (from == 2) {
            EXPECT_TRUE(Intro()->upgradeing);
        }
        EXPECT_EQ(ui->IsExist<CMintroducePanel>() && Intro()->isUpgarde, intro) << "the layout change only on an existing introduction";
        // Calling Intro here creates the panel, so the rounds for 1, 4 and 5 meet an existing
        // introduction while round 0 was checked without one.
        if (from == 0) Intro();  // made from here on
        world.RunFor(1.3);
        if (from == 0 || from == 4) {
            EXPECT_EQ(Basket()->basketType, static_cast<int>(game::BasketType::ruby));
        }
        if (from == 1 || from == 5) {
            EXPECT_FALSE(Pick()->isCollecting);
        }
        if (ui->IsExist<game::CollectPanel>() && Pick()->isActiving) Pick()->COLLECT_PANEL_ACTIVE(false);
        if (BasketPanel::isShowing) BasketPanel::BASKET_PANEL_ACTIVE(false, BasketPanel::BasketState::none);
        // Running animations and closing panels are played out before the next round sets the
        // state.
        world.RunFor(8);
        game::MyGameManager::GetInstance()->gameState = game::GameState::Selecting;
    }
}

TEST_F(CropMasterScreens, TheIntroductionScalesFromTheWideScreenClassOn) {
    auto* layout = game::InterfaceCtrl::GetInstance();
    for (float aspect : {561.f, 562.f}) {
        // Each aspect needs a newly made introduction. The Step completes the destruction, so the
        // next Intro call builds another one after AspectRatio has been set. The limit is
        // inclusive: 561 keeps scale 1, 562 takes ratioChange.
        eng::Destroy(Intro()->GetGameObject());
        world.Step();
        layout->AspectRatio = aspect;
        Intro()->CMINTRODUCE_PANEL_ACTIVE(true);
        EXPECT_EQ(Intro()->allObj->LocalScale().x, aspect >= 562 ? Intro()->ratioChange : 1.f) << aspect;
        Intro()->CMINTRODUCE_PANEL_ACTIVE(false);
        world.RunFor(0.5);
    }
}

// The baskets start above the screen, are still there at 0.3 s and stand at their own heights by
// 2.8 s. The idle bob is the tween with id "123", which the close must stop or it would go on
// moving a closed panel.
TEST_F(CropMasterScreens, TheDropInEndsAtTheLadderHeightsAndTheBobStopsOnClose) {
    Intro()->CMINTRODUCE_PANEL_ACTIVE(true);
    world.RunFor(0.3);
    EXPECT_GT(Intro()->wooden->LocalPosition().y, 0) << "above the screen while the show starts";
    world.RunFor(2.5);
    const float ys[] = {-153, -136, -122, -141};
    const eng::RectTransform* ladder[] = {Intro()->wooden.Get(), Intro()->steel.Get(), Intro()->golden.Get(), Intro()->ruby.Get()};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(ladder[i]->LocalPosition().y, ys[i], 0.01) << i;
    EXPECT_TRUE(eng::Tweens::IsTweening("123"));
    // Golden is index 3 in basketCountText but index 2 in starCountTexts, so the head and the
    // light are checked against different indexes for the same grade.
    EXPECT_EQ(Intro()->head->Parent(), Intro()->basketCountText[3].Get()) << "over the golden grade";
    EXPECT_TRUE(Intro()->light->GetGameObject()->ActiveSelf());
    EXPECT_NEAR(Intro()->light->GetTransform()->LocalScale().x, 1.5f, 1e-4);
    EXPECT_NEAR(Intro()->light->GetTransform()->Position().x, Intro()->starCountTexts[2]->GetTransform()->Position().x, 0.01);
    EXPECT_TRUE(Intro()->letsGoBtn->GetGameObject()->ActiveSelf());
    world.RunFor(1);
    testshot::Save(world, "introduction");
    world.Tap(Intro()->letsGoBtn->GetGameObject()->Path());
    EXPECT_FALSE(Intro()->isActiving);
    EXPECT_FALSE(eng::Tweens::IsTweening("123"));
}

// With the upgrade each threshold buys one grade more, so the labels move up by one: the first is
// empty, the second shows 4 and the fifth 22.
TEST_F(CropMasterScreens, AnOwnerSeesSteelToMegaWithEveryLabelOneGradeUp) {
    player->isCollectUpgrade = true;
    Intro()->CMINTRODUCE_PANEL_ACTIVE(true);
    EXPECT_TRUE(Intro()->isUpgarde);
    EXPECT_EQ(Intro()->starCountTexts[0]->text, "");
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Intro()->starCountTexts[static_cast<size_t>(k + 1)]->text, std::to_string(Basket()->basketConfig[0][k + 1]));
    EXPECT_NEAR(Intro()->steel->LocalScale().x, 0.8f, 1e-4);
    world.RunFor(3);
    EXPECT_NEAR(Intro()->mega->LocalPosition().y, -111, 0.01);
}

// After Next the close schedules the win panel's LoadNextLevel. After Retry it goes back to
// Selecting, except on the last level, where the state stays Win.
TEST_F(CropMasterScreens, CloseRoutesFollowTheEndOfTheLevel) {
    auto* flow = game::MyGameManager::GetInstance();
    auto* tips = game::TipsPanel::GetInstance();
    struct Case {
        game::EndLevelOperation op;
        int current;
        const char* call;
    };
    const Case cases[] = {{game::EndLevelOperation::Next, 5, "win"}, {game::EndLevelOperation::Retry, 5, "level"},
                          {game::EndLevelOperation::Retry, game::LevelDate::LEVEL_COUNT, ""}};
    for (const Case& c : cases) {
        levels->endLevelOperation = c.op;
        levels->currentLevel = c.current;
        flow->gameState = game::GameState::Win;
        Intro()->CMINTRODUCE_PANEL_ACTIVE(true);
        Intro()->CMINTRODUCE_PANEL_ACTIVE(false);
        const bool win = game::WinPanel::GetInstance()->IsInvoking("LoadNextLevel");
        EXPECT_EQ(win, std::string(c.call) == "win") << c.call;
        // An empty call string has the null character first, so the condition is false and the
        // state is expected to be unchanged.
        EXPECT_EQ(flow->gameState, *c.call ? game::GameState::Selecting : game::GameState::Win) << c.call;
        // The scheduled level load is cancelled before time runs on, or it would fire during the
        // next case.
        game::WinPanel::GetInstance()->CancelInvoke();
        world.RunFor(0.5);
    }
    // Level 6 unstarred with the next-level tip not done: the tip 1 s later.
    levels->endLevelOperation = game::EndLevelOperation::None;
    // Index 5 is level 6. Its zero mark and the unfinished tip are set together so that the close
    // schedules NextLevelTips, which has run by 1.05 s.
    game::LevelDate::GetInstance()->levelStarMark[5] = 0;
    game::TaskDate::GetInstance()->isTipsNextLevelComplete = false;
    Intro()->CMINTRODUCE_PANEL_ACTIVE(true);
    Intro()->CMINTRODUCE_PANEL_ACTIVE(false);
    EXPECT_TRUE(tips->IsInvoking("NextLevelTips"));
    world.RunFor(1.05);
    EXPECT_FALSE(tips->IsInvoking("NextLevelTips"));
}

TEST_F(CropMasterScreens, AHubPurchaseOpensTheIntroductionWaitsForTheDropInThenShiftsTheLadder) {
    Intro()->Upgrade();  // made earlier in the bigger-basket layout
    // Read in the shifted layout, where steel stands in wooden's place and golden in steel's.
    // These are the positions the animation has to reach at the end.
    const float woodenX = Intro()->steel->LocalPosition().x, steelX = Intro()->golden->LocalPosition().x;
    player->isCollectUpgrade = true;  // the grant has run
    Intro()->UpgradeAni();
    EXPECT_TRUE(Intro()->isActiving);
    EXPECT_FALSE(Intro()->isUpgarde) << "the ladder is put back first";
    EXPECT_NEAR(Intro()->steel->LocalScale().x, 1, 1e-4);
    // Both calls are made while the upgrade is running and must be ignored, since closing or
    // changing page now would break into the ladder's animation.
    Intro()->LetsGoBtnClick();
    Intro()->ShowMoreStarPanel(true);
    EXPECT_TRUE(Intro()->isActiving) << "let's go is refused during the upgrade";
    EXPECT_FALSE(Intro()->moreStarPanel->GetGameObject()->ActiveSelf()) << "so is the more-stars page";
    world.RunFor(3.5);  // the drop-in and the let's-go fade
    world.RunFor(4.6);
    EXPECT_FALSE(Intro()->upgradeing);
    EXPECT_TRUE(Intro()->isUpgarde);
    EXPECT_NEAR(Intro()->steel->LocalPosition().x, woodenX, 0.01);
    EXPECT_NEAR(Intro()->golden->LocalPosition().x, steelX, 0.01);
    // The star rows move with the shift: the first ends under wooden and the fifth under mega.
    // Sibling index 0 puts the second behind its siblings.
    EXPECT_EQ(Intro()->starRts[0]->Parent(), Intro()->wooden.Get());
    EXPECT_EQ(Intro()->starRts[4]->Parent(), Intro()->megaCg->GetTransform());
    EXPECT_EQ(Intro()->starRts[1]->SiblingIndex(), 0);
    // The basket and the star log are both graded again at the end, from golden to ruby with the
    // same 20 stars.
    EXPECT_EQ(Basket()->basketType, static_cast<int>(game::BasketType::ruby));
    EXPECT_EQ(game::CropMasterCtrl::starLog->basketType, static_cast<int>(game::BasketType::ruby));
    testshot::Save(world, "introduction-upgraded");
}

// The test gives the tips panel its own finger and marker, both inactive, so their becoming active
// can only come from the guide. Nothing shows at 1.9 s and both show at 2.1 s.
TEST_F(CropMasterScreens, TheGuidesFingerComesTwoSecondsInAndThePromptsOkOpensTheBasket) {
    auto* tips = game::TipsPanel::GetInstance();
    auto finger = eng::GameObject::Create<eng::RectTransform>("finger");
    tips->tipsFinger = finger->AddComponent<eng::Image>();
    auto marker = eng::GameObject::Create<eng::RectTransform>("marker");
    tips->checkPointImageRT = eng::Ref<eng::RectTransform>(dynamic_cast<eng::RectTransform*>(marker->GetTransform()));
    finger->SetActive(false);
    marker->SetActive(false);
    game::CropMasterCtrl::GetInstance()->ShowGuide();
    world.RunFor(1.9);
    EXPECT_FALSE(finger->ActiveSelf());
    world.RunFor(0.2);
    EXPECT_TRUE(finger->ActiveSelf());
    EXPECT_TRUE(marker->ActiveSelf());
    // The tips panel is a singleton, so its references to the test's objects are dropped before
    // the test goes on.
    tips->tipsFinger.Reset();
    tips->checkPointImageRT.Reset();

    auto prompt = ui->GetPanel<game::PickPricePanel>();
    prompt->ShowPickPricePanel();
    world.RunFor(0.5);
    world.Tap(prompt->okBtn->GetGameObject()->Path());
    EXPECT_FALSE(prompt->isActiving);
    EXPECT_TRUE(BasketPanel::isShowing);
    EXPECT_EQ(BasketPanel::state, BasketPanel::BasketState::complete);
}

}  // namespace
