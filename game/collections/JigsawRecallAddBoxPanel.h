#pragma once
// The win screen's side panel that adds the stars of a win to the jigsaw boxes.
#include "engine/core/Log.h"
#include "game/ui/MyUIBase.h"

namespace game {

class JigsawRecallAddBoxPanel : public MyUIBase {
public:
    bool isShowing = false;
    int oldStars = 0, addStars = 0;

    // Shows the meter at old with add stars to come.
    void PANEL_ACTIVE_Show(int old, int add) {
        oldStars = old, addStars = add;
        isShowing = true;
        setPanelActive(GetComponent<eng::PanelAnimation>(), true, -2);
    }
    void PANEL_ACTIVE_Hide() {
        isShowing = false;
        setPanelActive(GetComponent<eng::PanelAnimation>(), false, -2);
    }
    // Jumps to the meter's end; only logs until the jigsaw panels are built.
    void NotAni() { eng::Log::Info("JigsawRecallAddBoxPanel::NotAni"); }
    // Plays the meter filling; only logs until the jigsaw panels are built.
    void ShowAni() { eng::Log::Info("JigsawRecallAddBoxPanel::ShowAni"); }
};

}  // namespace game
