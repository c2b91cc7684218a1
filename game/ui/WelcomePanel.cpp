#include "game/ui/WelcomePanel.h"

#include "engine/core/GameObject.h"
#include "game/core/data/TaskDate.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {
eng::Ref<WelcomePanel> instance;

MainPanel* Hub() {
    auto ui = MyUIManager::GetInstance();
    return ui ? ui->mainPanel.Get() : nullptr;
}
}  // namespace

WelcomePanel* WelcomePanel::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("WelcomePanel")->AddComponent<WelcomePanel>();
    return instance.Get();
}

void WelcomePanel::Awake() { instance = this; }

void WelcomePanel::OnDestroy() {
    if (instance == this) instance.Reset();
}

void WelcomePanel::ShowWelcomePanel() {
    WELCOME_PANEL_ACTIVE(true);
    if (MainPanel* hub = Hub()) hub->OnSelecting();
    // No dialog to read yet: it closes at once.
    WELCOME_PANEL_ACTIVE(false);
}

void WelcomePanel::WELCOME_PANEL_ACTIVE(bool show) {
    isActiving = show;
    // Shown once is enough: the flag is saved as the dialog opens.
    TaskDate::GetInstance()->IsWelcome(true);
    if (show) return;
    if (MainPanel* hub = Hub()) hub->MainPanelInteractable(true);
}

}  // namespace game
