/*
 * Logs in by e-mail against two stores: the address goes to PlayerInfo, and the login state is
 * read from Date, where 2 counts as a mail login and 0 is written at logout. MailLogin passes its
 * guards first, closing the popup before the account-switch check, and only then stores the
 * address and starts the download. MailLogOut resets both stores and turns the main panel's login
 * button back on.
 */
#include "game/services/MailCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/text/Regex.h"
#include "game/core/data/Date.h"
#include "game/core/data/PlayerInfo.h"
#include "game/services/FBCtrl.h"
#include "game/services/MailPanel.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"

namespace game {

MailCtrl* MailCtrl::Getinstance() {
    if (!instance) instance = eng::GameObject::Create("MailCtrl")->AddComponent<MailCtrl>();
    return instance.Get();
}

void MailCtrl::Awake() {
    if (!instance) instance = eng::Ref<MailCtrl>(this);
}

void MailCtrl::OnDestroy() {
    // Awake keeps the first instance, so a later duplicate must not clear the registration when it
    // is destroyed.
    if (instance.Get() == this) instance = nullptr;
}

bool MailCtrl::IsEmail(std::string_view text) {
    // PCRE2's '$' also matches before a final line break, so the end is \z.
    static const eng::text::Regex pattern(R"(^[\w-]+@[\w-]+\.(com|net|org|edu|mil|tv|biz|info)\z)");
    return pattern.IsMatch(text);
}

void MailCtrl::MailLogin(const std::string& address) {
    Date* date = Date::GetInstance();
    if (date->Login() > 0 || !IsEmail(address)) return;
    auto ui = MyUIManager::GetInstance();
    if (ui && ui->IsExist<MailPanel>())
        if (auto popup = ui->GetPanel<MailPanel>()) popup->MailPanelActive(false);
    if (FBCtrl::RefusesSwitch(LoginType::Mail, address)) return;
    PlayerInfo::GetInstance()->MailAddress(address);
    date->download();
}

bool MailCtrl::IsMailLogin() const { return Date::GetInstance()->Login() == 2; }

void MailCtrl::MailLogOut() {
    Date::GetInstance()->Login(0);
    PlayerInfo::GetInstance()->MailAddress("");
    if (auto ui = MyUIManager::GetInstance(); ui && ui->mainPanel) ui->mainPanel->LoginBtnActive(true);
}

}  // namespace game
