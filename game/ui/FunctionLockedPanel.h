#pragma once
// The locked-feature notice (panel ID -2, no dim layer): "Unlocks at level N."
// It flashes: its show end hides it again.
#include "engine/ui/PanelAnimation.h"
#include "game/core/localization/LocalizationText.h"
#include "game/ui/MyUIBase.h"

namespace game {

class FunctionLockedPanel : public MyUIBase {
public:
    FunctionLockedPanel() { panelID = -2; }

    eng::Ref<eng::PanelAnimation> fLockedPanel;
    bool isActiving = false;
    eng::Ref<LocalizationText> message;

    void ShowPanel(int unlockLvl) { Fuction_Panel_Active(true, unlockLvl); }
    void Fuction_Panel_Active(bool b, int level);
    void CloseBtnClick() { Fuction_Panel_Active(false, 0); }
    // Show end: hides the notice again.
    void InAnimComplete() { Fuction_Panel_Active(false, 0); }

    static void Declare(eng::Methods<FunctionLockedPanel> m) {
        m.Call("CloseBtnClick", &FunctionLockedPanel::CloseBtnClick);
        m.Call("InAnimComplete", &FunctionLockedPanel::InAnimComplete);
    }
    void Awake() override;
    void VisitRefs(eng::RefVisitor& v) override {
        v(fLockedPanel);
        v(message);
    }
};

}  // namespace game
