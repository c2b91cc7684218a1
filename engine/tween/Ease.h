#pragma once
// Easing functions: map the linear fraction of a tween's time in [0, 1] to the
// fraction of its change applied. Back eases overshoot by `overshoot`.
namespace eng {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr float kDefaultOvershoot = 1.70158f;

namespace Eases {
// t outside [0, 1] is clamped.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);
const char* Name(Ease ease);
}  // namespace Eases

}  // namespace eng
