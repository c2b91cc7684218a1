#pragma once
// The entry dialog's pictures: the booster-introduction button's two states,
// the three booster pictures of the free-booster offer and the two ad-button
// backgrounds, painted in code and kept for the run.
#include <string>

#include "engine/render/Sprite.h"

namespace game {

// The picture of that name; null for a name the dialog does not use.
eng::SpritePtr EntranceSprite(const std::string& name);

}  // namespace game
