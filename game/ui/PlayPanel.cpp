#include "game/ui/PlayPanel.h"

#include "engine/routine/Routine.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/play/board/Model.h"
#include "game/ui/MyUIManager.h"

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
    setPanelActive(playPanel, true, panelID);
    if (revokeBtn) revokeBtn->SetActive(false);
    StartRoutine(OpenAnim(eng::Ref<PlayPanel>(this)));
}

void PlayPanel::Close() {
    isActiving = false;
    setPanelActive(playPanel, false, panelID);
}

void PlayPanel::BACK_TO_MAP() { Close(); }

void PlayPanel::ShowRevokeBtn() {
    if (revokeBtn) revokeBtn->SetActive(Model::GetInstance()->revokeCardStack.Count() > 1);
}

void PlayPanel::TestDataClear() {
    Flip = 0;
    FlipStack = {};
}

}  // namespace game
