#pragma once
// Punch and shake: a path of offsets from the start value.
#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/detail/TweenCore.h"

namespace eng::detail {

// Offsets from the start value, visited in equal parts of the eased time; the
// last offset is zero, so the path ends at the start.
class PathTweener final : public TweenCore {
public:
    enum class Channel { LocalPosition, LocalRotation, LocalScale };
    PathTweener(Transform* t, Channel channel, std::vector<Vector3> offsets, float duration);
    void Capture() override;
    void Apply(int loopIndex, float linear) override;
    std::string StartText() const override;
    std::string EndText() const override;

    Vector3 OffsetAt(float u) const;
    const std::vector<Vector3>& Offsets() const { return offsets; }

    // Segments: round(vibrato x duration), at least 2; the last returns to the start.
    static int Segments(int vibrato, float duration);
    // Swings of linearly falling size, every second one back by `elasticity`.
    static std::vector<Vector3> PunchOffsets(Vector3 punch, float duration, int vibrato, float elasticity);
    // Random directions (each roughly opposite the last, turned by up to
    // +-randomness degrees) scaled by strength per axis, fading if asked.
    static std::vector<Vector3> ShakeOffsets(Vector3 strength, float duration, int vibrato, float randomness,
                                             bool fadeOut);

private:
    Transform* transform;
    Channel channel;
    std::vector<Vector3> offsets;
    Vector3 startValue;
    Quaternion startRotation;
};

}  // namespace eng::detail
