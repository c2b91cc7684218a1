#include "game/ui/PlayPanel.h"

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/core/Ctrl.h"
#include "game/play/board/Model.h"
#include "game/shop/ADManager.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/PanelState.h"

namespace game {

eng::Ref<PlayPanel> PlayPanel::instance;

PlayPanel* PlayPanel::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("PlayPanel")->AddComponent<PlayPanel>();
    return instance.Get();
}

void PlayPanel::Awake() { instance = this; }

void PlayPanel::OnDestroy() {
    if (instance == this) instance.Reset();
}

namespace {

// The screen's opening: a short slide-in, whose end starts the deal.
eng::Routine OpenAnim(eng::Ref<PlayPanel> panel) {
    co_await eng::Seconds(0.3);
    if (panel && panel->isActiving) CardAnimCtrl::GetInstance()->LicensingAnim();
}

}  // namespace

void PlayPanel::OpenForLevel() {
    GetGameObject()->SetActive(true);
    isActiving = true;
    if (auto ui = MyUIManager::GetInstance()) ui->panelState = PanelState::playPanel;
    if (revokeBtn) revokeBtn->SetActive(false);
    if (auto ads = Ctrl::GetInstance()->adManager) ads->SetCanShowInter();
    StartRoutine(OpenAnim(eng::Ref<PlayPanel>(this)));
}

void PlayPanel::Close() {
    bool wasOpen = isActiving;
    isActiving = false;
    // Leaving a level may show an interstitial; leaving does not wait for it.
    if (auto ads = Ctrl::GetInstance()->adManager; ads && wasOpen) ads->TryShowInterAD();
}

void PlayPanel::ShowRevokeBtn() {
    if (revokeBtn) revokeBtn->SetActive(Model::GetInstance()->revokeCardStack.Count() > 1);
}

void PlayPanel::TestDataClear() {
    Flip = 0;
    FlipStack = {};
}

void PlayPanel::ShowFunctionList() { eng::Log::Info("PlayPanel::ShowFunctionList"); }

}  // namespace game
