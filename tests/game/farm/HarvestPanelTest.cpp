// The harvest's popups on the real main scene: the harvest panel's pages,
// closing routes, video button, bubble, upgraded look and shine; the
// harvest-upgrade offer after the fifth harvest; the new-crop popup's close
// behind the queued popups; and the hub button's cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/test/World.h"
#include "engine/sdk/PurchaseButton.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/Ctrl.h"
#include "game/core/GameScenes.h"
#include "game/core/configs.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/farm/BasketPanel.h"
#include "game/farm/Btn_HarvestAnim.h"
#include "game/farm/CropManager.h"
#include "game/farm/CropMasterCtrl.h"
#include "game/farm/Harvest1Panel.h"
#include "game/farm/Harvest2Panel.h"
#include "game/farm/HarvestArt.h"
#include "game/farm/HarvestUpgradePanel.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/services/ANAManager.h"
#include "game/services/LoadTimeTest.h"
#include "game/shop/IAPLearn.h"
#include "game/shop/ADManager.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/WelcomePanel.h"
#include "tests/game/farm/BasketScene.h"

namespace {

using game::CropManager;
using game::EndLevelOperation;
using game::GameState;
using game::Harvest2Panel;

// Gives each test the loaded main scene with the welcome panel closed, no end-level operation and
// an empty event queue, so a popup seen in a test comes from that test's own steps. Tests write
// the singletons' fields directly, call the click handlers, and then let time pass with
// world.RunFor; a check with no RunFor before it states what the call does at once.
class HarvestPanels : public ::testing::Test {
protected:
    // Declared first, so it is built before the other members and destroyed after them.
    eng::test::World world;
    // Copied when the fixture is constructed, before SetUp loads the scene, so TearDown can put
    // back the value the static had on entry.
    const int levelCount = game::LevelDate::LEVEL_COUNT;
    // These four are raw pointers that own nothing. They are null until SetUp has loaded the
    // scene, and are not valid beyond it.
    CropManager* crops = nullptr;
    game::PlayerInfo* player = nullptr;
    game::LevelManager* levels = nullptr;
    game::MainPanel* hub = nullptr;

    void SetUp() override {
        // The paths are statics and keep what an earlier test gave them, so they are emptied
        // before the scene load.
        game::configs::dataPath.clear();
        game::configs::backUpPath.clear();
        game::configs::filePath.clear();
        game::LoadTimeTest::ClearAll();
        game::GameScenes::Register();
        world.GetApp().LoadScene(game::GameScenes::mainScene);
        world.StepFrames(2);
        world.RunFor(1.1);
        game::WelcomePanel::GetInstance()->WELCOME_PANEL_ACTIVE(false);
        world.RunFor(0.6);
        crops = CropManager::GetInstance();
        player = game::PlayerInfo::GetInstance();
        levels = game::LevelManager::getinstance();
        hub = game::MyUIManager::GetInstance()->mainPanel.Get();
        // Done last, after the scene has run for more than 1.7 s, so whatever the start left in
        // the operation or in the queue is dropped before the test body begins.
        levels->endLevelOperation = EndLevelOperation::None;
        game::EventQueue::Clear();
    }
    void TearDown() override {
        // These are statics that outlive the world, so the next test would inherit them. The queue
        // must be emptied too: events queued by a test can capture the fixture, and running one
        // after the fixture is gone would use a dead object.
        game::LevelDate::LEVEL_COUNT = levelCount;
        game::CropMasterCtrl::isOpen = false;
        game::EventQueue::Clear();
    }

