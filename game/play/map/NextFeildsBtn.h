#pragma once
// The map hub's next-fields button: every 2 s it checks whether the shown
// map's last level has been won, and pulses while the next map waits.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"

namespace game {

class NextFeildsBtn : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> nextFields;  // the button's own object
    bool isTweening = false;               // the pulse runs
    eng::Sequence anim;                    // the pulse, built on first use
    float interval = 1.0f;                 // pause at the end of each pulse
    float CheckInter = 2;                  // seconds between two checks
    float timer = 0;                       // time since the last check

    // Starts the pulse from its beginning, its delay included.
    void HighLightAnim();
    void StopAnim();
    // Builds the pulse, paused: up to 1.2 and back in 2 s, then the interval, for ever.
    void SetAnim();

    void Start() override { nextFields = eng::Ref<eng::GameObject>(GetGameObject()); }
    void Update() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override { v(nextFields); }
};

}  // namespace game
