#include "game/ui/PlayPanel.h"

#include "engine/routine/Routine.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/play/board/Model.h"
#include "game/services/AnalyticsManager.h"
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

// The map hub stops counting as shown 1 s after a level's HUD opens.
eng::Routine MapHubHidden(eng::Ref<PlayPanel> panel) {
    co_await eng::Seconds(1);
    auto ui = MyUIManager::GetInstance();
    if (panel && panel->isActiving && ui->mainPanel) ui->mainPanel->isActiving = false;
}

}  // namespace

void PlayPanel::OpenForLevel() {
    GetGameObject()->SetActive(true);
    isActiving = true;
    if (auto ui = MyUIManager::GetInstance()) ui->panelState = PanelState::playPanel;
    if (revokeBtn) revokeBtn->SetActive(false);
    StartRoutine(OpenAnim(eng::Ref<PlayPanel>(this)));
    StartRoutine(MapHubHidden(eng::Ref<PlayPanel>(this)));
}

void PlayPanel::Close() {
    isActiving = false;
    if (auto ui = MyUIManager::GetInstance(); ui->mainPanel) ui->mainPanel->isActiving = true;
    AnalyticsManager::GetInstance()->SendFlurry();
}

void PlayPanel::ShowRevokeBtn() {
    if (revokeBtn) revokeBtn->SetActive(Model::GetInstance()->revokeCardStack.Count() > 1);
}

void PlayPanel::TestDataClear() {
    Flip = 0;
    FlipStack = {};
}

}  // namespace game