    // Sets every flag, not just the first n: Open(3) opens crops 0, 1 and 2 and closes the rest,
    // so a later call with a smaller n also works. An n above the count opens them all.
    void Open(int n) {
        for (int k = 0; k < crops->IsHaveOpenCrop.Count(); ++k) crops->IsHaveOpenCrop[k] = k < n;
    }
    Harvest2Panel* Panel() { return game::MyUIManager::GetInstance()->GetPanel<Harvest2Panel>().Get(); }
    // Opens the panel and runs its show animation to the end.
    Harvest2Panel* Show() {
        Harvest2Panel* panel = Panel();
        panel->HARVEST2_PANEL_ACTIVE(true);
        // Long enough for the show animation to end and set isShowComplete, without which the
        // panel's collect and video clicks do nothing.
        world.RunFor(0.6);
        return panel;
    }
    // Returns slot indexes, not crop numbers: on the second page slot 0 holds crop 10. The result
    // is in rising order, so it can be compared directly with Range.
    static std::vector<int> Shown(Harvest2Panel* panel) {
        std::vector<int> shown;
        for (size_t i = 0; i < panel->crops.size(); ++i)
            if (panel->crops[i]->GetGameObject()->ActiveSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }
    // The end is left out: Range(0, 9) is the nine slots 0 to 8.
    static std::vector<int> Range(int from, int to) {
        std::vector<int> r;
        for (int i = from; i < to; ++i) r.push_back(i);
        return r;
    }
};

// Opens the same panel with four crop counts and compares the active slots at the start, after one
// page time and after two. fadeTime is 0 where the page stays and 1 where the pages alternate.
TEST_F(HarvestPanels, TheIconPagesFollowTheOpenCrops) {
    struct Case {
        int open, fadeTime;
        std::vector<int> page0, page1;  // slots shown on the first page and, 3 s later, the next
    };
    const std::vector<int> ten = Range(0, 10);
    // Slot 10 is off on the first page and on with the second, so the second page's expected list
    // runs from 0 to 10.
    std::vector<int> tenAndEleventh = ten;
    tenAndEleventh.push_back(10);
    // Nine open crops fill nine slots. Eleven fill the ten slots and still get no second page, so
    // the eleventh crop is not shown. At 20 and 25 the pages alternate, and both counts show the
    // same slots.
    const Case cases[] = {{9, 0, Range(0, 9), Range(0, 9)},
                          {11, 0, ten, ten},
                          {20, 1, ten, tenAndEleventh},
                          {25, 1, ten, tenAndEleventh}};
    for (const Case& c : cases) {
        Open(c.open);
        Harvest2Panel* panel = Panel();
        // order selects the page drawn next and keeps its value between openings, so it is set to
        // 0 to make this case start on the first page.
        panel->order = 0;
        panel->HARVEST2_PANEL_ACTIVE(true);
        EXPECT_EQ(panel->fadeTime, c.fadeTime) << c.open;
        EXPECT_EQ(Shown(panel), c.page0) << c.open;
        // Just past the 3 s a page stays. The second wait ends at 6.1 s, after the switch at 6 s
        // and well before the one at 9 s, so the small extra in each wait does not skip a page.
        world.RunFor(3.05);
        EXPECT_EQ(Shown(panel), c.page1) << c.open << " open, second page";
        world.RunFor(3.05);
        EXPECT_EQ(Shown(panel), c.page0) << c.open << " open, back to the first page";
        panel->HARVEST2_PANEL_ACTIVE(false);
        // Lets the closing run out before the next case opens the same panel.
        world.RunFor(0.5);
    }
    // With 25 open the second page is crops 10 to 19, and then the first again: 20 to 24 never show.
    Open(25);
    Harvest2Panel* panel = Panel();
    // The paging state is set by hand and the page drawn by a direct call, so no timer is
    // involved. With order 1, slot i takes crop 10 + i: slot 0 gets crop 10 and slot 9 gets crop
    // 19. The call then moves order on to 0 rather than to a third page.
    panel->fadeTime = 1;
    panel->cropOpenCount = 25;
    panel->order = 1;
    panel->SetHarvestPanel2CropImage();
    EXPECT_EQ(panel->crops[0]->image->sprite, game::HarvestArt::CropIcon(10));
    EXPECT_EQ(panel->crops[9]->image->sprite, game::HarvestArt::CropIcon(19));
    EXPECT_EQ(panel->order, 0);
}

// Follows isShowComplete and the shine's _Magnitude through one opening and closing. Both must be
// back at their start values after a close, or the next opening would begin with clicks enabled
// and the shine already up.
TEST_F(HarvestPanels, TheShineRisesAfterTheShowAndIsResetAtClose) {
    Open(3);
    Harvest2Panel* panel = Panel();
    panel->HARVEST2_PANEL_ACTIVE(true);
    EXPECT_FALSE(panel->isShowComplete);
    world.RunFor(0.6);
    EXPECT_TRUE(panel->isShowComplete) << "the template ends its show animation with ShowPanelComplete";
    // By now 3.7 s have passed since the opening, and the shine has reached its full value of 8.
    world.RunFor(3.1);
    EXPECT_FLOAT_EQ(panel->material_colorFlasg->GetFloat("_Magnitude"), 8);
    // No time passes between this call and the checks, so both resets belong to the call itself
    // and do not wait for the closing animation.
    panel->HARVEST2_PANEL_ACTIVE(false);
    EXPECT_FLOAT_EQ(panel->material_colorFlasg->GetFloat("_Magnitude"), 0);
    EXPECT_FALSE(panel->isShowComplete);
}

// The return to the entry dialog needs both an operation of None and backEntrance set. With
// another operation pending, that operation decides what follows: Next is used up, while Retry
// stays as it was and leaves backEntrance set.
TEST_F(HarvestPanels, ClosingReturnsToTheEntryDialogOnlyWhenOpenedOverIt) {
    struct Case {
        EndLevelOperation op;
        bool backEntrance;
        EndLevelOperation after;  // LoadNextLevel without a chosen level resets the operation
        bool reentered;           // the current level is entered again: its entry dialog comes
    };
    const Case cases[] = {{EndLevelOperation::None, false, EndLevelOperation::None, false},
                          {EndLevelOperation::None, true, EndLevelOperation::None, true},
                          {EndLevelOperation::Next, false, EndLevelOperation::None, false},
                          {EndLevelOperation::Retry, true, EndLevelOperation::Retry, false}};
    for (const Case& c : cases) {
        Harvest2Panel* panel = Show();
        // Gaming serves as a marker: entering the level again changes the state, so a state still
        // at Gaming after the close means no re-entry.
        game::MyGameManager::GetInstance()->gameState = GameState::Gaming;
        levels->endLevelOperation = c.op;
        // Emptied for each case, because the expected change from Next to None holds for a close
        // without a chosen level.
        levels->chooseLevel.Reset();
        panel->backEntrance = c.backEntrance;
        panel->HARVEST2_PANEL_ACTIVE(false);
        EXPECT_EQ(levels->endLevelOperation, c.after) << static_cast<int>(c.op) << c.backEntrance;
        EXPECT_EQ(game::MyGameManager::GetInstance()->gameState != GameState::Gaming, c.reentered)
            << static_cast<int>(c.op) << c.backEntrance;
        // The flag is cleared only when it is used. In the second case (None, true) it becomes
        // false; in the last (Retry, true) it stays true; in the other two it was false from the
        // start.
        EXPECT_EQ(panel->backEntrance, c.backEntrance && c.op != EndLevelOperation::None);
        world.RunFor(0.5);
    }
}

// Takes the video button through three states: clicked before the show has ended (ignored),
// clicked with no video (the no-ads tip), and clicked after a video has loaded (the video is
// requested).
TEST_F(HarvestPanels, TheVideoButtonWaitsForTheShowAndAVideo) {
    game::ADManager* ads = game::Ctrl::GetInstance()->adManager.Get();
    // The missing video is the one condition left unmet. The lines below set the rest: the day's
    // first harvest not yet used, the speed-up tip done, 20 levels with stars, no speed-up running
    // and no bonus.
    ads->thereIsNoAds = true;
    auto* task = game::TaskDate::GetInstance();
    task->IsTodayFristHarvest(true);
    task->IsTipsHarvestSpeedUpComplete(true);
    auto& marks = game::LevelDate::GetInstance()->levelStarMark;
    for (int i = 0; i < 20; ++i) marks[i] = 3;
    crops->isHalfTime = false;
    player->harvestAddition = 0;
    Harvest2Panel* panel = Panel();
    panel->HARVEST2_PANEL_ACTIVE(true);
    EXPECT_FALSE(panel->btn_collectAD->ActiveSelf());
    // With the video button hidden, the collect button stands in the middle at x = 0. It moves to
    // -335 when the video button joins it.
    EXPECT_FLOAT_EQ(panel->btn_collect->GetTransform()->LocalPosition().x, 0);

    // None serves as a marker: a click that gets through without a video changes it to NoAdv, so a
    // value still at None shows the click was ignored.
    game::NoAdsPanel::GetInstance()->tipsType = game::TipsType::None;
    panel->CollectADBtnClick();  // before the show has ended
    EXPECT_EQ(game::NoAdsPanel::GetInstance()->tipsType, game::TipsType::None);
    world.RunFor(0.6);
    panel->CollectADBtnClick();
    EXPECT_EQ(game::NoAdsPanel::GetInstance()->tipsType, game::TipsType::NoAdv);

    // A video loads while the panel is open: the button comes, and its tap asks for the speed-up.
    ads->thereIsNoAds = false;
    // The open panel reacts to this event in the same step: it shows the video button and moves
    // the collect button aside, with no need to be reopened.
    ads->CallADBtn.Invoke(true);
    EXPECT_TRUE(panel->btn_collectAD->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->btn_collect->GetTransform()->LocalPosition().x, -335);
    EXPECT_EQ(panel->text_btn_collectAD->text, "COLLECT +");
    // Read first because the check is on the increase by one, not on a total that may already be
    // above zero.
    const int videos = player->RewardVideoShowTimes();
    panel->CollectADBtnClick();
    EXPECT_EQ(player->RewardVideoShowTimes(), videos + 1) << "the speed-up's video was asked for";
}

// Checks the bubble's 2 s timer, including its restart, and then the amounts in its text once the
// upgrade is owned.
TEST_F(HarvestPanels, TheBubbleHidesAfterTwoSecondsAndNamesTheUpgradedAmounts) {
    // Sets a known text with the base amounts, so the upgraded text can be compared exactly. The
    // upgrade multiplies both numbers by 1.5: 2000 becomes 3000 and 50 becomes 75.
    game::LocalizationManager::GetInstance()->dic.Set("收获说明", "Every hour 2000 coins, plus 50 per crop.");
    Harvest2Panel* panel = Show();
    panel->Btn_wenhaoClick();
    EXPECT_TRUE(panel->btn_Obj_Bubble->ActiveSelf());
    world.RunFor(1.5);
    // The taps come at 0 s and 1.5 s. At 3 s the bubble is still up, which it would not be if the
    // first tap's 2 s still counted; at 3.6 s, 2.1 s after the second tap, it is gone.
    panel->Btn_wenhaoClick();  // a second tap restarts the 2 s
    world.RunFor(1.5);
    EXPECT_TRUE(panel->btn_Obj_Bubble->ActiveSelf());
    world.RunFor(0.6);
    EXPECT_FALSE(panel->btn_Obj_Bubble->ActiveSelf());

    player->isHarvestUpgrade = true;
    panel->Btn_wenhaoClick();
    world.StepFrames(3);
    EXPECT_EQ(panel->infoText->text->text, "Every hour 3000 coins, plus 75 per crop.");
    // A tap on the bubble itself hides it at once, without waiting for the timer.
    panel->Obj_BubbleClick();
    EXPECT_FALSE(panel->btn_Obj_Bubble->ActiveSelf());
    player->isHarvestUpgrade = false;
}

TEST_F(HarvestPanels, TheUpgradedLookMovesTheTitleAmountAndIcons) {
    Harvest2Panel* panel = Panel();
    std::vector<float> xs;
    // The positions are read before Upgrade(), because the icons move relative to where they stand
    // while the title, amount and icon group go to fixed places.
    for (auto& slot : panel->crops) xs.push_back(slot->GetTransform()->LocalPosition().x);
    panel->Upgrade();
    EXPECT_FALSE(panel->bgGo->ActiveSelf());
    EXPECT_TRUE(panel->upgradeBgGo->ActiveSelf());
    EXPECT_EQ(panel->titleGradient->GetTransform()->LocalPosition(), (eng::Vector3{0, 395, 0}));
    EXPECT_TRUE(panel->titleGradient->Enabled());
    EXPECT_EQ(panel->infoRt->AnchoredPosition(), (eng::Vector2{0, 142}));
    EXPECT_EQ(panel->text_harvestMoney->GetTransform()->LocalPosition(), (eng::Vector3{0, 85, 0}));
    EXPECT_EQ(panel->cg->GetTransform()->LocalPosition(), (eng::Vector3{0, -100, 0}));
    // The icons spread outward by 100 on each side: one at 150 goes to 250 and one at -150 to
    // -250. A slot at exactly 0 counts as left and goes to -100.
    for (size_t i = 0; i < xs.size(); ++i)
        EXPECT_FLOAT_EQ(panel->crops[i]->GetTransform()->LocalPosition().x, xs[i] + (xs[i] > 0 ? 100 : -100)) << i;
}

// Collects once per case and looks for the offer. It takes three things together: the cohort flag,
// a count that reaches five with this collection, and no next-level tip due. The offer also takes
// over the return to the entry dialog from the harvest panel.
TEST_F(HarvestPanels, TheFifthHarvestOffersTheUpgradeToTheCohortOnly) {
    auto* task = game::TaskDate::GetInstance();
    auto& marks = game::LevelDate::GetInstance()->levelStarMark;
    struct Case {
        bool cohort, tipDue;
        int harvestsBefore;
        bool offer;
    };
    // The count is the one before the collection, which adds one: 4 becomes 5 and brings the
    // offer, 3 becomes 4 and does not. The last two cases reach five but fail on the cohort and on
    // the tip.
    const Case cases[] = {{true, false, 4, true}, {true, false, 3, false}, {false, false, 4, false}, {true, true, 4, false}};
    for (const Case& c : cases) {
        player->_IOSCA22300 = c.cohort;
        player->isHarvestUpgrade = false;
        // The tip is due when it is not complete and marks[5] has no stars. Both are written in
        // each case, so nothing carries over from the case before.
        task->isTipsNextLevelComplete = !c.tipDue;
        marks[5] = c.tipDue ? 0 : 3;
        player->HarvestCount(c.harvestsBefore);
        Harvest2Panel* panel = Show();
        // Set so that its handover can be seen: once the offer is up, the flag must be true on the
        // offer and false on this panel, or the entry dialog would have two owners.
        panel->backEntrance = true;
        levels->endLevelOperation = EndLevelOperation::ToMap;
        panel->CollectBtnClick();
        auto ui = game::MyUIManager::GetInstance();
        world.RunFor(0.1);
        // The existence test comes first and short-circuits, so GetPanel is not called in a case
        // where the offer has not been made.
        EXPECT_EQ(ui->IsExist<game::HarvestUpgradePanel>() &&
                      ui->GetPanel<game::HarvestUpgradePanel>()->GetGameObject()->ActiveSelf(),
                  c.offer)
            << c.cohort << c.tipDue << c.harvestsBefore;
        if (c.offer) {
            auto offer = ui->GetPanel<game::HarvestUpgradePanel>();
            EXPECT_TRUE(offer->backEntrance);
            EXPECT_FALSE(panel->backEntrance);
            // Set after the offer has opened, so a change away from Gaming can only come from the
            // CloseBtnClick below.
            game::MyGameManager::GetInstance()->gameState = GameState::Gaming;
            offer->CloseBtnClick();
            EXPECT_FALSE(offer->backEntrance);
            EXPECT_NE(game::MyGameManager::GetInstance()->gameState, GameState::Gaming) << "the entry dialog comes back";
        }
        world.RunFor(0.5);
    }
}

// The first press comes with currentDevelopCrop at 0 and must leave the panel open; the second
// comes with 3 and must close it. No time passes in between, so isActiving shows the effect of the
// press itself and not the end of an animation.
TEST_F(HarvestPanels, TheBackKeyClosesThePanelOnlyWhileACropDevelops) {
    Harvest2Panel* panel = Show();
    ASSERT_EQ(game::MyUIManager::GetInstance()->panelState, 15);
    crops->currentDevelopCrop = 0;
    game::MyGameManager::GetInstance()->BackBtn();
    EXPECT_TRUE(panel->isActiving);
    crops->currentDevelopCrop = 3;
    game::MyGameManager::GetInstance()->BackBtn();
    EXPECT_FALSE(panel->isActiving);
}

// Adds two queued events that do nothing but record their names, so a test can see which have run
// and in what order. Their lambdas capture this fixture, so none may stay queued after the test;
// the base TearDown clears the queue.
class NewCropPopup : public HarvestPanels {
protected:
    std::vector<std::string> ran;
    void QueueTwo() {
        game::EventQueue::AddLast([this] { ran.push_back("a"); });
        game::EventQueue::AddLast([this] { ran.push_back("b"); });
    }
};

// Closing the popup with Next or Retry pending must not enter a level ahead of popups already
// queued. The close puts the entry at the tail and starts the queue's first event; with nothing
// queued, the entry runs at once.
TEST_F(NewCropPopup, NextAndRetryWaitBehindTheQueuedPopups) {
    auto* popup = game::Harvest1Panel::GetInstance();
    for (EndLevelOperation op : {EndLevelOperation::Next, EndLevelOperation::Retry}) {
        ran.clear();
        QueueTwo();
        levels->endLevelOperation = op;
        levels->chooseLevel.Reset();
        popup->HARVEST1_PANEL_ACTIVE(true);
        popup->CloseBtnClick();
        // Traced: the queue holds a and b, the close adds the entry and runs a, so b and the entry
        // remain and the count is 2. The operation is still unchanged because the entry has not
        // run.
        EXPECT_EQ(ran, (std::vector<std::string>{"a"})) << static_cast<int>(op);
        EXPECT_EQ(game::EventQueue::EventCount(), 2) << "the entry waits at the tail";
        EXPECT_EQ(levels->endLevelOperation, op);
        // The first call runs b and the second the level entry, which empties the queue.
        game::EventQueue::Dequeue();
        game::EventQueue::Dequeue();
        EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(game::EventQueue::EventCount(), 0);
        // Checked for Next only: its entry, with no chosen level, resets the operation to None.
        if (op == EndLevelOperation::Next) {
            EXPECT_EQ(levels->endLevelOperation, EndLevelOperation::None);
        }
        world.RunFor(0.5);
    }
    // With an empty queue the next entry goes at once.
    levels->endLevelOperation = EndLevelOperation::Next;
    levels->chooseLevel.Reset();
    popup->HARVEST1_PANEL_ACTIVE(true);
    popup->CloseBtnClick();
    EXPECT_EQ(levels->endLevelOperation, EndLevelOperation::None);
    EXPECT_EQ(game::MyGameManager::GetInstance()->gameState, GameState::Selecting);
}

// Covers the popup's two ends. Showing it opens the developing crop and fills in its name and
// picture; closing it after the last crop makes the harvest due, and on level 190, a map's last,
// also completes the basket.
TEST_F(NewCropPopup, ShowsTheCropThenRipensTheFarmAfterTheLastAndOpensTheBasketOnAMapsLast) {
    auto* popup = game::Harvest1Panel::GetInstance();
    crops->currentDevelopCrop = 4;
    // Closed first, so the open flag checked below can only come from ShowHarvestPanel.
    crops->IsHaveOpenCrop[4] = false;
    popup->ShowHarvestPanel();
    EXPECT_TRUE(crops->IsHaveOpenCrop[4]);
    EXPECT_EQ(popup->cropNameText->text, CropManager::GetCropName(4));
    EXPECT_TRUE(popup->crop->sprite);

    // isOpen and the basket's state are statics, so both are given a known start here; TearDown
    // turns isOpen off again.
    game::CropMasterCtrl::isOpen = true;
    game::BasketPanel::state = game::BasketPanel::BasketState::none;
    crops->timeToHarvest = false;
    // Crop indexes start at 0, so the last crop is Crop_Count - 1.
    crops->currentDevelopCrop = crops->Crop_Count - 1;
    levels->currentLevel = 190;
    popup->CloseBtnClick();
    EXPECT_TRUE(crops->timeToHarvest);
    EXPECT_EQ(game::BasketPanel::state, game::BasketPanel::BasketState::complete);
    EXPECT_FALSE(crops->isCropGrow);
}

// Anim() may be called again while a harvest is due, so it must leave a running cycle alone;
// ending the harvest has to kill the tween and hide the icons.
TEST_F(HarvestPanels, TheHubButtonCyclesOnceWhileDueAndStopsWhenCollected) {
    game::Btn_HarvestAnim* button = game::Btn_HarvestAnim::GetInstance();
    ASSERT_NE(button, nullptr) << "registered while the button is still hidden";
    Open(25);
    button->Anim();
    ASSERT_TRUE(button->anim.IsPlaying());
    EXPECT_FLOAT_EQ(button->anim.Duration(false), game::Btn_HarvestAnim::CycleSeconds);
    EXPECT_TRUE(button->objs_crops->ActiveSelf());
    world.RunFor(1);
    // No time passes between this reading and the next, so the two must be equal; a restarted
    // cycle would read 0.
    const float elapsed = button->anim.Elapsed(false);
    button->Anim();  // a timer-plus over a due harvest does not restart the cycle
    EXPECT_FLOAT_EQ(button->anim.Elapsed(false), elapsed);
    // This is the method, not the isCanHarvest field: besides the state, it stops the button's
    // cycle in the same step.
    crops->IsCanHarvest(false);
    EXPECT_FALSE(button->anim.IsActive());
    EXPECT_FALSE(button->objs_crops->ActiveSelf());
}

// Plays one harvest through the hub as a player would, with taps on the real buttons, and checks
// the render dump as well as the fields: a path in the dump shows that the object was drawn, not
// just switched on.
TEST_F(HarvestPanels, TheDrawnHarvestDueOpenAndCollecting) {
    Open(6);
    game::ObjAnimCtrl::GetInstance()->PlayerHeadStaticAnim();
    game::EventQueue::Clear();
    game::TaskDate::GetInstance()->IsShowHarvestBtn(true);
    hub->ShowHarvestBtn();
    // The hour's start is put 3601 s back, one second past due. No check is called by hand, so the
    // running scene has to find the harvest due by itself within the next 1.5 s.
    game::TaskDate::GetInstance()->HarvestTimer(eng::Clock::Now() - eng::TimeSpan::FromSeconds(3601));
    world.RunFor(1.5);
    ASSERT_TRUE(crops->timeToHarvest);
    // Due on the hub: the "collect" label, no countdown, the icons cycling.
    std::string dump = world.Render().Dump();
    EXPECT_TRUE(hub->text_Collect->ActiveSelf());
    EXPECT_FALSE(hub->text_Market->ActiveSelf());
    EXPECT_NE(dump.find("harvestBtn/text_Collect/collectText"), std::string::npos) << dump.substr(0, 3000);
    EXPECT_EQ(dump.find("harvestBtn/text_Market"), std::string::npos);
    EXPECT_NE(dump.find("harvestBtn/objs_texts/collect Text"), std::string::npos) << "the cycle starts on its label";

    // The open panel: the amount, the icon page and the shine.
    world.Tap(hub->harvestBtn->Path());
    world.RunFor(0.6);
    Harvest2Panel* panel = Panel();
    ASSERT_TRUE(panel->isShowComplete);
    dump = world.Render().Dump();
    const std::string amount = panel->text_harvestMoney->text;
    EXPECT_EQ(amount, "2,300") << "the farm's 2000 and 50 for each of six crops";
    // The search is limited to the rest of this one line of the dump, so a "2,300" drawn by some
    // other text cannot satisfy it.
    const size_t line = dump.find("text_harvestMoney Text");
    ASSERT_NE(line, std::string::npos);
    EXPECT_NE(dump.substr(line, dump.find('\n', line) - line).find("text=\"2,300\""), std::string::npos) << "the amount is drawn";
    EXPECT_NE(dump.find("greenLight"), std::string::npos);
    size_t slots = 0;
    // Counts the places where the path occurs, which can be more than one per slot, so the check
    // is for at least six.
    for (size_t at = dump.find("/crops/"); at != std::string::npos; at = dump.find("/crops/", at + 1)) ++slots;
    EXPECT_GE(slots, 6u) << "one drawn icon slot per open crop";

    // 0.8 s into the collection: icons in flight, the floating lines, the hour restarted.
    world.Tap(panel->btn_collect->Path());
    world.RunFor(0.8);
    dump = world.Render().Dump();
    EXPECT_NE(dump.find("harvestField/preHarvest"), std::string::npos) << dump.substr(0, 3000);
    EXPECT_NE(dump.find("harvestField/preMoney"), std::string::npos);
    EXPECT_NE(dump.find("HarvestMoneyText"), std::string::npos);
    // Less than a second has passed since the hour restarted, so the countdown still shows its
    // first value.
    EXPECT_NE(dump.find("text=\"59:59\""), std::string::npos);
    EXPECT_FALSE(hub->text_Collect->ActiveSelf());
    EXPECT_TRUE(hub->text_Market->ActiveSelf());
    const auto& sounds = game::ANAManager::GetInstance()->ctrlPlayIds;
    EXPECT_TRUE(std::find(sounds.begin(), sounds.end(), 11) != sounds.end()) << "the coin sound";
    testshot::Save(world, "harvest-collecting");
}

// Runs the purchase from the product on the offer's button to its effects: the player's flag, the
// closed offer, the moved hub button and the higher amount.
TEST_F(HarvestPanels, TheOffersBuyButtonBuysTheUpgradeAndItsGrantUpgradesTheHarvest) {
    player->isHarvestUpgrade = false;
    auto* offer = game::HarvestUpgradePanel::GetInstance();
    offer->PANEL_ACTIVE(true);
    world.RunFor(0.5);
    auto* store = offer->GetGameObject()->GetComponentInChildren<eng::sdk::PurchaseButton>().Get();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->productId, game::IAPLearn::ProductId(23));
    // Read before the purchase, because the upgrade moves the button and the check is on the
    // distance.
    const float x = hub->harvestBtn->GetTransform()->LocalPosition().x;
    // Hands the button's own product id straight to the purchase handler, so the grant is tested
    // without a store dialog.
    ASSERT_TRUE(game::IAPLearn::ProcessPurchase(store->productId, "T-harvest", ""));
    EXPECT_TRUE(player->isHarvestUpgrade);
    world.RunFor(3.5);  // the offer has closed; the hub button's upgrade plays, then it sits 45 to the left
    EXPECT_FALSE(offer->GetGameObject()->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(hub->harvestBtn->GetTransform()->LocalPosition().x, x - 45);
    // 2000 x 1.5 = 3000.
    EXPECT_EQ(Harvest2Panel::HarvestMoneyAccount(), 3000) << "no crops: the base amount, upgraded";
}

}  // namespace
