/*
 * Shows and hides the e-mail popup together with the UI mask and hands a well-formed address to
 * MailCtrl. OK does not close the popup itself: MailCtrl::MailLogin does so through
 * MailPanelActive(false).
 */
#include "game/services/MailPanel.h"

#include "game/services/FBCtrl.h"
#include "game/services/MailCtrl.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

MailPanel* MailPanel::GetInstance() {
    auto ui = MyUIManager::GetInstance();
    return ui ? ui->GetPanel<MailPanel>().Get() : nullptr;
}

void MailPanel::Awake() {
    if (!mailPanel) mailPanel = GetComponent<eng::PanelAnimation>();
}

void MailPanel::MailPanelActive(bool b) {
    // Closing a popup that is not open stops here; otherwise it would switch off a mask it never
    // switched on.
    if (!b && !isActiving) return;
    isActiving = b;
    setPanelActive(mailPanel, b, panelID);
    if (auto ui = MyUIManager::GetInstance())
        if (auto mask = ui->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    SetInteractable(mailPanel, true);
}

void MailPanel::ShowPanel() {
    if (MailPanel* popup = GetInstance()) popup->MailPanelActive(true);
}

void MailPanel::OkBtnClick() {
    const std::string text = mailAddressInputField ? mailAddressInputField->GetText() : "";
    if (!MailCtrl::IsEmail(text)) return;
    FBCtrl::LoginType = LoginType::Mail;
    MailCtrl::Getinstance()->MailLogin(text);
}

}  // namespace game
