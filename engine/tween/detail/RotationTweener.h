#pragma once
// A rotation tween by mode: the short way round, the full Euler difference, or
// added about the object's own axes.
#include "engine/core/Transform.h"
#include "engine/tween/detail/TweenCore.h"

namespace eng::detail {

class RotationTweener final : public TweenCore {
public:
    RotationTweener(Transform* t, Vector3 endEuler, float duration, bool local);
    void Capture() override;
    void Apply(int loopIndex, float linear) override;
    std::string StartText() const override;
    std::string EndText() const override;

private:
    Quaternion Read() const;
    void Write(Quaternion q) const;

    Transform* transform;
    bool local;
    Vector3 endEuler;
    Quaternion startRotation, finalRotation;
    Vector3 startEuler, change;
};

}  // namespace eng::detail
