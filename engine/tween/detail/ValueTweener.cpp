/*
 * Interpolates one value for a tween. Capture reads the getter once and fixes start, final and
 * change; Apply then turns each eased position into a value for the setter, so Capture has to run
 * before Apply. The text methods show the captured values once the tween has started and the
 * configured end before that.
 */
#include "engine/tween/detail/ValueTweener.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace eng::detail {
namespace {

// start + change x k in each type's arithmetic; k may leave [0, 1] (overshoot, incremental loops).
float Blend(float s, float c, double k) { return s + c * static_cast<float>(k); }
Vector2 Blend(Vector2 s, Vector2 c, double k) { return s + c * static_cast<float>(k); }
Vector3 Blend(Vector3 s, Vector3 c, double k) { return s + c * static_cast<float>(k); }
Color Blend(Color s, Color c, double k) {
    const float f = static_cast<float>(k);
    return {s.r + c.r * f, s.g + c.g * f, s.b + c.b * f, s.a + c.a * f};
}
// Halves go to the even neighbour: start 0 and change 5 at k 0.5 give 2.5 and so 2, while change 7
// gives 3.5 and so 4.
int Blend(int s, int c, double k) {
    const double v = std::nearbyint(static_cast<double>(s) + static_cast<double>(c) * k);  // half to even
    // Written as a negated range test so that NaN fails it too; casting NaN or an out-of-range
    // double to int is undefined.
    if (!(v >= INT_MIN && v <= INT_MAX)) return INT_MIN;
    return static_cast<int>(v);
}

template <class T>
T Plus(T a, T b) {
    return a + b;
}
template <>
Color Plus(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
template <class T>
T Minus(T a, T b) {
    return a - b;
}
template <>
Color Minus(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}

}  // namespace

std::string ValueText(float v) {
    char buf[32];
    // Writes the shortest text that reads back as the same float and adds no terminator, hence the
    // string is built up to r.ptr.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
std::string ValueText(int v) { return std::to_string(v); }
std::string ValueText(Vector2 v) { return "(" + ValueText(v.x) + ", " + ValueText(v.y) + ")"; }
std::string ValueText(Vector3 v) { return "(" + ValueText(v.x) + ", " + ValueText(v.y) + ", " + ValueText(v.z) + ")"; }
std::string ValueText(Color v) {
    return "RGBA(" + ValueText(v.r) + ", " + ValueText(v.g) + ", " + ValueText(v.b) + ", " + ValueText(v.a) + ")";
}

template <class T>
void ValueTweener<T>::Capture() {
    T s = getter();
    T e = relative ? Plus(s, endValue) : endValue;
    if (from) std::swap(s, e);
    startValue = s;
    finalValue = e;
    changeValue = Minus(e, s);
}

template <class T>
void ValueTweener<T>::Apply(int loopIndex, float linear) {
    // An incremental loop adds one whole change per finished loop: loop index 2 at eased 0.5 gives
    // k 2.5, so start 0 and change 10 yield 25.
    const double k = (loopType == LoopType::Incremental ? loopIndex : 0) + static_cast<double>(Eased(linear));
    // The ends land exactly on the captured values.
    setter(k == 0 ? startValue : k == 1 ? finalValue : Blend(startValue, changeValue, k));
}

template <class T>
std::string ValueTweener<T>::StartText() const {
    return started ? ValueText(startValue) : "";
}

template <class T>
std::string ValueTweener<T>::EndText() const {
    return started ? ValueText(finalValue) : ValueText(endValue) + (relative ? " (relative)" : "");
}

// The template bodies live in this source file, so another value type needs a line here and in the
// header, plus its own Blend and ValueText.
template class ValueTweener<float>;
template class ValueTweener<int>;
template class ValueTweener<Vector2>;
template class ValueTweener<Vector3>;
template class ValueTweener<Color>;

}  // namespace eng::detail
