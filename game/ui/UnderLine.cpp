#include "game/ui/UnderLine.h"

#include "engine/core/GameObject.h"
#include "game/shop/MoreDlgPanel.h"

namespace game {

void UnderLine::OnPointerClick(eng::PointerEventData&) {
    // The link lies on the panel it closes.
    if (auto panel = GetGameObject()->GetComponentInParent<MoreDlgPanel>()) panel->CloseMoreDlgPanel();
}

}  // namespace game
