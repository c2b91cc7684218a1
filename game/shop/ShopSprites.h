#pragma once
// The coin shop's pictures of the UI atlas (the bundle cards' backgrounds and
// their count labels' backgrounds, blue and highlighted), painted in code and
// kept for the run while no atlas brings them.
#include <string>

#include "engine/render/Sprite.h"

namespace game {

// The picture of that name; null for a name the shop does not use.
eng::SpritePtr ShopSprite(const std::string& name);

}  // namespace game
