#pragma once
// The welcome dialog of a new player (panel ID 17): OK sends them straight
// into level 1. The welcome counts as shown as soon as the dialog is made.
#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelAnimation.h"
#include "game/ui/MyUIBase.h"

namespace game {

class WelcomePanel : public MyUIBase {
public:
    WelcomePanel() { panelID = 17; }

    // The registered panel: made from its template when there is one, else bare.
    static WelcomePanel* GetInstance();

    eng::Ref<eng::PanelAnimation> welcomePanel;
    eng::Ref<eng::Button> btn_ok;
    eng::Ref<eng::GameObject> prePanel, bg;
    bool isActiving = false;

    // Target of "ShowWelcomePanel": opens the dialog and makes the map selectable.
    void ShowWelcomePanel();
    void WELCOME_PANEL_ACTIVE(bool show);
    // OK: level 1 starts as the entry dialog's OK starts it, priced first; then the dialog closes.
    void BtnClick();
    // The OK button's endless pulse.
    void BtnAnim();
    void DestoryPanel();

    static void Declare(eng::Methods<WelcomePanel> m) {
        m.Call("ShowWelcomePanel", &WelcomePanel::ShowWelcomePanel)
            .Call("BtnClick", &WelcomePanel::BtnClick)
            .Call("BtnAnim", &WelcomePanel::BtnAnim)
            .Call("DestoryPanel", &WelcomePanel::DestoryPanel);
    }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(welcomePanel);
        v(btn_ok);
        v(prePanel);
        v(bg);
    }

private:
    bool bound = false;
    eng::Tween pulse;
};

}  // namespace game
