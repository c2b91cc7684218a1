#pragma once
// The chapter-end notice (panel ID 70): the closing chapter's cover and the
// coins its leftover boxes turn into. The chapter closes and the coins are
// credited when the notice shows; OK only plays them flying in.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/QueuedPopup.h"

namespace game {

class JigsawRecallEndPanel : public QueuedPopup {
public:
    JigsawRecallEndPanel() { panelID = PanelID; }
    static constexpr int PanelID = 70;

    eng::Ref<eng::PanelAnimation> uiElement;
    eng::Ref<eng::Button> okBtn;
    eng::Ref<eng::Text> titleText;
    eng::Ref<eng::Image> jigsawRecallIm;
    eng::Ref<eng::Text> coinText;
    int coin = 0;

    void PANEL_ACTIVE_Show();
    // OK: the coin flight, then the new-chapter notice when one waits, else the queue goes on.
    void PANEL_ACTIVE_Hide();

    static void Declare(eng::Methods<JigsawRecallEndPanel> m) {
        m.Call("PANEL_ACTIVE_Hide", &JigsawRecallEndPanel::PANEL_ACTIVE_Hide);
    }
    void VisitRefs(eng::RefVisitor& v) override { v(uiElement), v(okBtn), v(titleText), v(jigsawRecallIm), v(coinText); }
};

}  // namespace game
