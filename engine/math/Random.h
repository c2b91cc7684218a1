#pragma once
// The one seeded source behind every game and engine draw (shake, punch), so a
// seed replays a run. Main thread only. Tests may queue scripted results that
// the next draws of their kind return as they are.
#include <cstdint>
#include <vector>

namespace eng {

class Random {
public:
    static void InitState(uint64_t seed);

    // [0, 1], both ends possible: 24 random bits / (2^24 - 1).
    static float Value();
    // a + (b - a) * Value(), inclusive at both ends, either order.
    static float Range(float a, float b);
    // Uniform in [a, b); a when b <= a (no draw is taken).
    static int Range(int a, int b);
    // Uniform in [a, b]; a when b < a.
    static int RangeInclusive(int a, int b);

    // Results for the next int draws (Range(int), RangeInclusive) and the next
    // float draws (Value, Range(float)), consumed in order before the generator.
    static void ScriptInts(const std::vector<int>& values);
    static void ScriptFloats(const std::vector<float>& values);
    static void ClearScripts();

    // The unit value of 24 random bits: 0 maps to 0, 2^24 - 1 to 1.
    static float UnitFromBits(uint32_t bits24);
};

}  // namespace eng
