#pragma once
// A light sweeping across a fertile-field button: every 4 s the light jumps
// back to its start and slides to its end; the loop stops once the light is gone.
#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace game {

class ffLevelFlash : public eng::Behaviour {
public:
    eng::Ref<eng::Image> light;
    float time = 0.6f;  // the sweep's duration
    eng::Vector3 startPos;
    float length = 0;  // the end x
    int timeCount = 0;  // sweeps started
    eng::Tween t;

    void Start() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override { v(light); }
};

}  // namespace game
