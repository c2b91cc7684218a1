/*
 * Hands its ID to the plants it collects, which use it to find their row in the crop table.
 */
#include "game/farm/CropList.h"

#include "engine/core/GameObject.h"

namespace game {

void CropList::Awake() {
    crops.Clear();
    for (auto& crop : GetGameObject()->GetComponentsInChildren<Crop>(true)) {
        crop->crop_type = ID;
        crops.Add(crop);
    }
}

}  // namespace game
