#pragma once
// The dim layer under popups (panel ID -1, never recorded). It stays while any
// tracked popup is open, except over the pick game, which it covers at order 9.
#include "engine/core/GameObject.h"
#include "engine/ui/PanelAnimation.h"
#include "game/ui/MyUIBase.h"

namespace game {

class MaskPanel : public MyUIBase {
public:
    static constexpr int kOrder = 6;             // the dim layer's canvas order
    static constexpr int kOverPickGameOrder = 9;  // above the pick game's board

    MaskPanel() {
        panelID = -1;
        soundExempt = true;
    }

    eng::Ref<eng::PanelAnimation> maskPanel;
    bool isActiving = false;  // the last requested state
    eng::Ref<eng::GameObject> maskImage;  // the scene's "maskImage(assist)"

    void MASK_PANEL_ACTIVE(bool b);
    // Hide end: the canvas goes back to order 6.
    void OutAnimComplete();
    // Show end: nothing.
    void InAnimComplete() {}

    static void Declare(eng::Methods<MaskPanel> m) {
        m.Call("OutAnimComplete", &MaskPanel::OutAnimComplete);
        m.Call("InAnimComplete", &MaskPanel::InAnimComplete);
    }
    void Awake() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(maskPanel);
        v(maskImage);
    }
};

}  // namespace game
