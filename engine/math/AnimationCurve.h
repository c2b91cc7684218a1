#pragma once
// A curve of keys (time, value, in and out tangents), cubic Hermite between
// neighbouring keys and held at the end values outside them.
#include <vector>

namespace eng {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);  // sorted by time

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // 0 without keys. An infinite tangent on either side of a segment holds
    // the earlier key's value until the next key (a step).
    float Evaluate(float time) const;

    void AddKey(Keyframe key);  // keeps the keys sorted; a key at an existing time replaces it
    const std::vector<Keyframe>& Keys() const { return keys; }
    int Length() const { return static_cast<int>(keys.size()); }

private:
    std::vector<Keyframe> keys;
};

}  // namespace eng
