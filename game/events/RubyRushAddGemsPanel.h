#pragma once
// The win screen's side panel that adds the tournament gems of a win.
#include "engine/core/Log.h"
#include "game/ui/MyUIBase.h"

namespace game {

class RubyRushAddGemsPanel : public MyUIBase {
public:
    bool isShowing = false;

    void PANEL_ACTIVE_Show() {
        isShowing = true;
        setPanelActive(GetComponent<eng::PanelAnimation>(), true, -2);
    }
    void PANEL_ACTIVE_Hide() {
        isShowing = false;
        setPanelActive(GetComponent<eng::PanelAnimation>(), false, -2);
    }
    // Jumps to the gem count's end; only logs until the tournament panels are built.
    void NotAni() { eng::Log::Info("RubyRushAddGemsPanel::NotAni"); }
    // Plays the gems flying in; only logs until the tournament panels are built.
    void ShowAni() { eng::Log::Info("RubyRushAddGemsPanel::ShowAni"); }
};

}  // namespace game
