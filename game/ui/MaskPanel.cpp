/*
 * Shows and hides the dim layer through the common panel path and switches the extra image and the
 * hub's input along with it. The canvas order is raised on a show over the pick game and put back
 * when the hide animation ends.
 */
#include "game/ui/MaskPanel.h"

#include "engine/ui/Canvas.h"
#include "game/farm/CollectPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

void MaskPanel::Awake() {
    if (!maskPanel) maskPanel = GetComponent<eng::PanelAnimation>();
    // The image lies on the UI canvas, off until a dim layer or a loading state turns it on.
    maskImage = eng::GameObject::Find("maskImage(assist)");
    if (!maskImage)
        if (auto view = eng::GameObject::FindWithTag("View"))
            if (auto* t = view->GetTransform()->Find("maskImage(assist)")) maskImage = t->GetGameObject();
}

void MaskPanel::MASK_PANEL_ACTIVE(bool b) {
    // This flag, the image and the hub's input follow the request, even when setPanelActive keeps
    // the dim layer up for another popup.
    isActiving = b;
    setPanelActive(maskPanel, b, panelID);
    if (maskImage) maskImage->SetActive(b);
    auto ui = MyUIManager::GetInstance();
    if (ui->mainPanel) ui->mainPanel->MainPanelInteractable(!b);
    if (b && ui->IsExist<CollectPanel>() && ui->collectPanel()->isActiving && maskPanel)
        if (auto canvas = maskPanel->GetComponent<eng::Canvas>()) canvas->sortingOrder = kOverPickGameOrder;
}

void MaskPanel::OutAnimComplete() {
    if (!maskPanel) return;
    if (auto canvas = maskPanel->GetComponent<eng::Canvas>()) canvas->sortingOrder = kOrder;
}

}  // namespace game
