/*
 * Turns a transform between two rotations, in local or world space. Capture reduces the modes to a
 * start, a finish and an Euler change, and Apply scales that change by the eased progress. Capture
 * has to run before Apply, which reads only what it stored.
 */
#include "engine/tween/detail/RotationTweener.h"

#include "engine/math/Mathf.h"
#include "engine/tween/detail/ValueTweener.h"

namespace eng::detail {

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
    // For an added or relative turn endEuler already is the difference; otherwise the current
    // angles are subtracted from it.
    Vector3 c = add || relative ? endEuler : endEuler - e;
    // Wraps each axis to the short way: from 350 to 10 degrees the difference is -340, which
    // becomes 20. Relative turns skip this, so a relative 720 still makes two full turns.
    if (!add && !relative && rotateMode == RotateMode::Fast)
        c = {Mathf::DeltaAngle(0, c.x), Mathf::DeltaAngle(0, c.y), Mathf::DeltaAngle(0, c.z)};
    const Quaternion reached = add ? q * Quaternion::Euler(c) : Quaternion::Euler(e + c);
    // Playing "from" swaps the ends: the computed rotation becomes the start, the current one the
    // finish, and the change is negated.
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
    const double k = (loopType == LoopType::Incremental ? loopIndex : 0) + static_cast<double>(Eased(linear));
    // The ends are written from the stored quaternions, so they carry no error from the Euler
    // conversion.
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

}  // namespace eng::detail
