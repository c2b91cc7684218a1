#pragma once
// The three-cards-for-a-video give-up offer (panel ID 20). So far: its per-level counters.
#include "engine/ui/PanelAnimation.h"
#include "engine/core/Log.h"
#include "game/ui/MyUIBase.h"

namespace game {

class GetPropPanel : public MyUIBase {
public:
    GetPropPanel() { panelID = 20; }

    eng::Ref<eng::PanelAnimation> uiElement;
    bool isActiving = false;
    int ShowTimesInOneLevel = 0;
    int ContinueTimesInOneLevel = 0;

    // The end of a level: the counters start again.
    void RefreshTimes() {
        ShowTimesInOneLevel = 0;
        ContinueTimesInOneLevel = 0;
    }

    // Three more stock cards after the video; only logs until the panel is built.
    void GetPropAfterAD() { eng::Log::Info("GetPropPanel::GetPropAfterAD"); }

    void Awake() override {
        if (!uiElement) uiElement = GetComponent<eng::PanelAnimation>();
    }
    void VisitRefs(eng::RefVisitor& v) override { v(uiElement); }
};

}  // namespace game
