#pragma once
// The e-mail popup (ID 42): the address is typed and OK logs in with it.
#include "engine/invoke/Methods.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PanelAnimation.h"
#include "game/ui/MyUIBase.h"

namespace game {

class MailPanel : public MyUIBase {
public:
    MailPanel() { panelID = 42; }
    static MailPanel* GetInstance();

    bool isActiving = false;
    eng::Ref<eng::PanelAnimation> mailPanel;
    eng::Ref<eng::GameObject> okBtn, closeBtn;
    eng::Ref<eng::InputField> mailAddressInputField;

    void MailPanelActive(bool b);
    static void ShowPanel();
    void CloseBtnClick() { MailPanelActive(false); }
    // A refused address leaves the popup open and says nothing.
    void OkBtnClick();
    void OutAnimComplete() {}

    static void Declare(eng::Methods<MailPanel> m) {
        m.Call("CloseBtnClick", &MailPanel::CloseBtnClick);
        m.Call("OkBtnClick", &MailPanel::OkBtnClick);
    }
    void Awake() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(mailPanel);
        v(okBtn);
        v(closeBtn);
        v(mailAddressInputField);
    }
};

}  // namespace game
