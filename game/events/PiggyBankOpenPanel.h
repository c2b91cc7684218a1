#pragma once
// The popup of a piggy bank that has just opened (panel ID 61): its start
// amount under a shimmering ribbon. Closing it shows the map's piggy button
// and opens the offer; it does not move the popup queue on.
#include <memory>

#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "game/ui/MyUIBase.h"

namespace game {

class PiggyBankOpenPanel : public MyUIBase {
public:
    PiggyBankOpenPanel() { panelID = 61; }

    eng::Ref<eng::PanelAnimation> uiElement;
    eng::Ref<eng::Button> btn;
    eng::Ref<eng::Text> amountText;
    eng::Ref<eng::CanvasGroup> colouredRibbonCg;  // transparent until the show ends
    std::shared_ptr<eng::Material> material_colorFlasg;
    bool isShowing = false;

    void PANEL_ACTIVE_Show();
    void PANEL_ACTIVE_Hide();
    // End of the show animation: the ribbon fades in, then its images shimmer.
    void ShowAnimComplete();

    static void Declare(eng::Methods<PiggyBankOpenPanel> m) {
        m.Call("PANEL_ACTIVE_Hide", &PiggyBankOpenPanel::PANEL_ACTIVE_Hide)
            .Call("ShowAnimComplete", &PiggyBankOpenPanel::ShowAnimComplete);
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(uiElement);
        v(btn);
        v(amountText);
        v(colouredRibbonCg);
    }
};

}  // namespace game
