/*
 * Announces a freshly opened piggy bank, then hands over to the offer. PANEL_ACTIVE_Show fills in
 * the amount and raises the dim layer, ShowAnimComplete reveals the ribbon, and PANEL_ACTIVE_Hide
 * lowers the popup and shows PiggyBankPanel, whose own hide releases the popup queue.
 */
#include "game/events/PiggyBankOpenPanel.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/events/PiggyBank.h"
#include "game/events/PiggyBankPanel.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

void PiggyBankOpenPanel::PANEL_ACTIVE_Show() {
    if (amountText) amountText->text = std::to_string(PiggyBank::amount);
    isShowing = true;
    setPanelActive(uiElement ? uiElement : GetComponent<eng::PanelAnimation>(), true, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(true);
}

void PiggyBankOpenPanel::PANEL_ACTIVE_Hide() {
    // A second press while the popup is closing stops here; otherwise it would show the offer
    // twice.
    if (!isShowing) return;
    isShowing = false;
    auto ui = MyUIManager::GetInstance();
    setPanelActive(uiElement ? uiElement : GetComponent<eng::PanelAnimation>(), false, panelID);
    // Lowered before the offer shows, because the offer raises the same dim layer again.
    if (auto mask = ui->maskPanel()) mask->MASK_PANEL_ACTIVE(false);
    if (ui->mainPanel) ui->mainPanel->ShowPiggyBankBtn(true);
    if (auto offer = ui->GetPanel<PiggyBankPanel>()) offer->PANEL_ACTIVE_Show();
}

void PiggyBankOpenPanel::ShowAnimComplete() {
    if (!colouredRibbonCg) return;
    eng::Ref<eng::CanvasGroup> ribbon = colouredRibbonCg;
    eng::Ref<PiggyBankOpenPanel> self(this);
    eng::Tweens::To(
        ribbon, [ribbon] { return ribbon ? ribbon->alpha : 0.f; },
        [ribbon](float a) {
            if (ribbon) ribbon->alpha = a;
        },
        1.f, 1.f, "alpha")
        .OnComplete([self, ribbon] {
            if (!self || !ribbon) return;
            if (!self->material_colorFlasg) self->material_colorFlasg = eng::Materials::Instance("Flash");
            std::shared_ptr<eng::Material> material = self->material_colorFlasg;
            for (auto& image : ribbon->GetGameObject()->GetComponentsInChildren<eng::Image>(true))
                image->material = material->Name();
            // The material is kept between shows and ends each sweep at 15, so it goes back to 0
            // before the next one starts.
            material->SetFloat("_Magnitude", 0);
            eng::Tweens::To(
                [material] { return material->GetFloat("_Magnitude"); },
                [material](float v) { material->SetFloat("_Magnitude", v); }, 15.f, 3.f);
        });
}

}  // namespace game
