#pragma once
// Small value types shared by text, layout and images.
namespace eng {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// 0 left, 0.5 centre, 1 right.
inline float HorizontalAlignment(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
// 0 upper, 0.5 middle, 1 lower.
inline float VerticalAlignment(TextAnchor a) { return (static_cast<int>(a) / 3) * 0.5f; }

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

}  // namespace eng
