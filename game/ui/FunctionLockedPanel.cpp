/*
 * Shows or hides the notice; when showing, it fills the message's first parameter with the level
 * before setting the key.
 */
#include "game/ui/FunctionLockedPanel.h"

namespace game {

void FunctionLockedPanel::Awake() {
    if (!fLockedPanel) fLockedPanel = GetComponent<eng::PanelAnimation>();
}

void FunctionLockedPanel::Fuction_Panel_Active(bool b, int level) {
    isActiving = b;
    setPanelActive(fLockedPanel, b, panelID);
    if (!b || !message) return;
    message->parameter[0] = std::to_string(level);
    message->Key("等待关卡开放");
}

}  // namespace game
