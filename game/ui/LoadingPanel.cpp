/*
 * Shows or hides the cover together with the dim layer. Hiding takes two stages:
 * LoadingPanelActive(false, ...) starts it, and OutAnimComplete then gives the hub its input back
 * before calling OnSelecting, skipping the hub when there is none.
 */
#include "game/ui/LoadingPanel.h"

#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

void LoadingPanel::Awake() {
    if (!loadingPanel) loadingPanel = GetComponent<eng::PanelAnimation>();
}

void LoadingPanel::LoadingPanelActive(bool b, bool needBG) {
    isActiving = b;
    isNeedBG = needBG;
    setPanelActive(loadingPanel, b, panelID);
    auto ui = MyUIManager::GetInstance();
    if (auto mask = ui->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    if (bg) bg->color = needBG ? eng::Color{0, 0, 0, 1} : eng::Color{0, 0, 0, 0};
}

void LoadingPanel::OutAnimComplete() {
    auto ui = MyUIManager::GetInstance();
    if (ui->mainPanel) ui->mainPanel->MainPanelInteractable(true);
    if (auto mask = ui->maskPanel()) mask->MASK_PANEL_ACTIVE(false);
    if (ui->mainPanel) ui->mainPanel->OnSelecting();
}

}  // namespace game
