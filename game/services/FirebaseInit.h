#pragma once
// Starts the analytics service: its dependency check runs when the component
// is created, and its answer, on the main thread, makes the service usable.
#include "engine/core/Behaviour.h"

namespace game {

class FirebaseInit : public eng::Behaviour {
public:
    // True once the start-up check succeeded; stays so for the run.
    static bool IsOK();
    static void IsOK(bool ok);

    void Awake() override;
};

}  // namespace game
