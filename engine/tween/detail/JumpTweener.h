#pragma once
// A jump to a point.
#include "engine/core/Transform.h"
#include "engine/tween/detail/TweenCore.h"

namespace eng::detail {

// x and z follow the ease; y adds `jumps` arcs of height `power`, each rising
// (OutQuad) and falling (InQuad) over equal halves of linear time.
class JumpTweener final : public TweenCore {
public:
    JumpTweener(Transform* t, Vector3 end, float power, int jumps, float duration, bool local);
    void Capture() override;
    void Apply(int loopIndex, float linear) override;
    std::string StartText() const override;
    std::string EndText() const override;

    static float Arc(float linear, float power, int jumps);

private:
    Transform* transform;
    bool local;
    Vector3 endValue;
    float power;
    int jumps;
    Vector3 startValue, finalValue, change;
};

}  // namespace eng::detail
