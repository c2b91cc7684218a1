#pragma once
// The jigsaw chapter list (panel ID 71): every loaded chapter as a card of a
// snapping list; a reached chapter opens on its jigsaw screen.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/collections/JigsawRecallScrollView.h"
#include "game/ui/MyUIBase.h"

namespace game {

class JigsawRecallPreviewPanel : public MyUIBase {
public:
    JigsawRecallPreviewPanel() { panelID = PanelID; }
    static constexpr int PanelID = 71;

    eng::Ref<eng::PanelAnimation> uiElement;
    eng::Ref<eng::Text> titleText;
    eng::Ref<eng::Button> closeButton;
    eng::Ref<JigsawRecallScrollView> scrollView;
    bool isShowing = false;

    int ShowIndex() const { return scrollView ? scrollView->Index() : 0; }

    void Awake() override;
    void PANEL_ACTIVE_Show();
    // The close button: hides, then the popup queue goes on.
    void CloseClick();
    // Hides the list and the dim layer; false when the list is not shown.
    bool Hide();
    void MoveIndex(int index) {
        if (scrollView) scrollView->MoveIndex(index);
    }

    static void Declare(eng::Methods<JigsawRecallPreviewPanel> m) {
        m.Call("CloseClick", &JigsawRecallPreviewPanel::CloseClick);
    }
    void VisitRefs(eng::RefVisitor& v) override { v(uiElement), v(titleText), v(closeButton), v(scrollView); }

private:
    bool listening = false;
};

}  // namespace game
