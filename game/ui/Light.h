#pragma once
// A light bar that sweeps across a panel: by itself on a timer (isAuto), once
// when asked, or diagonally over a booster.
#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace game {

class Light : public eng::Behaviour {
public:
    eng::Ref<eng::Image> light;
    float timeCount = 2.5f;
    float leftPointX = 0, rightPointX = 0;
    eng::Tween t6;  // the repeating timer of the automatic sweep
    float duration = 2.5f;
    float speed = 0.7f;
    bool isAuto = false;

    int wildLights = 0, sweeperLights = 0, oneShots = 0;  // sweeps asked for

    // One sweep from leftPointX to rightPointX.
    void LightMoveOneShot();
    // One diagonal sweep from (-120, -143) to (185, 237) in `duration` seconds.
    void SpeewerLight(float duration);
    void WildLight(float duration);

    void Start() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override { v(light); }

private:
    void Sweep();
    void Diagonal(float seconds);
    void StartLoop();
};

}  // namespace game
