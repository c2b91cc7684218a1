#pragma once
// Textures and sprites. A sprite is a named rectangle of a texture; the
// renderers draw it, the procedural provider paints one for a listed name.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace eng {

class Texture2D : public Object {
public:
    Texture2D() = default;
    Texture2D(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}
    int Width() const { return width; }
    int Height() const { return height; }
    // RGBA8, rows top to bottom.
    std::vector<uint8_t>& Pixels() { return pixels; }
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    void Resize(int w, int h) {
        width = w;
        height = h;
        pixels.assign(static_cast<size_t>(w) * h * 4, 0);
        Apply();
    }
    // Tells the renderers the pixels changed (they upload textures again).
    void Apply() { ++version; }
    int Version() const { return version; }

    // Replaces size and pixels with a decoded PNG; false (and unchanged) when
    // the bytes are not an image.
    bool LoadImage(const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> EncodeToPNG() const;

private:
    int width = 0, height = 0;
    int version = 0;
    std::vector<uint8_t> pixels;
};

class Sprite : public Object {
public:
    std::shared_ptr<Texture2D> texture;
    Rect rect;                 // in texture pixels from the top-left corner, as atlas sheets give them
    Vector2 pivot{0.5f, 0.5f}; // normalised
    float pixelsPerUnit = 100.f;
    Vector4 border;            // 9-slice borders in pixels (left, bottom, right, top)

    // Size in world units.
    Vector2 Bounds() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

    // The caller owns the sprite (an atlas, a bundle, a cache); others hold Refs.
    static std::unique_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f) {
        auto s = std::make_unique<Sprite>();
        s->texture = std::move(texture);
        s->rect = rect;
        s->pivot = pivot;
        s->pixelsPerUnit = pixelsPerUnit;
        return s;
    }
};

// Sprites are owned by their atlas or bundle; an unloaded sprite reads null.
using SpritePtr = Ref<Sprite>;

}  // namespace eng
