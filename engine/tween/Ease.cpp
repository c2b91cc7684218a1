/*
 * Turns a clamped time fraction into an eased fraction. Evaluate clamps and widens to double,
 * Compute picks the formula, and the bounce curves have helpers of their own. Formulas rely on the
 * clamp, since the circular ones would take the root of a negative number outside [0, 1]. Name is
 * a separate lookup that depends on the order of the enum.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace eng::Eases {
namespace {
constexpr double kPi = 3.14159265358979323846;

double OutBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// The out curve turned round in both time and value; InOutBounce squeezes one of each into half
// the time.
double InBounce(double t) { return 1 - OutBounce(1 - t); }

double Compute(Ease ease, double t, double s) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3);
        case Ease::InOutCubic: return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
        case Ease::InQuart: return std::pow(t, 4);
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4);
        case Ease::InOutQuart: return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2;
        case Ease::InQuint: return std::pow(t, 5);
        case Ease::OutQuint: return 1 - std::pow(1 - t, 5);
        case Ease::InOutQuint: return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2;
        // The power is about 0.001 at t = 0, not 0, so the ends of the exponential curves are set
        // explicitly.
        case Ease::InExpo: return t <= 0 ? 0 : std::pow(2, 10 * t - 10);
        case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
        // Negative while t is below s / (s + 1), about 0.63 for the default overshoot. At t = 0.5
        // it gives about -0.088.
        case Ease::InBack: return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            const double u = t - 1;
            return 1 + u * u * ((s + 1) * u + s);
        }
        case Ease::InOutBack: {
            const double s2 = s * 1.525;
            if (t < 0.5) return (4 * t * t * ((s2 + 1) * 2 * t - s2)) / 2;
            const double u = 2 * t - 2;
            return (u * u * ((s2 + 1) * u + s2) + 2) / 2;
        }
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5 ? InBounce(2 * t) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached for a value outside the enum, which then behaves as Linear.
    return t;
}
}  // namespace

float Evaluate(Ease ease, float t, float overshoot) {
    // The input is clamped but the result is not, as Back curves must be able to leave [0, 1].
    const double c = std::clamp(static_cast<double>(t), 0.0, 1.0);
    return static_cast<float>(Compute(ease, c, overshoot));
}

const char* Name(Ease ease) {
    // Entries must stay in the order of the Ease enum, because the value is the index.
    static const char* const names[] = {
        "Linear",     "InSine",    "OutSine",    "InOutSine",  "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",    "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",   "InOutQuint", "InExpo",    "OutExpo",    "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc",  "InBack",    "OutBack",    "InOutBack",  "InBounce",  "OutBounce",  "InOutBounce"};
    // A negative value becomes a huge size_t, so the one upper bound check covers both sides.
    const auto i = static_cast<size_t>(ease);
    return i < std::size(names) ? names[i] : "Unknown";
}

}  // namespace eng::Eases
