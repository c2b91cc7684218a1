// Giving a level up from the HUD (the +5 and +3 offers first) and the quit
// confirmation, which quits the program on the map or abandons the level.
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/core/Ctrl.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/events/RubyRush.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/PropCtrl.h"
#include "game/play/rules/StreakBonus.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AudioManager.h"
#include "game/shop/ADManager.h"
#include "game/ui/EndPanel.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/EventQueue.h"
#include "game/ui/GetPropPanel.h"
#include "game/ui/LosePanel.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/SetPanel.h"
#include "game/ui/TipsPanel.h"
#include "game/ui/UseAdd5Panel.h"

namespace game {

namespace {

// Levels count from 1 and the marks from 0: Reached(4) needs at least four entries and marks[3] >=
// 0. The count is tested first so that the index stays in range.
bool Reached(int level) {
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    return marks.Count() >= level && marks[level - 1] >= 0;
}

// A missing ad manager counts as having no video, so callers may use the manager without a null
// check once this returns false.
bool NoVideo() {
    auto ads = Ctrl::GetInstance()->adManager;
    return !ads || ads->thereIsNoAds;
}

// The level has ended already: its win sweep, its win or a bomb's loss runs.
bool LevelEnded() {
    const GameState s = MyGameManager::GetInstance()->gameState;
    return s == GameState::Account || s == GameState::AccountStar || s == GameState::Win || s == GameState::Lose;
}

// Adds one to the finished count of the mode being played, fertile field or farm.
void CountFinished() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    if (MyGameManager::GetInstance()->isFertileFieldMode) player->FFTotalCount(player->FFTotalCount() + 1);
    else player->FarmTotalCount(player->FarmTotalCount() + 1);
}

void Mask(bool on) {
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(on);
}

void HideSettings() {
    if (auto set = MyUIManager::GetInstance()->setPanel()) set->SET_PANEL_ACTIVE(false);
}

}  // namespace

// ---- giving up ----

void PlayPanel::SureEndGame() {
    // A level that has ended already (its win or a bomb's loss is under way) gives up nothing.
    if (LevelEnded()) return;
    MyGameManager* flow = MyGameManager::GetInstance();
    auto ui = MyUIManager::GetInstance();
    // The +5 offer comes before the video offer. Opening either one ends nothing yet: its close
    // button later calls EndGameBtnClick and CountFinished itself. That is why the count is made
    // here only in the last branch; counting before an offer would count the level twice.
    if (flow->Add3Limmit()) {
        ui->useAdd5Panel()->PANEL_ACTIVE(true);
    } else if (!NoVideo() && Reached(4)) {
        ui->getPropPanel()->GETPROP_PANEL_ACTIVE(true);
    } else {
        // Counted the way the +5 offer's close counts it.
        CountFinished();
        EndGameBtnClick();
        // Reported only when the missing video alone kept the offer away, not when level 4 has not
        // been reached.
        if (NoVideo() && Reached(4)) AnalyticsManager::GetInstance()->SendReward_Btn_Not_Show("addcard_dlg");
    }
}

// The common end of giving up, used by the HUD directly and by the close buttons of both offers.
// It does not touch the finished count, so each caller adds CountFinished.
void PlayPanel::EndGameBtnClick() {
    MyGameManager::GetInstance()->EndLevel();
    Fail += 1;
}

void UseAdd5Panel::PANEL_ACTIVE(bool b) {
    isActiving = b;
    if (b) {
        // Count and price are refreshed before the panel appears. Without a streak bonus the last
        // price stays.
        UpdateAdd5Count(PlayerInfo::GetInstance()->Add5Count());
        if (auto streak = LevelManager::getinstance()->streakBonus) UpdateAdd5Price(streak->add5Price);
    }
    setPanelActive(uiElement, b, panelID);
    Mask(b);
}

void UseAdd5Panel::ContinueBtnClick() {
    // The offer and its dim layer go first, then the HUD's own +5 button handler takes over.
    PANEL_ACTIVE(false);
    PlayPanel::GetInstance()->Add5BtnClick();
}

void UseAdd5Panel::CloseBtnClick() {
    PANEL_ACTIVE(false);
    PlayPanel::GetInstance()->EndGameBtnClick();
    CountFinished();
}

