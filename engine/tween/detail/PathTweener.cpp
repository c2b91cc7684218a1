/*
 * Swings a transform's local position, scale or rotation around the value it had at capture. The
 * static builders turn punch or shake settings into a list of offsets, OffsetAt reads that list as
 * a polyline starting from zero, and Apply adds the result to the captured value. Since each frame
 * is computed from the captured value and not from the last frame, offsets do not pile up.
 */
#include "engine/tween/detail/PathTweener.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/tween/detail/ValueTweener.h"

namespace eng::detail {

PathTweener::PathTweener(Transform* t, Channel c, std::vector<Vector3> o, float d)
    : TweenCore(d), transform(t), channel(c), offsets(std::move(o)) {}

// A vibrato of 10 over 0.05 seconds rounds to 1 and is raised to 2. That minimum also keeps n - 1,
// the divisor in both builders, above zero.
int PathTweener::Segments(int vibrato, float duration) {
    const long n = std::lround(static_cast<double>(vibrato) * duration);
    return static_cast<int>(std::clamp(n, 2L, 100000L));
}

std::vector<Vector3> PathTweener::PunchOffsets(Vector3 punch, float duration, int vibrato, float elasticity) {
    const int n = Segments(vibrato, duration);
    std::vector<Vector3> out(n);
    // Stops one short so the last offset keeps its initial zero. With n = 4 the sizes are 1, 2/3
    // and 1/3, the middle one reversed and multiplied by elasticity.
    for (int i = 0; i < n - 1; ++i) {
        const float size = static_cast<float>(n - 1 - i) / static_cast<float>(n - 1);
        out[i] = i % 2 == 0 ? punch * size : punch * (-size * elasticity);
    }
    return out;
}

std::vector<Vector3> PathTweener::ShakeOffsets(Vector3 strength, float duration, int vibrato, float randomness,
                                               bool fadeOut) {
    const int n = Segments(vibrato, duration);
    std::vector<Vector3> out(n);
    float angle = Random::Range(0.f, 360.f);
    for (int i = 0; i < n - 1; ++i) {
        // Each turn starts from the opposite of the previous angle. With randomness 0 the shake
        // just goes back and forth along one line.
        if (i > 0) angle = angle - 180 + Random::Range(-randomness, randomness);
        const float size = fadeOut ? static_cast<float>(n - 1 - i) / static_cast<float>(n - 1) : 1.f;
        const float rad = angle * Mathf::Deg2Rad;
        const Vector3 dir{std::cos(rad), std::sin(rad), std::cos(rad)};
        out[i] = Vector3::Scale(dir, strength) * size;
    }
    return out;
}

Vector3 PathTweener::OffsetAt(float u) const {
    if (offsets.empty()) return {};
    u = std::clamp(u, 0.f, 1.f);
    const int n = static_cast<int>(offsets.size());
    const float f = u * static_cast<float>(n);
    // At u = 1 the product equals n, so the index is held at the last segment and frac becomes 1.
    // With 4 offsets, u = 0.375 gives f = 1.5: halfway from offsets[0] to offsets[1].
    const int i = std::min(static_cast<int>(f), n - 1);
    const float frac = f - static_cast<float>(i);
    const Vector3 a = i == 0 ? Vector3{} : offsets[i - 1];
    return a + (offsets[i] - a) * frac;
}

void PathTweener::Capture() {
    switch (channel) {
        case Channel::LocalPosition: startValue = transform->LocalPosition(); break;
        case Channel::LocalScale: startValue = transform->LocalScale(); break;
        case Channel::LocalRotation:
            startRotation = transform->LocalRotation();
            startValue = startRotation.EulerAngles();
            break;
    }
}

void PathTweener::Apply(int, float linear) {
    const Vector3 off = OffsetAt(Eased(linear));
    // At zero offset the captured quaternion is written back as it was, not rebuilt from Euler
    // angles, so a rotation ends exactly where it began.
    const bool rest = off == Vector3{};
    switch (channel) {
        case Channel::LocalPosition: transform->SetLocalPosition(startValue + off); break;
        case Channel::LocalScale: transform->SetLocalScale(startValue + off); break;
        case Channel::LocalRotation:
            transform->SetLocalRotation(rest ? startRotation : Quaternion::Euler(startValue + off));
            break;
    }
}

std::string PathTweener::StartText() const { return started ? ValueText(startValue) : ""; }
std::string PathTweener::EndText() const { return started ? ValueText(startValue) : "start"; }

}  // namespace eng::detail
