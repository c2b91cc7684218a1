#pragma once
// The missions panel of the pass: today's daily rows and the season's weekly
// rows. So far its rows, its opening with the daily lock rule and the weekly
// order, and its 3:4 layout hook.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Text.h"
#include "game/ui/MyUIBase.h"

namespace game {

class Mission;

class MissionPanel : public MyUIBase {
public:
    eng::Ref<eng::PanelAnimation> missionPanel;
    bool isActiving = false;
    eng::Ref<eng::Button> closeBtn;
    eng::Ref<eng::Text> dailyText;
    eng::Ref<eng::Text> weeklyText;
    eng::Ref<eng::Image> bg;
    std::vector<eng::Ref<Mission>> dailyMissionItems;
    std::vector<eng::Ref<Mission>> weeklyMissionItems;

    MissionPanel() { panelID = 30; }

    // Shows or hides the panel with the dim layer; a show sets the rows up,
    // orders the weekly rows and locks all daily rows but the first incomplete one.
    void MISSION_PANEL_ACTIVE(bool b);
    // MissionInit on every daily row, then on every weekly row.
    void MissionInit();
    // The 3:4 layout; nothing moves until the panel is laid out.
    void SetPanelScale() {}

    void VisitRefs(eng::RefVisitor& v) override;
};

}  // namespace game
