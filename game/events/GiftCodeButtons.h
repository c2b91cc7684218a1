#pragma once
// The button pictures of the gift-code panel, from the button atlas
// (Model::atlasButton). While no atlas is loaded the panel paints its own:
// rounded buttons, green and grey.
#include <string>

#include "engine/render/Sprite.h"

namespace eng {
class SpriteAtlas;
}

namespace game::GiftCodeButtons {

inline const std::string Green = "绿色按钮-通用";
inline const std::string Grey = "灰色按钮";

// The button atlas, painted and kept while none is loaded.
eng::SpriteAtlas* Atlas();
// The named button sprite; null when the atlas lacks it.
eng::SpritePtr Sprite(const std::string& name);
// A gold coin, 110 x 110, for the panel's coin image.
eng::SpritePtr Coin();

}  // namespace game::GiftCodeButtons
