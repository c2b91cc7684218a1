/*
 * Turns floats into ints and divides integers with the undefined cases handled first. Each
 * conversion rounds in float and then passes through one range check; both integer widths share
 * the same division templates.
 */
#include "engine/math/Num.h"

#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/Exceptions.h"

namespace eng::num {

namespace {

// value is already integral (or NaN/inf).
int ToIntOrMin(float value) {
    // The negated test also catches NaN. The upper bound is 2^31 because INT_MAX has no exact
    // float.
    if (!(value >= -2147483648.f && value < 2147483648.f)) return INT_MIN;
    return static_cast<int>(value);
}

template <typename T>
T CheckedDiv(T a, T b) {
    if (b == 0) throw DivideByZero();
    if (b == -1 && a == std::numeric_limits<T>::min()) throw ArgumentOutOfRange("Integer division overflows");
    return a / b;
}

template <typename T>
T CheckedMod(T a, T b) {
    if (b == 0) throw DivideByZero();
    // Also avoids min % -1, which is undefined in C++.
    if (b == -1) return 0;
    return a % b;
}

}  // namespace

int TruncToInt(float value) { return ToIntOrMin(std::trunc(value)); }

int RoundToInt(float value) {
    float r = std::round(value);  // half away from zero
    // Exact halves go to the even neighbour: 2.5 gives 2 * round(1.25) = 2, and 3.5 gives 2 *
    // round(1.75) = 4.
    if (std::fabs(value - std::trunc(value)) == 0.5f) r = 2.f * std::round(value / 2.f);
    return ToIntOrMin(r);
}

int CeilToInt(float value) { return ToIntOrMin(std::ceil(value)); }

int FloorToInt(float value) { return ToIntOrMin(std::floor(value)); }

int Div(int a, int b) { return CheckedDiv(a, b); }
int Mod(int a, int b) { return CheckedMod(a, b); }
int64_t Div(int64_t a, int64_t b) { return CheckedDiv(a, b); }
int64_t Mod(int64_t a, int64_t b) { return CheckedMod(a, b); }

}  // namespace eng::num
