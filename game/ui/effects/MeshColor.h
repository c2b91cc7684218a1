#pragma once
// Colour blending shared by the text mesh effects: t is taken as 0 when it is
// not a number and clamped to 0..1, then each channel is a + (b - a) * t
// truncated to a whole number, so no value outside 0..255 reaches a channel.
#include <cmath>
#include <cstdint>

#include "engine/math/Vector.h"

namespace game::MeshColor {

inline float ClampT(float t) {
    if (!(t > 0)) return 0;  // NaN and negatives
    return t < 1 ? t : 1;
}

// t = num / den, 0 when den is 0, clamped.
inline float Ratio(float num, float den) { return den == 0 ? 0.f : ClampT(num / den); }

inline uint8_t Channel(uint8_t a, uint8_t b, float t) {
    const float v = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
    return static_cast<uint8_t>(static_cast<int>(v));
}

inline eng::Color32 Lerp(eng::Color32 a, eng::Color32 b, float t) {
    t = ClampT(t);
    return {Channel(a.r, b.r, t), Channel(a.g, b.g, t), Channel(a.b, b.b, t), Channel(a.a, b.a, t)};
}

constexpr eng::Color32 kWhite{255, 255, 255, 255};
constexpr eng::Color32 kBlack{0, 0, 0, 255};

}  // namespace game::MeshColor
