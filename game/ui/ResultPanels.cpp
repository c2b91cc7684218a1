// The bomb and lock-lose notices and the quit confirmation: their
// registration and the state they keep for the game flow.
#include "engine/core/GameObject.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/StreakBonus.h"
#include "game/shop/FirstPurPanel.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/EventQueue.h"
#include "game/ui/FlowPanels.h"
#include "game/ui/TopCanvas.h"
#include "game/play/flow/LevelManager.h"
#include "game/ui/BoomPanel.h"
#include "game/ui/EndPanel.h"
#include "game/ui/LockLosePanel.h"
#include "game/ui/LosePanel.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/SetPanel.h"

namespace game {

namespace {

// Creates a bare object with a T when the slot is empty and keeps it there, so the next call
// returns the same component.
template <class T>
T* Registered(eng::Ref<T>& slot, const char* name) {
    if (!slot) slot = eng::GameObject::Create(name)->template AddComponent<T>();
    return slot.Get();
}

// The panel made by the registry from its template; a bare one where no
// template can be made.
template <class T>
T* FromRegistry(eng::Ref<T>& slot, const char* name) {
    if (slot) return slot.Get();
    // A panel from the registry is returned without filling the slot here; for EndPanel, Awake
    // stores it in instance.
    if (auto made = MyUIManager::GetInstance()->GetPanel<T>()) return made.Get();
    return Registered(slot, name);
}

}  // namespace

eng::Ref<EndPanel> EndPanel::instance;

namespace {

// A notice's showing counts the level finished, in a fertile field as the give-up counts it there.
void CountNoticeLoss() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    if (MyGameManager::GetInstance()->isFertileFieldMode) player->FFTotalCount(player->FFTotalCount() + 1);
    else player->FarmTotalCount(player->FarmTotalCount() + 1);
}

// The notices' back key: the after-loss popups, then the map.
void NoticeToMap() {
    EventQueue::EventOnBackMain(0);
    // Added after EventOnBackMain has run, so that the map step stands behind the popups queued
    // there.
    EventQueue::AddLast([] { MyUIManager::GetInstance()->BACK_TO_MAP(); });
    if (TopCanvas::Instance) TopCanvas::Instance->ActiveMask(true);
    MyGameManager::GetInstance()->TurnGameState(GameState::Selecting);
    FirstPurPanel::toMapTimes += 1;
}

}  // namespace

void BoomPanel::BOOM_PANEL_ACTIVE(bool b) {
    const bool wasShown = isActiving;
    isActiving = b;
    // Hiding a notice that is not shown passes an empty Ref, so there is no animation to play out.
    setPanelActive(b || wasShown ? boomPanel : eng::Ref<eng::PanelAnimation>(), b, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    // Only the change from hidden to shown counts: two calls with true in a row add one level, not
    // two.
    if (b && !wasShown) CountNoticeLoss();
    // With no animation there is no end of a hide to wait for, so the completion step is called
    // directly and the queue still moves on.
    if (!b && wasShown && !boomPanel) OutAnimComplete();
}

void BoomPanel::End_GameBtnClick() {
    // The notice hides first, so its MASK_PANEL_ACTIVE(false) cannot undo a dim layer that the
    // lose panel turns on.
    BOOM_PANEL_ACTIVE(false);
    LosePanel::GetInstance()->ShowLosePanel();
}

void BoomPanel::ToMapBtnClick() {
    // The queue is filled before the hide, because without a boomPanel the hide calls Dequeue at
    // once and has to find these entries.
    NoticeToMap();
    BOOM_PANEL_ACTIVE(false);
}

void BoomPanel::REPLAY_CLICK() { PlayPanel::GetInstance()->REPLAY_CLICK(); }

void BoomPanel::OutAnimComplete() { EventQueue::Dequeue(); }

// Follows the same steps as BOOM_PANEL_ACTIVE with this notice's own flag and animation: showing
// from hidden counts the loss, and hiding from shown without an animation completes at once.
void LockLosePanel::LOCKLOSE_PANEL_ACTIVE(bool b) {
    const bool wasShown = isActiving;
    isActiving = b;
    setPanelActive(b || wasShown ? lockLosePanel : eng::Ref<eng::PanelAnimation>(), b, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    if (b && !wasShown) CountNoticeLoss();
    if (!b && wasShown && !lockLosePanel) OutPanelAnimComplete();
}

void LockLosePanel::End_GameBtnClick() {
    LOCKLOSE_PANEL_ACTIVE(false);
    LosePanel::GetInstance()->ShowLosePanel();
}

void LockLosePanel::ToMapBtnClick() {
    NoticeToMap();
    LOCKLOSE_PANEL_ACTIVE(false);
    // Unlike the bomb notice's map button, this one also hides the play panel.
    PlayPanel::GetInstance()->PLAY_PANEL_ACTIVE(false);
}

void LockLosePanel::OutPanelAnimComplete() { EventQueue::Dequeue(); }

EndPanel* EndPanel::GetInstance() { return FromRegistry(instance, "EndPanel"); }
void EndPanel::Awake() {
    instance = this;
    // A panel already set is kept; the lookup on this object fills only an empty field.
    if (!endPanel) endPanel = GetComponent<eng::PanelAnimation>();
}
void EndPanel::OnDestroy() {
    // The check keeps an older panel, destroyed late, from clearing the slot of the one that
    // replaced it.
    if (instance == this) instance.Reset();
}


}  // namespace game