// The count and the price share one place: with 3 left the count "3" shows, with 0 the price shows
// instead. The text and flag are kept even when no UI is attached.
void UseAdd5Panel::UpdateAdd5Count(int count) {
    add5CountText = std::to_string(count);
    countShown = count != 0;
    if (countUI) countUI->text = add5CountText;
    if (countGroup) countGroup->SetActive(countShown);
    if (priceGroup) priceGroup->SetActive(!countShown);
}

void UseAdd5Panel::UpdateAdd5Price(int price) {
    add5PriceText = Model::numberHandle(std::to_string(price));
    if (priceUI) priceUI->text = add5PriceText;
}

void GetPropPanel::GETPROP_PANEL_ACTIVE(bool b) {
    isActiving = b;
    // Only showing counts; hiding leaves the number as it is until RefreshTimes clears it.
    if (b) ++ShowTimesInOneLevel;
    setPanelActive(uiElement, b, panelID);
    Mask(b);
    if (adIcon) adIcon->SetActive(true);
    if (adIcon_new) adIcon_new->SetActive(false);
}

void GetPropPanel::ContinueBtnClick() {
    // Sent before the check for a video, so a click that ends in the no-video notice is reported
    // too.
    AnalyticsManager::GetInstance()->SendRewardVideoBtnClick("addcard_dlg");
    if (NoVideo()) {
        NoAdsPanel* notice = NoAdsPanel::GetInstance();
        notice->tipsType = TipsType::NoAdv;
        notice->NOADS_PANEL_ACTIVE(true);
        return;
    }
    // A tutorial tip waiting on the first levels would cover the video.
    if (LevelManager::getinstance()->currentLevel <= 4) TipsPanel::GetInstance()->CancelTipsInstructionsONInvoke();
    auto ads = Ctrl::GetInstance()->adManager;
    // showRewardAd takes no argument, so the kind of reward has to be on the manager before the
    // call.
    ads->rewardVideoType = RewardVideoType::addcard_dlg;
    ads->showRewardAd();
}

void GetPropPanel::GetPropAfterAD() {
    eng::Log::Info("GetPropPanel::GetPropAfterAD");
    PropCtrl::GetInstance()->AddCard(3);
    PlayPanel* hud = PlayPanel::GetInstance();
    hud->ShowFunctionList();
    hud->isShowFunction = false;
    Model::GetInstance()->ClearRemoveCard();
    GETPROP_PANEL_ACTIVE(false);
    // Counts videos that paid out, not clicks on the button; the level's add3 statistic goes up
    // with it.
    ++ContinueTimesInOneLevel;
    PlayerInfo::GetInstance()->levelFlurry.add3 += 1;
}

void GetPropPanel::CloseBtnClick() {
    GETPROP_PANEL_ACTIVE(false);
    PlayPanel::GetInstance()->EndGameBtnClick();
    CountFinished();
}

// ---- the quit confirmation ----

void EndPanel::ShowEndPanel() {
    MyGameManager* flow = MyGameManager::GetInstance();
    if (flow->isFertileFieldMode && !PlayPanel::GetInstance()->isActiving) {
        // On the fertile-field screen the back key leaves that screen instead.
        HideSettings();
        return;
    }
    // Remembers that the dialog is open; both HideEndPanel and a hide through END_PANEL_ACTIVE
    // clear it.
    SetPanel::isOpenEndPanel = true;
    // Fixes what Yes will do: 0 quits the program from the map, 1 abandons the level. It is
    // decided when the dialog opens, and goes back to -1 once No or a level's Yes has been
    // handled.
    indexCtrl = flow->gameState == GameState::Selecting ? 0 : 1;
    titleText = indexCtrl == 0 ? "退出游戏？" : "退出关卡？";
    contentText = indexCtrl == 0 ? "确认退出游戏？" : "确认退出关卡？";
    // The Chinese text itself serves as the localization key.
    if (title) title->Key(titleText);
    if (content) content->Key(contentText);
    HideSettings();
    END_PANEL_ACTIVE(true);
    Mask(true);
}

