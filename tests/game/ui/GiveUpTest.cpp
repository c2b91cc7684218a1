// Giving a level up from the HUD and the quit confirmation: which offer
// opens, the direct give-up, the ended level that gives up nothing, and
// quitting the program or the level.
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/DataFile.h"
#include "game/events/RubyRush.h"
#include "game/play/rules/StreakBonus.h"
#include "game/shop/ADManager.h"
#include "game/ui/BoomPanel.h"
#include "game/ui/EndPanel.h"
#include "game/ui/LockLosePanel.h"
#include "game/ui/PanelState.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/GetPropPanel.h"
#include "game/ui/LosePanel.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/SetPanel.h"
#include "game/ui/TopCanvas.h"
#include "game/ui/UseAdd5Panel.h"
#include "tests/game/play/flow/PlayWorld.h"

using namespace game;
using flowtest::C;
using flowtest::LevelJson;
using flowtest::PlayWorld;

namespace {

// Deals a small level and takes it through the ways of losing or leaving it, checking that a loss
// is counted once. The give-up button may first open an offer, whose close leads to the loss; the
// quit dialog, the lock and bomb notices and the back key take other routes to the lose screen or
// the map. Counters are read before an action and compared afterwards, and hideCount and hideEnds
// show a single teardown. State changes at once but panels follow with a delay, so world time has
// to run in between.
std::string ThreeCards() {
    return LevelJson({{0, 0, 0, CardType::FixedCard, 4, 2},
                      {1, 300, 0, CardType::FixedCard, 9, 1},
                      {2, -300, 0, CardType::FixedCard, 12, 3}},
                     {{3, 4}, {8, 1}, {10, 2}}, 3);
}

// Searches every line logged so far for the substring, including those from before the step under
// test.
bool HasLog(const PlayWorld& p, const std::string& text) {
    for (const auto& line : p.world.Logs())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(GiveUp, TheFirstOfferThatHoldsOpensElseTheLevelIsLostASecondLater) {
    // The first row meets the conditions of both offers and must open +5, which therefore goes
    // before +3. The second and third differ only in open levels, 10 against 3, on either side of
    // the level 4 bound.
    struct Case {
        const char* name;
        bool cohort, video;
        int openLevels;
        bool fertileField;
        const char* opens;  // "add5", "add3" or "" (lost at once)
    } cases[] = {
        {"cohort under the +5 rule", true, true, 100, false, "add5"},
        {"video loaded, level 4 reached", false, true, 10, false, "add3"},
        {"video loaded before level 4", false, true, 3, false, ""},
        {"no video", false, false, 10, false, ""},
        {"no video in a fertile field", false, false, 10, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new world, so an offer opened by one row is not found by the next.
        PlayWorld p;
        auto& marks = LevelDate::GetInstance()->levelStarMark;
        marks.Clear();
        for (int i = 0; i < 200; ++i) marks.Add(i < c.openLevels ? 0 : -1);
        auto ads = eng::GameObject::Create("ADManager")->AddComponent<ADManager>();
        Ctrl::GetInstance()->adManager = ads;
        PlayerInfo* player = PlayerInfo::GetInstance();
        player->_IOSCA22300 = c.cohort;
        player->_Google_CA_GB_22600 = false;
        p.Deal(ThreeCards());
        // The flag says that there are no ads, so the row's video is inverted.
        ads->thereIsNoAds = !c.video;
        // Set after the deal: every row plays the same cards, and the mode only decides where the
        // loss is counted.
        p.flow->isFertileFieldMode = c.fertileField;
        PlayPanel* hud = PlayPanel::GetInstance();
        auto ui = MyUIManager::GetInstance();
        const int fails = hud->Fail, farm = player->FarmTotalCount(), ff = player->FFTotalCount();
        hud->SureEndGame();
        const std::string opens = c.opens;
        EXPECT_EQ(ui->IsExist<UseAdd5Panel>() && ui->useAdd5Panel()->isActiving, opens == "add5");
        EXPECT_EQ(ui->IsExist<GetPropPanel>() && ui->getPropPanel()->isActiving, opens == "add3");
        if (!opens.empty()) {
            // An open offer leaves the game running with nothing counted; the loss is settled when
            // it closes.
            EXPECT_EQ(p.flow->gameState, GameState::Gaming);
            EXPECT_EQ(hud->Fail, fails);
            continue;
        }
        EXPECT_EQ(p.flow->gameState, GameState::Lose);
        EXPECT_EQ(hud->Fail, fails + 1);
        // A loss goes into one total only, the fertile-field one in that mode and the farm one
        // otherwise.
        EXPECT_EQ(player->FarmTotalCount(), farm + (c.fertileField ? 0 : 1));
        EXPECT_EQ(player->FFTotalCount(), ff + (c.fertileField ? 1 : 0));
        EXPECT_FALSE(LosePanel::GetInstance()->isShowing);
        // The state is Lose at once but the screen comes a second later; 1.05 leaves a small
        // margin past that.
        p.world.RunFor(1.05);
        EXPECT_TRUE(LosePanel::GetInstance()->isShowing);
        p.flow->isFertileFieldMode = false;
    }
}

TEST(GiveUp, TheOffersCloseIntoOneGiveUpAndAnEndedLevelGivesUpNothing) {
    PlayWorld p;
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->_IOSCA22300 = true;
    p.Deal(ThreeCards());
    PlayPanel* hud = PlayPanel::GetInstance();
    auto add5 = MyUIManager::GetInstance()->useAdd5Panel();
    hud->SureEndGame();
    ASSERT_TRUE(add5->isActiving);
    // The back key leaves the offer alone.
    p.flow->BackBtn();
    EXPECT_TRUE(add5->isActiving);
    // Read while the offer is open, so the increase below comes from closing it alone.
    const int farm = player->FarmTotalCount(), fails = hud->Fail;
    add5->CloseBtnClick();
    EXPECT_FALSE(add5->isActiving);
    EXPECT_EQ(p.flow->gameState, GameState::Lose);
    EXPECT_EQ(player->FarmTotalCount(), farm + 1);
    EXPECT_EQ(hud->Fail, fails + 1);
    // With the flag off, no +5 offer can hide a press that gets through in the loop below.
    player->_IOSCA22300 = false;

    // During a win sweep or a bomb's loss the give-up button does nothing.
    for (GameState s : {GameState::Account, GameState::AccountStar, GameState::Win, GameState::Lose}) {
        p.flow->gameState = s;
        const int before = player->FarmTotalCount();
        hud->SureEndGame();
        EXPECT_EQ(player->FarmTotalCount(), before);
        // Still the one give-up from closing the offer, however many presses have followed.
        EXPECT_EQ(hud->Fail, fails + 1);
    }
}

TEST(QuitDialog, TheBackKeyOnTheMapAsksToQuitTheProgramAndYesQuits) {
    PlayWorld p;
    auto map = eng::GameObject::Create("MainPanel")->AddComponent<MainPanel>();
    MyUIManager::GetInstance()->mainPanel = map;
    TopCanvas::Create();
    EndPanel* end = EndPanel::GetInstance();
    // On the map: the program's question; Yes quits.
    p.flow->gameState = GameState::Selecting;
    MyUIManager::GetInstance()->panelState = 0;
    p.flow->BackBtn();
    ASSERT_TRUE(end->isShowing);
    EXPECT_EQ(end->titleText, "退出游戏？");
    EXPECT_EQ(end->contentText, "确认退出游戏？");
    // No after the back key: the dialog goes and the settings stay shut.
    end->NoBtnClick();
    EXPECT_FALSE(end->isShowing);
    EXPECT_EQ(end->indexCtrl, -1);
    EXPECT_FALSE(MyUIManager::GetInstance()->setPanel()->isActiving);
    // No after the settings' quit button reopens the settings.
    end->ShowEndPanel();
    end->NoBtnClick();
    EXPECT_TRUE(MyUIManager::GetInstance()->setPanel()->isActiving);
    end->ShowEndPanel();
    end->YesBtnClick();
    // The test process has to go on, so the quit is read from the log.
    EXPECT_TRUE(HasLog(p, "Application.Quit"));
}

TEST(QuitDialog, YesInALevelAbandonsItWithoutALoseScreenAndReachesTheMap) {
    PlayWorld q;
    auto map = eng::GameObject::Create("MainPanel")->AddComponent<MainPanel>();
    MyUIManager::GetInstance()->mainPanel = map;
    TopCanvas::Create();
    q.Deal(ThreeCards());
    PlayerInfo* player = PlayerInfo::GetInstance();
    PlayPanel* hud = PlayPanel::GetInstance();
    // A running streak, so that the reset to 0 below is a visible change.
    RubyRush::winningStreak = 4;
    const int farm = player->FarmTotalCount(), fails = hud->Fail;
    EndPanel* end = EndPanel::GetInstance();
    end->ShowEndPanel();
    // The same call asks about the program on the map and about the level during a deal.
    EXPECT_EQ(end->titleText, "退出关卡？");
    EXPECT_EQ(end->contentText, "确认退出关卡？");
    end->YesBtnClick();
    EXPECT_EQ(q.flow->gameState, GameState::Selecting);
    // Nothing has been played: the board's three cards are all left, while the hands left are 2,
    // one fewer than the three stock entries of the deal.
    EXPECT_EQ(player->levelFlurry.left_hands, 2);
    EXPECT_EQ(player->levelFlurry.left_cards, 3);
    // Quitting is recorded as -1, unlike a level given up to the lose screen, which is recorded as
    // 0.
    EXPECT_EQ(player->levelFlurry.win, -1);
    EXPECT_EQ(hud->Fail, fails + 1);
    EXPECT_EQ(EntrancePanel::GetInstance()->failCount, 1);
    EXPECT_EQ(player->FarmTotalCount(), farm + 1);
    EXPECT_EQ(RubyRush::winningStreak, 0);
    // The default of -1 tells a stored 0 from a value that was never saved.
    EXPECT_EQ(DataFile::Load<int>("RubyRushWinningStreak", -1), 0);
    EXPECT_TRUE(hud->isActiving);
    // State and counters have changed already, but the HUD is still up and needs this time to
    // leave.
    q.world.RunFor(0.75);
    EXPECT_FALSE(hud->isActiving);
    EXPECT_EQ(hud->hideCount, 1);
    EXPECT_FALSE(LosePanel::GetInstance()->isShowing);
    // The lose screen was not shown, yet the end of its hide has run, once.
    EXPECT_EQ(LosePanel::GetInstance()->hideEnds, 1);
    EXPECT_FALSE(TopCanvas::Instance->m_MaskImage->raycastTarget);  // the input blocker is released
}

TEST(QuitDialog, YesAfterTheLevelWasWonOnlyClosesTheDialog) {
    PlayWorld p;
    p.Deal(ThreeCards());
    EndPanel* end = EndPanel::GetInstance();
    end->ShowEndPanel();
    // The win comes while the dialog is open, so Yes must go by the state at the press and not by
    // the one at opening. Otherwise a won level would be counted as lost.
    p.flow->gameState = GameState::Win;
    const int farm = PlayerInfo::GetInstance()->FarmTotalCount();
    end->YesBtnClick();
    EXPECT_FALSE(end->isShowing);
    EXPECT_EQ(p.flow->gameState, GameState::Win);
    EXPECT_EQ(PlayerInfo::GetInstance()->FarmTotalCount(), farm);
    EXPECT_EQ(end->indexCtrl, -1);
}

TEST(LoseScreen, AMapLossShowsTheCollectedCoinsAndReplayReopensTheDialogAfterOneTeardown) {
    PlayWorld p;
    auto map = eng::GameObject::Create("MainPanel")->AddComponent<MainPanel>();
    MyUIManager::GetInstance()->mainPanel = map;
    TopCanvas::Create();
    p.Deal(ThreeCards());
    PlayerInfo* player = PlayerInfo::GetInstance();
    p.levels->streakBonus->collectMoney = 340;
    const int coins = player->Money();
    PlayPanel* hud = PlayPanel::GetInstance();
    hud->EndGameBtnClick();
    p.world.RunFor(1.05);
    LosePanel* lose = LosePanel::GetInstance();
    ASSERT_TRUE(lose->isShowing);
    EXPECT_EQ(lose->ccText, "340");
    EXPECT_EQ(lose->lcText, "0");
    // Collected coins plus the second amount: 340 + 0 = 340.
    EXPECT_EQ(lose->sumText, "340");
    // The sum is displayed here, but the player's money has not changed.
    EXPECT_EQ(player->Money(), coins);
    EXPECT_EQ(player->levelFlurry.win, 0);
    // The back key on the lose screen replays: one teardown, then the dialog of the same level.
    p.flow->BackBtn();
    EXPECT_FALSE(lose->isShowing);
    EXPECT_FALSE(hud->isActiving);
    EXPECT_EQ(hud->hideCount, 1);
    EXPECT_EQ(p.levels->endLevelOperation, EndLevelOperation::Retry);
    // The restart step waits for the lose screen's hide to end.
    EXPECT_EQ(lose->hideEnds, 0);
    // The limits of 3 and 1 seconds are upper bounds: RunUntil stops as soon as its condition
    // holds, so the test does not depend on the exact length of the hide.
    ASSERT_TRUE(p.world.RunUntil([&] { return lose->hideEnds == 1; }, 3));
    ASSERT_TRUE(p.world.RunUntil([&] { return EntrancePanel::GetInstance()->isActiving; }, 1));
    EXPECT_EQ(p.levels->currentLevel, 5);
}

TEST(LossNotices, TheyCountTheLossOnceAndLeadToTheLoseScreenOrTheMap) {
    PlayWorld p;
    auto map = eng::GameObject::Create("MainPanel")->AddComponent<MainPanel>();
    MyUIManager::GetInstance()->mainPanel = map;
    TopCanvas::Create();
    p.Deal(ThreeCards());
    PlayerInfo* player = PlayerInfo::GetInstance();
    auto lock = MyUIManager::GetInstance()->lockLosePanel();
    // A lost chain lock leaves the state as it was; end game opens the lose screen.
    const int farm = player->FarmTotalCount();
    lock->LockLose();
    EXPECT_EQ(p.flow->gameState, GameState::Gaming);
    EXPECT_EQ(player->FarmTotalCount(), farm + 1);
    lock->End_GameBtnClick();
    EXPECT_FALSE(lock->isActiving);
    EXPECT_TRUE(LosePanel::GetInstance()->isShowing);
    // The loss was counted when the notice came up, so the lose screen must not add a second one.
    EXPECT_EQ(player->FarmTotalCount(), farm + 1);
    // The lose screen is closed so that the same world can go on to the bomb's route.
    LosePanel::GetInstance()->LOSE_PANEL_ACTIVE(false);

    // A bomb in a fertile field counts the fertile-field total; the back key goes to the map with one teardown.
    p.flow->isFertileFieldMode = true;
    const int ff = player->FFTotalCount(), farmNow = player->FarmTotalCount();
    BoomPanel* boom = BoomPanel::GetInstance();
    boom->BOOM();
    EXPECT_EQ(player->FFTotalCount(), ff + 1);
    EXPECT_EQ(player->FarmTotalCount(), farmNow);
    // BOOM is called directly, so the open panel is recorded by hand for the back key, which acts
    // on this value.
    MyUIManager::GetInstance()->panelState = static_cast<int>(PanelState::boomPanel);
    p.flow->BackBtn();
    EXPECT_EQ(p.flow->gameState, GameState::Selecting);
    p.world.RunFor(1);
    PlayPanel* hud = PlayPanel::GetInstance();
    EXPECT_FALSE(hud->isActiving);
    // One teardown for the whole test: the lock's route ended at the lose screen, and only the way
    // to the map hid the HUD.
    EXPECT_EQ(hud->hideCount, 1);
    EXPECT_FALSE(boom->isActiving);
    p.flow->isFertileFieldMode = false;
}
