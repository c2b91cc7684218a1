#pragma once
// The five-more-cards dialog (panel ID 54).
#include <string>

#include "engine/ui/PanelAnimation.h"
#include "game/ui/MyUIBase.h"

namespace game {

class UseAdd5Panel : public MyUIBase {
public:
    UseAdd5Panel() { panelID = 54; }

    eng::Ref<eng::PanelAnimation> uiElement;
    std::string add5CountText;  // the owned packs the dialog shows
    int showTimesInOneLevel = 0;  // shows in the running level

    // Shows the owned stock of +5 packs.
    void UpdateAdd5Count(int count);
    // Shows the +5 price; the dialog's text comes with the give-up offers.
    void UpdateAdd5Price() {}
    // The end of a level: the per-level counter starts again.
    void RefreshTimes() { showTimesInOneLevel = 0; }

    void VisitRefs(eng::RefVisitor& v) override { v(uiElement); }
};

}  // namespace game
