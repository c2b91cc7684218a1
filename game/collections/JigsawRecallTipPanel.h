#pragma once
// The tip notice (panel ID 73), shown when the offers opened from an empty box
// close without a purchase: back to the jigsaw screen, or off to play for boxes.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/MyUIBase.h"

namespace game {

class JigsawRecallTipPanel : public MyUIBase {
public:
    JigsawRecallTipPanel() { panelID = PanelID; }
    static constexpr int PanelID = 73;

    eng::Ref<eng::Button> closeButton, GoButton;
    eng::Ref<eng::Text> titleText;
    eng::Ref<eng::PanelAnimation> uiElement;
    bool isShowing = false;

    void PANEL_ACTIVE_Show();
    // Back to the jigsaw screen at the chapter it showed last.
    void CloseClick();
    // Empties the popup queue and opens the latest open level.
    void GoClick();

    static void Declare(eng::Methods<JigsawRecallTipPanel> m) {
        m.Call("CloseClick", &JigsawRecallTipPanel::CloseClick);
        m.Call("GoClick", &JigsawRecallTipPanel::GoClick);
    }
    void VisitRefs(eng::RefVisitor& v) override { v(closeButton), v(GoButton), v(titleText), v(uiElement); }

private:
    bool Hide();
};

}  // namespace game
