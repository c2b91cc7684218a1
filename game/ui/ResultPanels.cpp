// The win and lose screens, the quit confirmation and the notice: their
// registration and the state they keep for the game flow.
#include "engine/core/GameObject.h"
#include "game/play/flow/LevelManager.h"
#include "game/ui/EndPanel.h"
#include "game/ui/LosePanel.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/PanelState.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/SetPanel.h"
#include "game/ui/WinPanel.h"

namespace game {

namespace {

template <class T>
T* Registered(eng::Ref<T>& slot, const char* name) {
    if (!slot) slot = eng::GameObject::Create(name)->template AddComponent<T>();
    return slot.Get();
}

void SetPanelState(int state) {
    if (auto ui = MyUIManager::GetInstance()) ui->panelState = state;
}

}  // namespace

eng::Ref<WinPanel> WinPanel::instance;
eng::Ref<LosePanel> LosePanel::instance;
eng::Ref<EndPanel> EndPanel::instance;
eng::Ref<NoAdsPanel> NoAdsPanel::instance;

NoAdsPanel* NoAdsPanel::GetInstance() { return Registered(instance, "NoAdsPanel"); }
void NoAdsPanel::Awake() { instance = this; }
void NoAdsPanel::OnDestroy() {
    if (instance == this) instance.Reset();
}

WinPanel* WinPanel::GetInstance() { return Registered(instance, "WinPanel"); }
void WinPanel::Awake() { instance = this; }
void WinPanel::OnDestroy() {
    if (instance == this) instance.Reset();
}

void WinPanel::WIN_PANEL_ACTIVE(bool show) {
    isShowing = show;
    SetPanelState(show ? PanelState::winPanel : PanelState::mainPanel);
}

void WinPanel::BtnClick(EndLevelOperation operation) {
    LevelManager::getinstance()->endLevelOperation = operation;
    WIN_PANEL_ACTIVE(false);
}

LosePanel* LosePanel::GetInstance() { return Registered(instance, "LosePanel"); }
void LosePanel::Awake() { instance = this; }
void LosePanel::OnDestroy() {
    if (instance == this) instance.Reset();
}

void LosePanel::LoseHideObject() { SetPanel::isOnSettingPanel = true; }

void LosePanel::ShowLosePanel() {
    isShowing = true;
    SetPanelState(PanelState::losePanel);
}

void LosePanel::ReplayBtnBtnClick() {
    LevelManager::getinstance()->endLevelOperation = EndLevelOperation::Retry;
    isShowing = false;
    SetPanelState(PanelState::mainPanel);
}

EndPanel* EndPanel::GetInstance() { return Registered(instance, "EndPanel"); }
void EndPanel::Awake() { instance = this; }
void EndPanel::OnDestroy() {
    if (instance == this) instance.Reset();
}

void EndPanel::ShowEndPanel() {
    isShowing = true;
    SetPanel::isOnSettingPanel = true;
}

void EndPanel::HideEndPanel() {
    isShowing = false;
    isBackBtnOn = false;
    // Back in play the board takes taps again.
    if (PlayPanel::GetInstance()->isActiving) SetPanel::isOnSettingPanel = false;
}

}  // namespace game
