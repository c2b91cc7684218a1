/*
 * Stateless float and int helpers, several built on one another: the clamped interpolations use
 * Clamp01, while PingPong and DeltaAngle fold their input with Repeat. SmoothDamp is the exception
 * in that it carries motion between calls, through the velocity its caller keeps.
 */
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng::Mathf {

float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Clamp01(float value) { return Clamp(value, 0.f, 1.f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.f;
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself within reach prevents overshoot and rounding drift. A negative
    // maxDelta moves away from target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// floor rounds down, so negatives wrap upward: Repeat(-30, 360) is -30 + 360 = 330. The clamp
// absorbs rounding past either end.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }

float PingPong(float t, float length) {
    // For t = 7 and length = 5, r is 7 and the result is 5 - |7 - 5| = 3, on the way back down.
    const float r = Repeat(t, length * 2.f);
    return length - std::fabs(r - length);
}

float DeltaAngle(float current, float target) {
    // From 10 to 350 the wrapped difference is 340, which becomes -20, the shorter way round.
    float delta = Repeat(target - current, 360.f);
    if (delta > 180.f) delta -= 360.f;
    return delta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    // Rational approximation of exp(-x), the decay over this step; it stays between 0 and 1 for
    // any x >= 0.
    const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // Never pass the target: land on it and stop. (The landing speed is 0;
    // computing it as (output - target) / deltaTime would be NaN for a zero delta.)
    if ((target - current > 0.f) == (output > target)) {
        output = target;
        velocity = 0.f;
    }
    return output;
}

// The comparison is strict, so the denormal floor is what makes two zeros equal.
bool Approximately(float a, float b) {
    return std::fabs(a - b) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.f * std::numeric_limits<float>::denorm_min());
}

}  // namespace eng::Mathf
