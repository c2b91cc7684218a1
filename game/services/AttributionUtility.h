#pragma once
// Runs the attribution start-up once per start: gathers the attribution
// answer and the remote flags, waits for the analytics service, then stores
// and reports the player's purchase and offerwall classes.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

namespace game {

class AttributionStatus;

class AttributionUtility : public eng::Behaviour {
public:
    // The game counts as running on Android.
    static constexpr bool kRunsOnAndroid = true;
    // A waiting line every this many frames.
    static constexpr int kWaitLogFrames = 1000;

    std::shared_ptr<AttributionStatus> status;
    // The frames the routine has waited so far.
    int frameCount = 0;
    // The routine classified the player.
    bool finished = false;

    void Start() override;

private:
    eng::Routine StartUp();
    void Classify();
};

}  // namespace game
