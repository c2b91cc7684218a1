#pragma once
// The one-time what's-new panel for players who updated from a version before
// 21100, with its coin reward.
#include "engine/invoke/Methods.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "game/ui/MyUIBase.h"

namespace game {

class UpdateContentPanel : public MyUIBase {
public:
    UpdateContentPanel() { panelID = 44; }

    bool isActiving = false;
    eng::Ref<eng::PanelAnimation> updateContentPanel;
    eng::Ref<eng::Button> btn_ok;
    eng::Ref<eng::Text> text_coinCount;
    int coinCount = 2000;
    bool isGetReward = false;  // this panel's reward was taken

    // The launch popups show it first for a player updating from before 21100.
    static bool IsShowAtLaunch();
    // Shows the panel, made anew after the last one was destroyed.
    static void ShowPanel();
    void PanelActive(bool b);
    // The first press of this panel pays coinCount, then it hides.
    void Btn_OK_Click();
    void CloseBtnClick() { PanelActive(false); }
    // The end of the hide animation: the panel goes.
    void OutAnimComplete();

    void Awake() override;
    static void Declare(eng::Methods<UpdateContentPanel> m) {
        m.Call("CloseBtnClick", &UpdateContentPanel::CloseBtnClick);
        m.Call("OutAnimComplete", &UpdateContentPanel::OutAnimComplete);
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(updateContentPanel);
        v(btn_ok);
        v(text_coinCount);
    }
};

}  // namespace game
