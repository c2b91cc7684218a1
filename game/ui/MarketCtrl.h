#pragma once
// Lifts the map's harvest button above the level entry dialog while a harvest
// is due, and puts it back under its parent afterwards.
#include "engine/core/Transform.h"

namespace game {

class MarketCtrl {
public:
    static inline eng::Ref<eng::Transform> _harvestTransform, _mainParent;

    // Remembers the harvest button and its parent (the map hub at start).
    static void HarvestMainParent(eng::Transform* t);
    // The harvest button back under its parent, where it stands on screen.
    static void HarvestToMain();
    // Only while a harvest is due: the button under the top canvas, where it stands on screen.
    static void HarvestToEntrance();
};

}  // namespace game
