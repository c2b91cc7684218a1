#pragma once
// The pick game's panel. What the dim layer reads of it so far: whether it is open.
#include "game/ui/MyUIBase.h"

namespace game {

class CollectPanel : public MyUIBase {
public:
    CollectPanel() { panelID = 24; }

    bool isActiving = false;  // the pick game is open
};

}  // namespace game
