#pragma once
// The three-cards-for-a-video give-up offer (panel ID 20).
#include "engine/ui/PanelAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/MyUIBase.h"

namespace game {

class GetPropPanel : public MyUIBase {
public:
    GetPropPanel() { panelID = 20; }

    eng::Ref<eng::PanelAnimation> uiElement;
    bool isActiving = false;
    int ShowTimesInOneLevel = 0;
    int ContinueTimesInOneLevel = 0;
    eng::Ref<eng::GameObject> continueBtn, adIcon, adIcon_new;

    // The end of a level: the counters start again.
    void RefreshTimes() {
        ShowTimesInOneLevel = 0;
        ContinueTimesInOneLevel = 0;
    }

    // Shows or hides the offer with the dim layer.
    void GETPROP_PANEL_ACTIVE(bool b);
    // Continue plays a video of kind addcard_dlg (NoAdv without one); close gives the level up.
    void ContinueBtnClick();
    void CloseBtnClick();
    // Three more stock cards after the video.
    void GetPropAfterAD();
    static void Declare(eng::Methods<GetPropPanel> m) {
        m.Call("ContinueBtnClick", &GetPropPanel::ContinueBtnClick);
        m.Call("CloseBtnClick", &GetPropPanel::CloseBtnClick);
    }

    void Awake() override {
        if (!uiElement) uiElement = GetComponent<eng::PanelAnimation>();
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(uiElement);
        v(continueBtn);
        v(adIcon);
        v(adIcon_new);
    }
};

}  // namespace game
