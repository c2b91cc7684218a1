#pragma once
// The bomb-lose screen (panel ID 2). So far: its show and hide.
#include "engine/ui/PanelAnimation.h"
#include "game/ui/MyUIBase.h"

namespace game {

class BoomPanel : public MyUIBase {
public:
    BoomPanel() { panelID = 2; }

    eng::Ref<eng::PanelAnimation> boomPanel;
    bool isActiving = false;

    void BOOM_PANEL_ACTIVE(bool b);

    void Awake() override {
        if (!boomPanel) boomPanel = GetComponent<eng::PanelAnimation>();
    }
    void VisitRefs(eng::RefVisitor& v) override { v(boomPanel); }
};

}  // namespace game
