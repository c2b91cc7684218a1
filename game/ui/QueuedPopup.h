#pragma once
// A popup the popup queue opens by itself: shown over the dim layer, hidden
// with it by its close button, and then releasing the queue once. A second
// close does nothing, so the queue never skips a step.
#include "game/ui/MyUIBase.h"

namespace game {

class QueuedPopup : public MyUIBase {
public:
    bool isActiving = false;

    // Shows the popup and the dim layer.
    void OpenPopup();
    // Hides both and releases the queue; nothing when the popup is not shown.
    void ClosePopup();
    // Hides both without releasing the queue, for a popup that hands over to
    // another panel; false (and nothing done) when the popup is not shown.
    bool HidePopup();
};

}  // namespace game
