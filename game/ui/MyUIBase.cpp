#include "game/ui/MyUIBase.h"

#include "engine/core/GameObject.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"

namespace game {

void MyUIBase::setPanelActive(int id, bool show) {
    if (show && !open) {
        openPanels.insert(id);
        open = true;
        openID = id;
    } else if (!show && open) {
        openPanels.erase(openPanels.find(openID));
        open = false;
    }
    GetGameObject()->SetActive(show);
    Publish();
}

void MyUIBase::OnDestroy() {
    // Only forgotten: the manager may be going too, and must not be made again here.
    if (!open) return;
    openPanels.erase(openPanels.find(openID));
    open = false;
}

void MyUIBase::Publish() {
    auto ui = MyUIManager::GetInstance();
    if (ui) ui->panelState = openPanels.empty() ? 0 : *openPanels.rbegin();
}

}  // namespace game
