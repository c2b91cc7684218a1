#include "game/events/SignInPanel.h"

#include "game/shop/Multi_FuncPanel.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"

namespace game {

void SignInPanel::ShowPanelAtStart() {
    // The map stays still until the page is up.
    if (auto hub = MyUIManager::GetInstance()->mainPanel) hub->MainPanelInteractable(false);
    Invoke("TodaySignIn", 1.f);
}

void SignInPanel::TodaySignIn() {
    ShowSignInPanel();
    if (auto hub = MyUIManager::GetInstance()->mainPanel) hub->MainPanelInteractable(true);
}

void SignInPanel::ShowSignInPanel() {
    Multi_FuncPanel* hub = Multi_FuncPanel::GetInstance();
    if (!hub) return;
    if (hub->toggle_Daily) hub->toggle_Daily->SetActive(true);
    hub->MULTI_FUNC_PANEL_ACTIVE(true);
}

}  // namespace game
