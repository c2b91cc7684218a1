/*
 * Computes rotations, jumps and punch or shake paths and writes them to a Transform. Capture reads
 * the Transform once and stores the start and the change; Apply then derives each pose from those
 * stored values, the loop index and the linear fraction, not from the pose written before. That
 * lets the timeline jump to a point in either direction, but Capture has to run before the first
 * Apply. Punch and shake offsets are built up front by static helpers, so later loops replay the
 * same path.
 */
#include "engine/tween/detail/TransformTweeners.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/tween/detail/ValueTweener.h"

namespace eng::detail {

// ---- rotation ------------------------------------------------------------------

RotationTweener::RotationTweener(Transform* t, Vector3 end, float d, bool l)
    : TweenCore(d), transform(t), local(l), endEuler(end) {}

Quaternion RotationTweener::Read() const { return local ? transform->LocalRotation() : transform->Rotation(); }

void RotationTweener::Write(Quaternion q) const {
    if (local)
        transform->SetLocalRotation(q);
    else
        transform->SetRotation(q);
}

void RotationTweener::Capture() {
    const Quaternion q = Read();
    const Vector3 e = q.EulerAngles();
    const bool add = rotateMode == RotateMode::LocalAxisAdd;
    Vector3 c = add || relative ? endEuler : endEuler - e;
    // Fast takes the short way round on each axis: from 350 to 10 degrees the difference is -340,
    // which becomes +20, so the angle runs from 350 to 370.
    if (!add && !relative && rotateMode == RotateMode::Fast)
        c = {Mathf::DeltaAngle(0, c.x), Mathf::DeltaAngle(0, c.y), Mathf::DeltaAngle(0, c.z)};
    const Quaternion reached = add ? q * Quaternion::Euler(c) : Quaternion::Euler(e + c);
    // A "from" tween swaps the ends: it starts at the given rotation and comes back to the one
    // just read, so the change is negated.
    if (from) {
        startRotation = reached;
        startEuler = add ? reached.EulerAngles() : e + c;
        finalRotation = q;
        change = -c;
    } else {
        startRotation = q;
        startEuler = e;
        finalRotation = reached;
        change = c;
    }
}

void RotationTweener::Apply(int loopIndex, float linear) {
    // Incremental loops continue where the last one ended: loop index 2 at eased 0.5 gives k =
    // 2.5, two and a half times the change from the start.
    const double k = (loopType == LoopType::Incremental ? loopIndex : 0) + static_cast<double>(Eased(linear));
    // The two ends use the stored quaternions, so they come out exact instead of passing through
    // Euler angles again.
    if (k == 0) return Write(startRotation);
    if (k == 1) return Write(finalRotation);
    const float f = static_cast<float>(k);
    if (rotateMode == RotateMode::LocalAxisAdd)
        Write(startRotation * Quaternion::Euler(change * f));
    else
        Write(Quaternion::Euler(startEuler + change * f));
}

std::string RotationTweener::StartText() const { return started ? ValueText(startEuler) : ""; }
std::string RotationTweener::EndText() const {
    return started ? ValueText(startEuler + change) : ValueText(endEuler);
}

// ---- jump ----------------------------------------------------------------------

JumpTweener::JumpTweener(Transform* t, Vector3 end, float p, int j, float d, bool l)
    : TweenCore(d), transform(t), local(l), endValue(end), power(p), jumps(std::max(0, j)) {}

// With 2 jumps and linear 0.375, u and v are 0.75: halfway down the first arc, where InQuad(0.5) =
// 0.25 leaves 0.75 of the power. Returning 0 at both ends lets the jump begin and land exactly on
// its stored positions.
float JumpTweener::Arc(float linear, float power, int jumps) {
    if (jumps <= 0 || linear <= 0 || linear >= 1) return 0;
    const float u = linear * static_cast<float>(jumps);
    const float v = u - std::floor(u);
    if (v < 0.5f) return power * Eases::Evaluate(Ease::OutQuad, v * 2);
    return power * (1 - Eases::Evaluate(Ease::InQuad, (v - 0.5f) * 2));
}

void JumpTweener::Capture() {
    Vector3 s = local ? transform->LocalPosition() : transform->Position();
    Vector3 e = relative ? s + endValue : endValue;
    if (from) std::swap(s, e);
    startValue = s;
    finalValue = e;
    change = e - s;
}

void JumpTweener::Apply(int loopIndex, float linear) {
    const double k = (loopType == LoopType::Incremental ? loopIndex : 0) + static_cast<double>(Eased(linear));
    Vector3 p = k == 0 ? startValue : k == 1 ? finalValue : startValue + change * static_cast<float>(k);
    // The arc takes the raw linear time, not the eased value, so all jumps last equally long
    // whatever the ease. It is added to the eased y, which still travels to its own end value.
    p.y += Arc(linear, power, jumps);
    if (local)
        transform->SetLocalPosition(p);
    else
        transform->SetPosition(p);
}

std::string JumpTweener::StartText() const { return started ? ValueText(startValue) : ""; }
std::string JumpTweener::EndText() const { return started ? ValueText(finalValue) : ValueText(endValue); }

// ---- punch and shake -------------------------------------------------------------

PathTweener::PathTweener(Transform* t, Channel c, std::vector<Vector3> o, float d)
    : TweenCore(d), transform(t), channel(c), offsets(std::move(o)) {}

int PathTweener::Segments(int vibrato, float duration) {
    const long n = std::lround(static_cast<double>(vibrato) * duration);
    // Vibrato 10 over 0.5 s gives 5 segments. The minimum of 2 also keeps n - 1, a divisor in both
    // offset builders, above zero.
    return static_cast<int>(std::clamp(n, 2L, 100000L));
}

std::vector<Vector3> PathTweener::PunchOffsets(Vector3 punch, float duration, int vibrato, float elasticity) {
    const int n = Segments(vibrato, duration);
    std::vector<Vector3> out(n);
    for (int i = 0; i < n - 1; ++i) {
        // For n = 5 the sizes are 1, 0.75, 0.5 and 0.25; the loop leaves the last element
        // untouched for the return to the start.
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
        // Turning by 180 degrees sends each swing back across the start; randomness 0 keeps all of
        // them on one line.
        if (i > 0) angle = angle - 180 + Random::Range(-randomness, randomness);
        const float size = fadeOut ? static_cast<float>(n - 1 - i) / static_cast<float>(n - 1) : 1.f;
        const float rad = angle * Mathf::Deg2Rad;
        // x and z share the cosine, so before strength is applied they swing together while y
        // follows the sine.
        const Vector3 dir{std::cos(rad), std::sin(rad), std::cos(rad)};
        out[i] = Vector3::Scale(dir, strength) * size;
    }
    return out;
}

Vector3 PathTweener::OffsetAt(float u) const {
    if (offsets.empty()) return {};
    // An ease that overshoots is held at the ends of the path, which keeps the index within the
    // list.
    u = std::clamp(u, 0.f, 1.f);
    const int n = static_cast<int>(offsets.size());
    const float f = u * static_cast<float>(n);
    // With 4 offsets, u = 0.625 gives f = 2.5, halfway from offsets[1] to offsets[2]. At u = 1 the
    // index stays at 3 and frac becomes 1, which lands on the last offset.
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

// The loop index is unused: a path that ends at its start has nothing to accumulate, so
// incremental loops simply repeat it.
void PathTweener::Apply(int, float linear) {
    const Vector3 off = OffsetAt(Eased(linear));
    const bool rest = off == Vector3{};
    switch (channel) {
        case Channel::LocalPosition: transform->SetLocalPosition(startValue + off); break;
        case Channel::LocalScale: transform->SetLocalScale(startValue + off); break;
        case Channel::LocalRotation:
            // At zero offset the captured quaternion is restored as it was, without a round trip
            // through Euler angles.
            transform->SetLocalRotation(rest ? startRotation : Quaternion::Euler(startValue + off));
            break;
    }
}

std::string PathTweener::StartText() const { return started ? ValueText(startValue) : ""; }
std::string PathTweener::EndText() const { return started ? ValueText(startValue) : "start"; }

}  // namespace eng::detail
