/*
 * Moves a transform along a straight line while adding a series of arcs to its height. Capture
 * fixes the two ends and their difference, and Apply then places the transform from these, so
 * Capture must run first. The line follows the eased time but the arcs follow linear time, so an
 * ease never distorts the hops.
 */
#include "engine/tween/detail/JumpTweener.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/detail/ValueTweener.h"

namespace eng::detail {

JumpTweener::JumpTweener(Transform* t, Vector3 end, float p, int j, float d, bool l)
    : TweenCore(d), transform(t), local(l), endValue(end), power(p), jumps(std::max(0, j)) {}

// Height above the line; zero at both ends and without jumps. With power 2 and 2 jumps, linear
// 0.125 gives u = 0.25, a quarter into the first arc, and OutQuad(0.5) = 0.75 makes the height
// 1.5.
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
    // Swapped after the relative end is worked out, so a relative "from" jump starts at the offset
    // point and lands where the transform stood.
    if (from) std::swap(s, e);
    startValue = s;
    finalValue = e;
    change = e - s;
}

void JumpTweener::Apply(int loopIndex, float linear) {
    const double k = (loopType == LoopType::Incremental ? loopIndex : 0) + static_cast<double>(Eased(linear));
    // Whole steps 0 and 1 use the stored points, so the ends are exact and free of rounding. An
    // incremental loop 1 at eased 0.5 gives k = 1.5, half a length past the end.
    Vector3 p = k == 0 ? startValue : k == 1 ? finalValue : startValue + change * static_cast<float>(k);
    p.y += Arc(linear, power, jumps);
    if (local)
        transform->SetLocalPosition(p);
    else
        transform->SetPosition(p);
}

std::string JumpTweener::StartText() const { return started ? ValueText(startValue) : ""; }
std::string JumpTweener::EndText() const { return started ? ValueText(finalValue) : ValueText(endValue); }

}  // namespace eng::detail
