#pragma once
// The tournament popups' pictures from the UI atlas, painted in code while no
// atlas brings them.
#include <string>

#include "engine/render/Sprite.h"

namespace game {

// "rubyrush_row", "rubyrush_row_player", "rubyrush_box", "rubyrush_box_open",
// "rubyrush_gem", "rubyrush_mark_600", "rubyrush_mark_1200", "rubyrush_mark_1800".
eng::SpritePtr RubyRushSprite(const std::string& name);

}  // namespace game
