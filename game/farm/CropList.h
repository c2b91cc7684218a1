#pragma once
// The plants of one crop on a map's crop layer.
#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/farm/Crop.h"

namespace game {

class CropList : public eng::Behaviour {
public:
    eng::List<eng::Ref<Crop>> crops;  // collected when the list is made
    int ID = 0;                       // the crop index

    // Collects the plants below and gives each the crop index.
    void Awake() override;
};

}  // namespace game
