#pragma once
// The pack and album completion rewards (panel ID 53). It comes from the
// album bundle; until the bundle holds its template the panel is none.
#include "engine/ui/PanelAnimation.h"
#include "game/ui/MyUIBase.h"

namespace game {

class AlbumPackCompletePanel : public MyUIBase {
public:
    AlbumPackCompletePanel() { panelID = PanelID; }
    static constexpr int PanelID = 53;

    eng::Ref<eng::PanelAnimation> albumPackCompletePanel;
    bool isActivating = false;

    // Shows or hides the rewards; for now only the panel itself.
    void AlbumPackComplete_PANEL_ACTIVE(bool active, bool startup);

    void VisitRefs(eng::RefVisitor& v) override { v(albumPackCompletePanel); }
};

}  // namespace game
