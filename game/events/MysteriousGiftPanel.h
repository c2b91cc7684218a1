#pragma once
// The mysterious gift (panel ID 34).
#include "engine/core/Log.h"
#include "game/ui/QueuedPopup.h"

namespace game {

class MysteriousGiftPanel : public QueuedPopup {
public:
    MysteriousGiftPanel() { panelID = 34; }

    bool isWatchAD = false;  // the gift is collected after a video
    // Collects the gift; only logs until the panel is built.
    void CollectBtnClick() { eng::Log::Info("MysteriousGiftPanel::CollectBtnClick"); }
    // Opens the gift popup from the launch popups.
    void ShowPanelAtStart() { OpenPopup(); }
};

}  // namespace game
