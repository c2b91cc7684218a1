#include "game/collections/AlbumPackCompletePanel.h"

#include "game/ui/EventQueue.h"

namespace game {

void AlbumPackCompletePanel::AlbumPackComplete_PANEL_ACTIVE(bool active, bool /*startup*/) {
    if (!active && !isActivating) return;
    setPanelActive(albumPackCompletePanel, active, PanelID, false);
    isActivating = active;
    if (!active) EventQueue::Dequeue();
}

}  // namespace game
