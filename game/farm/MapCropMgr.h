#pragma once
// The crop layer of one map: a list of plants per crop of the map, shown
// locked, developing, growing or ripe.
#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/farm/CropList.h"

namespace game {

class MapCropMgr : public eng::Behaviour {
public:
    int mapCropNum = 0;                       // the map this layer belongs to
    eng::List<eng::Ref<CropList>> cropLists;  // collected when the layer is made

    void Awake() override;

    // Shows the list only when active; its plants then show the ripe picture
    // (idle tween playing) when isHarvest, else the growing one.
    void ShowAimCrop(CropList* list, bool active, bool isHarvest);
    // The developing crop: the growing pictures left of the latest level's
    // button; no button hides the list.
    void ShowDevelopCrop(int cropType, eng::Transform* latestLevel);
    // The list of a crop, or null.
    CropList* GetAimCropList(int cropType) const;
    // The open crops turn ripe: the growing pictures shrink away, the ripe ones
    // pop in one plant after another.
    void CropTurnCompleteAnim();
};

}  // namespace game
