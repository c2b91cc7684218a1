// The win and lose screens, the bomb and lock-lose screens and the quit
// confirmation: their registration and the state they keep for the game flow.
#include "engine/core/GameObject.h"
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

template <class T>
T* Registered(eng::Ref<T>& slot, const char* name) {
    if (!slot) slot = eng::GameObject::Create(name)->template AddComponent<T>();
    return slot.Get();
}

}  // namespace

eng::Ref<LosePanel> LosePanel::instance;
eng::Ref<EndPanel> EndPanel::instance;

LosePanel* LosePanel::GetInstance() { return Registered(instance, "LosePanel"); }
void LosePanel::Awake() { instance = this; }
void LosePanel::OnDestroy() {
    if (instance == this) instance.Reset();
}

void LosePanel::LoseHideObject() {
    SetPanel::isOnSettingPanel = true;
    if (LevelManager* levels = LevelManager::getinstance(); levels->levelModel == LevelModel::Ladder) levels->LadderHide(false);
}

void LosePanel::ShowLosePanel() {
    isShowing = true;
    setPanelActive({}, true, panelID);
}

void LosePanel::ReplayBtnBtnClick() {
    LevelManager::getinstance()->endLevelOperation = EndLevelOperation::Retry;
    isShowing = false;
    setPanelActive({}, false, panelID);
}

void LosePanel::BACK_TO_MAP() {
    isShowing = false;
    setPanelActive({}, false, panelID);
}

void BoomPanel::BOOM_PANEL_ACTIVE(bool b) {
    isActiving = b;
    setPanelActive(boomPanel, b, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
}

void LockLosePanel::LOCKLOSE_PANEL_ACTIVE(bool b) {
    isActiving = b;
    setPanelActive(lockLosePanel, b, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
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
