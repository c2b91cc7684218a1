/*
 * Holds one shared instance each of the tutorial tips panel and the end-of-level booster offer,
 * and carries out what the tips do. Both panels register themselves in Awake, and GetInstance
 * builds one on demand when none is registered. A tip stores its name in lastTip. Several also
 * mark themselves as shown in TaskDate, and those that run as a step of the event queue finish
 * with Dequeue so the next step can start.
 */
#include "game/ui/FlowPanels.h"

#include <cmath>

#include "game/core/data/PlayerInfo.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/LevelStart.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/PanelState.h"
#include "game/ui/WinPanel.h"
#include "game/ui/EventQueue.h"
#include "game/core/data/TaskDate.h"
#include "game/collections/JigsawRecall.h"

namespace game {

namespace {

// The result of AddComponent is stored here as well as in Awake, so the slot is filled whenever
// Awake happens to run.
template <class T>
T* Registered(eng::Ref<T>& slot, const char* name) {
    if (!slot) slot = eng::GameObject::Create(name)->template AddComponent<T>();
    return slot.Get();
}

eng::Ref<TipsPanel> tipsInstance;
eng::Ref<EndPropBuyPanel> endPropInstance;

// Clears the slot only while it still holds this object, so an old panel destroyed late cannot
// drop a newer one that registered after it.
template <class T>
void Unregister(eng::Ref<T>& slot, T* self) {
    if (slot == self) slot.Reset();
}

}  // namespace


TipsPanel* TipsPanel::GetInstance() { return Registered(tipsInstance, "TipsPanel"); }
void TipsPanel::Awake() {
    tipsInstance = this;
    isTipsHarvestComplete = TaskDate::GetInstance()->IsTipsHarvestComplete();
}
void TipsPanel::OnDestroy() { Unregister(tipsInstance, this); }

void TipsPanel::TipsOFF(bool /*handled*/) {
    isActiving = false;
    MyGameManager* flow = MyGameManager::GetInstance();
    // Play resumes only from the Tips state; if the state has moved on meanwhile, it is left
    // alone.
    if (flow->gameState == GameState::Tips) flow->TurnGameState(GameState::Gaming);
}

void TipsPanel::ShowTip(const std::string& name) { lastTip = name; }

void TipsPanel::IsShowFerTileFieldTips() {
    lastTip = "IsShowFerTileFieldTips";
    TaskDate::GetInstance()->IsFerTileFieldTips(true);
    if (auto hub = MyUIManager::GetInstance()->mainPanel) hub->OpenFertileField();
    // Cleared before the queue moves on, so the next step no longer finds the finished level's
    // operation pending.
    LevelManager::getinstance()->SetEndLevelOperation(EndLevelOperation::None);
    EventQueue::Dequeue();
}

// Only marks the tip as shown; the event queue is not advanced here.
void TipsPanel::ShowFertileFieldStarTips() {
    lastTip = "ShowFertileFieldStarTips";
    TaskDate::GetInstance()->IsFerTileFieldStarTips(true);
}

void TipsPanel::PassTips() {
    lastTip = "PassTips";
    EventQueue::Dequeue();
}

void TipsPanel::BarnTips() {
    lastTip = "BarnTips";
    TaskDate::GetInstance()->IsBarnTips(true);
    LevelManager::getinstance()->SetEndLevelOperation(EndLevelOperation::None);
    if (auto hub = MyUIManager::GetInstance()->mainPanel) hub->BarnBtnActive(true);
    EventQueue::Dequeue();
}

void TipsPanel::AlbumOpenedTips() {
    lastTip = "AlbumOpenedTips";
    TaskDate::GetInstance()->IsAlbumOpenedTips(true);
    EventQueue::Dequeue();
}

void TipsPanel::JigsawRecallTips() {
    lastTip = "JigsawRecallTips";
    JigsawRecall::Tip(true);
    EventQueue::Dequeue();
}

void TipsPanel::DoubleMoneyTips() {
    lastTip = "DoubleMoneyTips";
    // The tip's closing: back to the win state (without reopening the screen) and its side panels.
    MyGameManager::GetInstance()->gameState = GameState::Win;
    WinPanel::GetInstance()->EndAni();
}
namespace {
// A tip that opens nothing gives the entry dialog its input back.
void EntranceTip(TipsPanel* tips, const std::string& name, bool queued) {
    tips->ShowTip(name);
    // While the dialog is still animating in, its input is left as it is.
    if (auto* entry = EntrancePanel::GetInstance(); entry->isActiving && !entry->inAnimPlay) entry->DialogInteractable(true);
    if (queued) EventQueue::Dequeue();
}
}  // namespace

void TipsPanel::BallTips() { EntranceTip(this, "BallTips", false); }
void TipsPanel::CardSwiperTips() { EntranceTip(this, "CardSwiperTips", false); }
void TipsPanel::WildFallTips() { EntranceTip(this, "WildFallTips", false); }
void TipsPanel::EntranceStampPackTutorial() { EntranceTip(this, "EntranceStampPackTutorial", true); }
void TipsPanel::CardSlotTips() { EntranceTip(this, "CardSlotTips", true); }

EndPropBuyPanel* EndPropBuyPanel::GetInstance() { return Registered(endPropInstance, "EndPropBuyPanel"); }
void EndPropBuyPanel::Awake() { endPropInstance = this; }
void EndPropBuyPanel::OnDestroy() { Unregister(endPropInstance, this); }

// Only records the offer. The lose screen reads isShowing when it closes and hides the offer along
// with itself.
void EndPropBuyPanel::PANEL_ACTIVE_Show(int background, CropAwardType propType) {
    isShowing = true;
    bgIndex = background;
    prop = propType;
}

}  // namespace game
