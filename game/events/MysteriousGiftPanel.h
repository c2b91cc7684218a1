#pragma once
// The mysterious gift (panel ID 34).
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/QueuedPopup.h"

namespace game {

class MysteriousGiftPanel : public QueuedPopup {
public:
    MysteriousGiftPanel() { panelID = 34; }

    bool isWatchAD = false;  // the gift is collected after a video
    // The collect buttons and the gift's reward lines, shown once the opened box's rewards have popped up.
    eng::Ref<eng::GameObject> collectBtnBGroup, BGroupContent;
    // Collects the gift; only logs until the panel is built.
    void CollectBtnClick() { eng::Log::Info("MysteriousGiftPanel::CollectBtnClick"); }
    // Opens the gift popup from the launch popups.
    void ShowPanelAtStart() { OpenPopup(); }
    void VisitRefs(eng::RefVisitor& v) override {
        QueuedPopup::VisitRefs(v);
        v(collectBtnBGroup);
        v(BGroupContent);
    }
};

}  // namespace game
