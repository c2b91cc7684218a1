#pragma once
// The farm controller: the crops, their harvest levels and the crop timers'
// pause bookkeeping.
#include <cstdint>

#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class CropManager : public eng::Behaviour {
public:
    // The registered controller; a bare one is created when none is.
    static CropManager* GetInstance();

    // The level that ripens crop index (an index into levelStarMark).
    static int HarvestLevel(int index);

    // Per crop, whether it is open.
    eng::List<bool> IsHaveOpenCrop;

    // Local-time ticks of the last pause and resume; the crop timers catch up from them.
    int64_t pauseTimeStart = 0;
    int64_t pauseTimeEnd = 0;
    bool isPauseTime = false;
    // The crop that develops after the map stars; 0 when none does.
    int currentDevelopCrop = 0;

    void Awake() override;
    void OnDestroy() override;

private:
    static eng::Ref<CropManager> instance;
};

}  // namespace game