void EndPanel::END_PANEL_ACTIVE(bool b) {
    // Read before isShowing is overwritten; the hide branch needs the old value to tell a real
    // hide from one with nothing on screen.
    const bool wasShown = isShowing;
    isShowing = b;
    setPanelActive(endPanel, b, panelID);
    if (b) {
        SetPanel::isOnSettingPanel = true;
    } else {
        // Back in play the board takes taps again.
        SetPanel::isOnSettingPanel = false;
        SetPanel::isOpenEndPanel = false;
        isBackBtnOn = false;
        // Without a hide animation (or with nothing shown) the hide has ended now.
        if (!endPanel || !wasShown) OutAnimComplete();
    }
}

void EndPanel::HideEndPanel() {
    // Must be read first, because END_PANEL_ACTIVE(false) resets isBackBtnOn. A dialog opened by
    // the back key has no settings panel to return to, so only the dim layer goes; otherwise the
    // settings open again.
    const bool byBackKey = isBackBtnOn;
    SetPanel::isOpenEndPanel = false;
    END_PANEL_ACTIVE(false);
    if (byBackKey) Mask(false);
    else if (auto set = MyUIManager::GetInstance()->setPanel()) set->SET_PANEL_ACTIVE(true);
}

void EndPanel::NoBtnClick() {
    HideEndPanel();
    indexCtrl = -1;
}

void EndPanel::YesBtnClick() {
    MyGameManager* flow = MyGameManager::GetInstance();
    if (indexCtrl == 0) {
        EndGame();
    } else if (indexCtrl == 1) {
        // A level that ended behind the dialog (its last card won it) is left as it is.
        if (!LevelEnded()) {
            Model* model = Model::GetInstance();
            PlayerInfo::LevelFlurry& flurry = PlayerInfo::GetInstance()->levelFlurry;
            // The cards left are recorded before the level is ended, since both ways of ending it
            // run the lose screen's board clean-up.
            flurry.left_hands = model->handCardList.Count();
            flurry.left_cards = model->tableCard.Count();
            FertileFieldCtrl* ff = FertileFieldCtrl::GetInstance();
            if (flow->isFertileFieldMode) {
                EndFF_Level();
                // The result code for the statistics: -3 for a challenge won without finishing, -4
                // for a completed challenge, -5 otherwise. With both flags set the first test
                // decides, giving -3. An abandoned farm level gets -1.
                flurry.win = ff->isNoFinishChallengeWin ? -3 : ff->isChallengeComplete ? -4 : -5;
            } else {
                EndLevel();
                flurry.win = -1;
            }
        }
        indexCtrl = -1;
    }
    END_PANEL_ACTIVE(false);
    // The dim layer stays when the UI manager still reports a panel state other than 0.
    if (MyUIManager::GetInstance()->panelState == 0) Mask(false);
}

void EndPanel::EndGame() {
    eng::Log::Info("Application.Quit");
    if (AudioManager::Instance && AudioManager::Instance->audioSourceBg) AudioManager::Instance->audioSourceBg->Stop();
    eng::Application::Quit();
}

// Abandons a farm level without opening the lose screen. The state changes at once, the lose
// screen's object only cleans the board, and 0.7 s later its map button handler is invoked by
// name. The level counts as failed and finished, and the winning streak is set to 0.
void EndPanel::EndLevel() {
    HideSettings();
    MyGameManager::GetInstance()->TurnGameState(GameState::Selecting);
    LosePanel* lose = LosePanel::GetInstance();
    lose->LoseHideObject();
    lose->Invoke("ToMapBtnClick", 0.7f);
    PlayPanel::GetInstance()->Fail += 1;
    EntrancePanel::GetInstance()->Fail();
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->FarmTotalCount(player->FarmTotalCount() + 1);
    RubyRush::WinningStreak(0);
}

// The fertile-field counterpart of EndLevel. It waits 1 s, the length of the sprite fades, and
// counts in the fertile-field total; the entry dialog's failure and the winning streak are not
// touched.
void EndPanel::EndFF_Level() {
    HideSettings();
    MyGameManager::GetInstance()->TurnGameState(GameState::Selecting);
    LosePanel* lose = LosePanel::GetInstance();
    lose->LoseHideObject();
    lose->Invoke("EndFF_level", 1.f);
    PlayPanel::GetInstance()->Fail += 1;
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->FFTotalCount(player->FFTotalCount() + 1);
}

// The end of the hide lets the event queue go on. END_PANEL_ACTIVE calls this directly when there
// is no animation to wait for.
void EndPanel::OutAnimComplete() { EventQueue::Dequeue(); }

}  // namespace game
