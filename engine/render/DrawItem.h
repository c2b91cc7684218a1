#pragma once
// One thing a frame draws, in screen pixels (origin bottom-left), ready for a
// backend: the world's sprites and the UI's graphics both become DrawItems.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"

namespace eng {

class Material;

struct DrawVertex {
    Vector2 position;  // screen pixels
    Color color;       // tint and group alpha applied
    Vector2 uv;        // texture space: u from the left, v from the top
};

// A run of text in one style, laid out on its line by the backend with the
// font's own metrics.
struct DrawTextRun {
    std::string text;  // UTF-8
    float size = 14;   // the text's local units
    bool bold = false, italic = false;
    // Corner colours (top-left, top-right, bottom-right, bottom-left), tint and alpha applied.
    Color colors[4];
};

struct DrawTextLine {
    float top = 0;  // local y of the line's top
    float em = 0;   // largest size on the line
    std::vector<DrawTextRun> runs;
};

// Text in its rect's local space (y up) and the map from there to the screen:
// screen = origin + axisX * x + axisY * y.
struct DrawText {
    Rect rect;
    float alignment = 0;     // 0 left, 0.5 centre, 1 right
    bool fitWidth = false;   // a line wider than the rect is drawn smaller to fit
    Vector2 origin, axisX{1, 0}, axisY{0, 1};
    std::vector<DrawTextLine> lines;
};

// A hole of the spotlight program, in screen pixels.
struct DrawHole {
    bool rectangle = false;
    Vector2 center;
    float radius = 0;   // circles
    Vector2 halfSize;   // rectangles
};

struct DrawItem {
    enum class Kind { Sprite, Mesh, Text };
    Kind kind = Kind::Mesh;
    std::string path;       // the drawing object's path
    std::string component;  // "SpriteRenderer", "Image", "Text", ...
    std::string sprite;     // the sprite's name; empty when none
    std::shared_ptr<Texture2D> texture;
    // The item's rect on screen: bottom-left, top-left, top-right, bottom-right.
    Vector2 quad[4];
    // Sprites: the texture rect for the quad (u, v from the top-left).
    Rect uv{0, 0, 1, 1};
    // Meshes: triangles over these vertices.
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    // The item's colour, tint and canvas-group alpha applied.
    Color color = Color::White();
    std::string material;  // empty for the default
    std::shared_ptr<const Material> materialData;
    std::vector<DrawHole> holes;
    bool clipped = false;
    Rect clip;  // screen pixels, origin bottom-left
    DrawText text;

    // Axis-aligned bounds of the quad.
    Rect Bounds() const;
    // The quad's rotation in degrees, counter-clockwise, in [0, 360).
    float Rotation() const;
};

}  // namespace eng
