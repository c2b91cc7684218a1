#pragma once
// The e-mail login: the address check and the login under the typed address.
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace game {

class MailCtrl : public eng::Behaviour {
public:
    // The registered one, or a bare one made on first use.
    static MailCtrl* Getinstance();

    // The whole text is one address: a local part and one domain label of
    // Unicode letters, digits, '_' and '-', and one of the listed endings in
    // lower case. A trailing line break is refused.
    static bool IsEmail(std::string_view text);
    // Nothing while logged in or for a refused address; else the e-mail popup
    // closes and, unless the account-switch guard refuses, the address (as
    // typed) becomes the cloud id and the download starts.
    void MailLogin(const std::string& address);
    bool IsMailLogin() const;
    void MailLogOut();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline eng::Ref<MailCtrl> instance;
};

}  // namespace game
