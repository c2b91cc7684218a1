#pragma once
// The thousand-level gift's template, made in code.
#include "engine/core/Templates.h"

namespace game::LevelGiftTemplate {

// "UI/LevelGiftPanel": the title, the milestone text, the four reward icons and the collect button.
eng::Ref<eng::GameObject> Build(eng::BuildContext& ctx);

}  // namespace game::LevelGiftTemplate
