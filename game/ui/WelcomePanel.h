#pragma once
// The welcome dialog of a new player. So far its opening from the launch
// decision: the welcome counts as shown, and until the dialog is built it
// closes as it opens, giving the map back.
#include "engine/core/Behaviour.h"
#include "engine/invoke/Methods.h"

namespace game {

class WelcomePanel : public eng::Behaviour {
public:
    // The registered panel; a bare one is made when none is.
    static WelcomePanel* GetInstance();
    bool isActiving = false;

    // Target of "ShowWelcomePanel": opens the dialog and makes the map scrollable again.
    void ShowWelcomePanel();
    void WELCOME_PANEL_ACTIVE(bool show);

    static void Declare(eng::Methods<WelcomePanel> m) { m.Call("ShowWelcomePanel", &WelcomePanel::ShowWelcomePanel); }
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
