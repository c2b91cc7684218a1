#pragma once
// Draws a sprite in the 2D world at its object's transform.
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
};

}  // namespace eng
