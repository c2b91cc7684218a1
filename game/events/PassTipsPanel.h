#pragma once
// The pass tips popup: the new-season guide that sets up the new season, and
// its way on to the pass.
#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelAnimation.h"
#include "game/ui/QueuedPopup.h"

namespace game {

class PassTipsPanel : public QueuedPopup {
public:
    eng::Ref<eng::PanelAnimation> passTipsPanel;
    eng::Ref<eng::GameObject> newTextImage;  // the new-season picture
    eng::Ref<eng::Button> closeBtn;

    PassTipsPanel() { panelID = 31; }

    // Shows or hides the popup with the dim layer; the close button is hidden
    // while the pass tutorial runs.
    void PassTipsPanelActive(bool b);
    // Shows the guide with its new-season picture and sets up the new season
    // (also "ShowNewSeasonGuide").
    void ShowNewSeasonGuide();
    // Close (and the back key): the pass's time text, then the popup queue goes on.
    void CloseBtnClick();
    // Hides the popup and opens the pass.
    void GoNowBtn();
    void ShowPanel() { PassTipsPanelActive(true); }
    // "ShowPanel" half a second later.
    void ShowPanelAtStart() { Invoke("ShowPanel", 0.5f); }

    static void Declare(eng::Methods<PassTipsPanel> m) {
        m.Call("ShowNewSeasonGuide", &PassTipsPanel::ShowNewSeasonGuide)
            .Call("ShowPanel", &PassTipsPanel::ShowPanel)
            .Call("CloseBtnClick", &PassTipsPanel::CloseBtnClick)
            .Call("GoNowBtn", &PassTipsPanel::GoNowBtn)
            .Call("ShowPanelAtStart", &PassTipsPanel::ShowPanelAtStart);
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(passTipsPanel);
        v(newTextImage);
        v(closeBtn);
    }
};

}  // namespace game
