#pragma once
// The built-in templates of the pass: the mission row "Mission", the
// missions panel with three daily and three weekly rows, the pass panel with
// its two tracks of 30 cells, the pass tips, the gold-pass upsell and the
// gold-pass confirmation; and the pass atlas, painted in code.
#include "engine/render/SpriteAtlas.h"

namespace game::PassTemplates {

// Registers each template whose name nothing has registered yet.
void RegisterMissing();
// The pass atlas (made once).
eng::SpriteAtlas* PassAtlas();

}  // namespace game::PassTemplates
