#pragma once
// The missions panel of the pass: today's daily rows and the season's weekly
// rows with the countdowns to their next refresh.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/invoke/Methods.h"
#include "engine/time/DateTime.h"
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
    // orders the weekly rows, locks all daily rows but the first incomplete
    // one and starts both countdowns; a hide stops them.
    void MISSION_PANEL_ACTIVE(bool b);
    // MissionInit on every daily row, then on every weekly row.
    void MissionInit();
    // The countdown to midnight, again each second (also "GetDailyTimer").
    void GetDailyTimer();
    // The countdown to the next weekly missions, from week 4 to the season's
    // end, again each second (also "GetWeeklyTimer").
    void GetWeeklyTimer();
    // Close (and the back key): the pass opens.
    void CloseBtnClick();
    // The background follows the canvas width (1600 is the design width).
    void SetPanelScale();
    // "h:mm:ss" of the countdown s; hours read 0 past a day unless unlimited.
    static std::string CountdownText(int s, bool hoursUnlimited);

    static void Declare(eng::Methods<MissionPanel> m) {
        m.Call("GetDailyTimer", &MissionPanel::GetDailyTimer)
            .Call("GetWeeklyTimer", &MissionPanel::GetWeeklyTimer)
            .Call("CloseBtnClick", &MissionPanel::CloseBtnClick);
    }
    void Start() override;
    void VisitRefs(eng::RefVisitor& v) override;
};

}  // namespace game
