/*
 * Runs a one-hour offer for a first purchase: a clock that refreshes about once a second, and the
 * panel that sells the pack. The first opening saves the start time in TaskDate; closing the panel
 * after 3600 seconds clears the saved flags, so the next opening begins a new window. Opening and
 * closing test the field timer, which FirstPurTimerStrHandle keeps current, so FirstPurInit and
 * then FirstPurUpdate must run. When the panel has closed, AfterClose resumes what the offer
 * interrupted.
 */
#include "game/shop/FirstPurPanel.h"

#include <cstdlib>

#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "game/core/Ctrl.h"
#include "game/core/DelayManager.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/Date.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/services/ANAManager.h"
#include "game/services/AudioManager.h"
#include "game/shop/ADManager.h"
#include "game/shop/Multi_FuncPanel.h"
#include "game/shop/PurchasePanel.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/WinPanel.h"

namespace game {

// ---- the window ----------------------------------------------------------------

bool FirstPurPanel::IsFirstPurActive() {
    // The difference is taken without its sign, so a device clock set back ten minutes behind the
    // start reads as ten minutes elapsed. The fraction is cut off: 0.4 seconds becomes 0 and
    // counts as not active, while 3599.9 still counts.
    const double t = std::abs((eng::Clock::Now() - TaskDate::GetInstance()->FirstPurStartTime()).TotalSeconds());
    const long long s = static_cast<long long>(t);
    return s >= 1 && s <= 3599;
}

void FirstPurPanel::FirstPurInit() {
    FirstPurTimerStrHandle();
    isHaveShow = TaskDate::GetInstance()->IsFirstPurPanelHaveShow();
    isFristTimeInFirPurPanel = TaskDate::GetInstance()->IsFristTimeInFriPurPanel();
}

void FirstPurPanel::FirstPurUpdate(float deltaTime) {
    // Once the pack is bought the countdown has no further use and stops.
    if (Date::GetInstance()->IsFirstPurChase()) return;
    time_interval += deltaTime;
    if (time_interval <= 1) return;
    FirstPurTimerStrHandle();
    if (auto hub = MyUIManager::GetInstance()->mainPanel) hub->firstPurTimerText = time;
    // The excess over one second is dropped. The shown time does not drift, because it is computed
    // from the saved start and not from these steps.
    time_interval = 0;
}

void FirstPurPanel::FirstPurTimerStrHandle() {
    const double seconds = std::abs((eng::Clock::Now() - TaskDate::GetInstance()->FirstPurStartTime()).TotalSeconds());
    // A start time far in the past reads as a window long over.
    const int t = seconds > 1e9 ? 1000000000 : static_cast<int>(seconds);
    timer = t;
    auto ui = MyUIManager::GetInstance();
    // The clock also ticks while no panel has been made, so existence is checked first.
    FirstPurPanel* panel = ui->IsExist<FirstPurPanel>() ? ui->GetPanel<FirstPurPanel>().Get() : nullptr;
    if (t < 3600) {
        // Counts down from 59:59. At 605 seconds m is 10 and s is 5, giving "49:54"; at 3000 they
        // are 50 and 0, giving "09:59". From 50 up the difference has a single digit, hence the
        // added zero.
        const int m = t / 60, s = t % 60;
        time = (m >= 50 ? "0" : "") + std::to_string(59 - m) + (s >= 50 ? ":0" : ":") + std::to_string(59 - s);
        if (panel && panel->timerText) panel->timerText->text = time;
    } else if (panel && panel->timerText) {
        // Just the label changes here; the field time keeps its last value.
        panel->timerText->text = "00:00";
    }
}

std::function<void()> FirstPurPanel::QueueStep() {
    // Passing true marks the showing as queued, so that if the panel refuses to open, the queue
    // still moves on.
    return EventQueue::PanelStep<FirstPurPanel>(MyUIManager::GetInstance()->GetPanel<FirstPurPanel>(),
                                                [](FirstPurPanel& p) { p.ShowFirstPurPanel(true); }, "FirstPurPanel");
}

// ---- the panel -----------------------------------------------------------------

void FirstPurPanel::Awake() {
    if (!canvas) canvas = GetComponent<eng::Canvas>();
}

void FirstPurPanel::ShowFirstPurPanel(bool queued) {
    FIRST_PUR_PANEL_ACTIVE(true, queued);
    if (toMapTimes > 1) toMapTimes = 0;
    // Counts one opening per window: the flag is saved, and it is cleared when the panel closes
    // after the window has ended.
    if (!isHaveShow) {
        timer = 0;
        isHaveShow = true;
        TaskDate* task = TaskDate::GetInstance();
        task->IsFirstPurPanelHaveShow(true);
        task->FirstPurOpenTimes(task->FirstPurOpenTimes() + 1);
    }
}

void FirstPurPanel::ShowPanelInvokeAfterPurPanel() {
    if (!Date::GetInstance()->IsFirstPurChase()) Invoke("ShowFirstPurPanel", 1.5f);
}

// The panel can fly to the HUD button when that button is active and the game is in neither the
// Gaming nor the Licensing state. Other cases use the standard animation.
bool FirstPurPanel::FlyVariant() const {
    auto ui = MyUIManager::GetInstance();
    const GameState state = MyGameManager::GetInstance()->gameState;
    return ui->mainPanel && ui->mainPanel->FirstPurBtnActive() && state != GameState::Gaming &&
           state != GameState::Licensing;
}

void FirstPurPanel::FIRST_PUR_PANEL_ACTIVE(bool b, bool queued) {
    auto ui = MyUIManager::GetInstance();
    eng::Ref<FirstPurPanel> self(this);
    auto element = GetComponent<eng::PanelAnimation>();
    if (FlyVariant()) {
        eng::Transform* flying = firstPurPanel ? firstPurPanel->GetTransform() : GetTransform();
        eng::Tweens::KillTarget(flying);
        // With timer at 3598, for example, the method leaves before the panel record, the mask and
        // isActiving change, so a refused opening leaves no trace. Closing is not held back.
        if (b && (timer > 3597 || timer == 0)) {
            // The last seconds of the window: nothing opens. A queued step must let the queue go on.
            if (queued) EventQueue::Dequeue();
            return;
        }
        const eng::Vector3 button = ui->mainPanel->firstPurBtn ? ui->mainPanel->firstPurBtn->GetTransform()->Position()
                                                               : flying->Position();
        FlyWithButton(flying, button, GetTransform()->Position(), canvas, b, nullptr, [self] { self->AfterClose(); });
        // The flight does not pass through setPanelActive, so the manager's panel record is kept
        // up to date here.
        ui->panelActive[static_cast<size_t>(panelID)] = b;
        ui->panelState = ui->GetPanelState();
    } else {
        setPanelActive(element, b, panelID);
    }
    if (auto mask = ui->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    TaskDate* task = TaskDate::GetInstance();
    // The hour starts when the player first sees the offer. Clearing the flag keeps later openings
    // from restarting the clock.
    if (b && task->IsFristTimeInFriPurPanel()) {
        task->FirstPurStartTime(eng::Clock::Now());
        isFristTimeInFirPurPanel = false;
        task->IsFristTimeInFriPurPanel(false);
    }
    // Closing at 3600 seconds or more ends the window. The button is switched off and both saved
    // flags return to their starting values, which makes the next opening set a new start time.
    if (!b && timer >= 3600) {
        timer = 0;
        if (isHaveShow && ui->mainPanel) ui->mainPanel->ChangedFirstPurBtnStatus(false);
        isFristTimeInFirPurPanel = true;
        task->IsFristTimeInFriPurPanel(true);
        isHaveShow = false;
        task->IsFirstPurPanelHaveShow(false);
    }
    isActiving = b;
}

// Reached at the end of either closing animation: the flight calls it directly and the standard
// one through OutAnimComplete.
void FirstPurPanel::AfterClose() {
    TaskDate* task = TaskDate::GetInstance();
    LevelManager* levels = LevelManager::getinstance();
    // At level 10 the offer may stand between the end of a level and what the player chose there,
    // so that choice is carried out now: the next level or a retry. The saved flag is set first,
    // so this happens once.
    if (!task->IsFourteenShowFirPur() && levels->currentLevel == 10) {
        task->IsFourteenShowFirPur(true);
        if (levels->endLevelOperation == EndLevelOperation::Next) {
            if (WinPanel* win = WinPanel::GetInstance()) win->LoadNextLevel();
        } else if (levels->endLevelOperation == EndLevelOperation::Retry) {
            if (levels->currentLevelObj) levels->currentLevelObj->LoadLevel();
        }
    }
    auto ads = Ctrl::GetInstance()->adManager;
    const bool videoLoaded = ads && !ads->thereIsNoAds;
    auto ui = MyUIManager::GetInstance();
    const bool watchedInShop = ui->IsExist<PurchasePanel>() && ui->GetPanel<PurchasePanel>()->isWatchAD;
    // After a purchase the ad hub opens if ads are available and the shop does not report a
    // watched ad. Clearing isAfterPurchase keeps later closings from opening it again.
    if (videoLoaded && isAfterPurchase && !watchedInShop) {
        if (Multi_FuncPanel* hub = Multi_FuncPanel::GetInstance()) hub->MULTI_FUNC_PANEL_ACTIVE(true);
        isAfterPurchase = false;
    }
}

void FirstPurPanel::OutAnimComplete() { AfterClose(); }

void FirstPurPanel::CloseBtnClick() {
    FIRST_PUR_PANEL_ACTIVE(false);
    // Unlike the sale panel, FIRST_PUR_PANEL_ACTIVE does not advance the queue on closing, so it
    // is done here; a caller that closes the panel directly has to do the same.
    EventQueue::Dequeue();
}

// Grants 50000 coins, 10 undos, 3 free plays, 1 wild card and 2 +5 packs. The purchase flag is set
// before closing, so code that runs on the close already sees the pack as bought.
void FirstPurPanel::BuyBtnClick() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->StartRoutine(player->GetMoney(50000, player->Money(), true, true, false, 1.8f, true));
    player->RevokeCount(player->RevokeCount() + 10);
    player->FreePlayCount(player->FreePlayCount() + 3);
    player->WildCardCount(player->WildCardCount() + 1);
    player->Add5Count(player->Add5Count() + 2);
    Date::GetInstance()->IsFirstPurChase(true);
    CloseBtnClick();
    if (PurchasePanel* shop = PurchasePanel::GetInstance()) {
        // Without an assigned picture, the image on the panel's first child is used. It may still
        // be null if that child has none.
        eng::Ref<eng::Image> from = packImage;
        if (!from && firstPurPanel && firstPurPanel->GetTransform()->ChildCount() > 0)
            from = firstPurPanel->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<eng::Image>();
        shop->PurchaseButtonClick(from, true);
    }
}

void FirstPurPanel::ShowNoNetToPurchase() { NoAdsPanel::GetInstance()->ShowNoNetToPurchase(); }

}  // namespace game
