#pragma once
// A small CPU canvas for pictures made in code (the procedural sprites):
// anti-aliased shapes and text on an RGBA8 buffer, rows top to bottom,
// coordinates in pixels with y down. Drawing blends straight alpha "over".
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace eng::render {

class Paint {
public:
    Paint(int width, int height, Color fill = Color::Clear());

    int Width() const { return width; }
    int Height() const { return height; }
    std::vector<uint8_t>& Pixels() { return pixels; }
    const std::vector<uint8_t>& Pixels() const { return pixels; }

    // Fills where inside(x, y) holds, within `bounds`, sampling 4 x 4 points per pixel.
    void Fill(Rect bounds, Color color, const std::function<bool(float x, float y)>& inside);
    void FillRect(Rect r, Color color);
    void FillRoundRect(Rect r, float radius, Color color);
    // A rounded frame `thickness` wide inside r.
    void StrokeRoundRect(Rect r, float radius, float thickness, Color color);
    void FillCircle(Vector2 center, float radius, Color color);
    void FillPolygon(const std::vector<Vector2>& points, Color color);
    // One pixel with coverage in [0, 1].
    void Blend(int x, int y, Color color, float coverage);

    // Text centred on `center`, at `pixelHeight` (shrunk until it fits maxWidth
    // when that is positive). Lines break at '\n'. Returns false when no font
    // is installed (nothing is drawn).
    bool DrawText(const std::string& utf8, Vector2 center, float pixelHeight, Color color, bool bold = false,
                  float maxWidth = 0);
    // Width of the widest line at that height (0 without a font).
    float MeasureText(const std::string& utf8, float pixelHeight, bool bold = false) const;

private:
    // Blends `color` at each pixel of `bounds` by coverage(centre x, centre y) in [0, 1].
    void Coverage(Rect bounds, Color color, const std::function<float(float x, float y)>& coverage);

    int width, height;
    std::vector<uint8_t> pixels;
};

// "#RRGGBB" or "#RRGGBBAA"; black on anything else.
Color Hex(const char* hex);

}  // namespace eng::render
