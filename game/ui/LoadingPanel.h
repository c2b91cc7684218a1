#pragma once
// The loading cover, shown with the dim layer.
#include "engine/core/Behaviour.h"

namespace game {

class LoadingPanel : public eng::Behaviour {
public:
    bool isActiving = false;  // the cover is shown
    bool isNeedBG = false;    // black background, else transparent

    void LoadingPanelActive(bool b, bool needBG);
};

}  // namespace game
