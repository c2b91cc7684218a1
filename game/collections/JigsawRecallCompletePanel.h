#pragma once
// The notice of a completed jigsaw chapter (panel ID 69); OK leads to the
// chapter still to fill, or to the chapter list when none is left.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/MyUIBase.h"

namespace game {

class JigsawRecallCompletePanel : public MyUIBase {
public:
    JigsawRecallCompletePanel() { panelID = PanelID; }
    static constexpr int PanelID = 69;

    eng::Ref<eng::PanelAnimation> uiElement;
    eng::Ref<eng::Button> okBtn;
    eng::Ref<eng::Text> titleText;
    eng::Ref<eng::Image> jigsawRecallIm;
    eng::Ref<eng::Text> contentText;
    int chapter = 0;
    bool isShowing = false;

    void PANEL_ACTIVE_Show(int index);
    void PANEL_ACTIVE_Hide();

    static void Declare(eng::Methods<JigsawRecallCompletePanel> m) {
        m.Call("PANEL_ACTIVE_Hide", &JigsawRecallCompletePanel::PANEL_ACTIVE_Hide);
    }
    void VisitRefs(eng::RefVisitor& v) override { v(uiElement), v(okBtn), v(titleText), v(jigsawRecallIm), v(contentText); }
};

}  // namespace game
