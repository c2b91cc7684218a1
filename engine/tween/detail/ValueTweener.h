#pragma once
// A tween of one value through a getter and a setter: float, int (rounded
// half to even), Vector2, Vector3 or Color. The setter runs on every advance.
#include <functional>
#include <string>

#include "engine/math/Vector.h"
#include "engine/tween/detail/TweenCore.h"

namespace eng::detail {

template <class T>
class ValueTweener final : public TweenCore {
public:
    ValueTweener(std::function<T()> get, std::function<void(T)> set, T end, float duration)
        : TweenCore(duration), getter(std::move(get)), setter(std::move(set)), endValue(end) {}

    void Capture() override;
    void Apply(int loopIndex, float linear) override;
    std::string StartText() const override;
    std::string EndText() const override;

private:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T endValue;
    T startValue{};
    T finalValue{};
    T changeValue{};
};

extern template class ValueTweener<float>;
extern template class ValueTweener<int>;
extern template class ValueTweener<Vector2>;
extern template class ValueTweener<Vector3>;
extern template class ValueTweener<Color>;

// Shared text of values for snapshots.
std::string ValueText(float v);
std::string ValueText(int v);
std::string ValueText(Vector2 v);
std::string ValueText(Vector3 v);
std::string ValueText(Color v);

}  // namespace eng::detail
