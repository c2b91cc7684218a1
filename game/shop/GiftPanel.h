#pragma once
// The free gift offer, and the gift offered after three losses of one level (panel ID 19).
#include "engine/core/Log.h"
#include "game/ui/QueuedPopup.h"

namespace game {

class GiftPanel : public QueuedPopup {
public:
    GiftPanel() { panelID = 19; }

    // The gift after three losses of one level is due.
    static inline bool isSendGift = false;
    // The free gift after its video; only logs until the panel is built.
    void GetGiftAfterAD() { eng::Log::Info("GiftPanel::GetGiftAfterAD"); }
    // Records the level in the gift list and opens the free gift.
    void ShowGiftPanel();
};

}  // namespace game
