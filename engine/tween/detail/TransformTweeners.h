#pragma once
// Tweens that write a Transform in ways a plain value tween cannot: rotations
// by mode, jumps, and punch or shake paths that end where they started.
#include <vector>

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
