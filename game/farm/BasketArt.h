#pragma once
// The crop master's sprite atlas (basketAtlas): the baskets of every grade
// (closed, whole, inside and outside), the multiplier digits "0" to "20" and
// the pick game's reward icons. The game paints them; the list is checked
// against content/sprites/basketAtlas.json when the content is built.
#include <string>
#include <vector>

#include "engine/render/SpriteAtlas.h"

namespace game::BasketArt {

// Every sprite name the atlas holds.
const std::vector<std::string>& Names();
// The atlas, painted once and kept for the app's life.
eng::SpriteAtlas* Atlas();

}  // namespace game::BasketArt
