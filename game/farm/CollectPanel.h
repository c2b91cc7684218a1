#pragma once
// The pick game's panel. What the dim layer reads of it so far: whether it is open.
#include "engine/core/Log.h"
#include "game/ui/MyUIBase.h"

namespace game {

class CollectPanel : public MyUIBase {
public:
    CollectPanel() { panelID = 24; }

    bool isActiving = false;  // the pick game is open
    // One more pick after the video; only logs until the panel is built.
    void OneMorePick() { eng::Log::Info("CollectPanel::OneMorePick"); }
    // The popup-queue step of a refreshed pass season: the season-end view
    // for a player with a pass grade, else the new-season guide, half a
    // second later; nothing when the refresh was handled meanwhile.
    void DisActiveAtStart();
};

}  // namespace game
