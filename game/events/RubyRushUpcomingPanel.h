#pragma once
// The gem tournament's join popup (panel ID 64): the season, and either the
// hours until it starts with a come-back-later button, or the join button.
// Either button sets the join flag; while the season runs it opens the leaderboard.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/QueuedPopup.h"

namespace game {

class RubyRushUpcomingPanel : public QueuedPopup {
public:
    RubyRushUpcomingPanel() { panelID = 64; }

    eng::Ref<eng::Text> titleText, seasonText;
    eng::Ref<eng::Button> comebackBtn, joinBtn;
    eng::Ref<eng::Text> joinText;
    float t = 0;

    void PANEL_ACTIVE_Show();
    // The join line by the season's state.
    void UpdateState();
    // Both buttons: closes, joins, then the leaderboard or the next popup.
    void PANEL_ACTIVE_Hide();

    void Update() override;
    static void Declare(eng::Methods<RubyRushUpcomingPanel> m) {
        m.Call("PANEL_ACTIVE_Hide", &RubyRushUpcomingPanel::PANEL_ACTIVE_Hide);
    }
    void VisitRefs(eng::RefVisitor& v) override {
        v(titleText);
        v(seasonText);
        v(comebackBtn);
        v(joinBtn);
        v(joinText);
    }
};

}  // namespace game
