#pragma once
// The new-chapter notice (panel ID 68): the next chapter's cover and title, and
// the time until it may start while the one-day gap after a close runs.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/QueuedPopup.h"

namespace game {

class JigsawRecallStatrPanel : public QueuedPopup {
public:
    JigsawRecallStatrPanel() { panelID = PanelID; }
    static constexpr int PanelID = 68;

    eng::Ref<eng::PanelAnimation> uiElement;
    eng::Ref<eng::Button> okBtn;
    eng::Ref<eng::Text> titleText, jigsawRecallTitleText, timeText;
    eng::Ref<eng::GameObject> timeGo;
    eng::Ref<eng::Image> jigsawRecallIm;
    float timer = 0;

    void Update() override;
    void PANEL_ACTIVE_Show();
    void PANEL_ACTIVE_Hide() { ClosePopup(); }
    // The countdown, hidden once the chapter may start.
    void Refresh();
    // Starts the chapter and opens its screen when it may start; else only closes.
    void OkClick();

    static void Declare(eng::Methods<JigsawRecallStatrPanel> m) { m.Call("OkClick", &JigsawRecallStatrPanel::OkClick); }
    void VisitRefs(eng::RefVisitor& v) override {
        v(uiElement), v(okBtn), v(titleText), v(jigsawRecallTitleText), v(timeText), v(timeGo), v(jigsawRecallIm);
    }
};

}  // namespace game
