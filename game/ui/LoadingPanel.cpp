#include "game/ui/LoadingPanel.h"

namespace game {

void LoadingPanel::LoadingPanelActive(bool b, bool needBG) {
    isActiving = b;
    isNeedBG = needBG;
}

}  // namespace game
