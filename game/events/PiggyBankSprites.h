#pragma once
// The piggy bank's pictures of the UI atlas (the pig, the hammer, the opened
// popup's ribbon and the offer's bar), painted in code while no atlas brings them.
#include <string>

#include "engine/render/Sprite.h"

namespace game {

// The picture of that name; null for a name the piggy bank does not use.
eng::SpritePtr PiggyBankSprite(const std::string& name);

}  // namespace game
