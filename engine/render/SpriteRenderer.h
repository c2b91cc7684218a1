#pragma once
// Draws a sprite in the 2D world at its object's transform, through the main
// camera: sprite pixels / pixelsPerUnit world units, around the sprite's
// pivot; flips mirror it about the object's origin. No sprite draws nothing.
// Sprites draw by sortingOrder, then far before near, then hierarchy order.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"

namespace eng {

class SpriteRenderer : public Behaviour {
public:
    SpritePtr sprite;
    Color color = Color::White();
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    bool flipX = false, flipY = false;
    // A named material (see Material.h); empty draws with the default one.
    std::string material;
};

}  // namespace eng
