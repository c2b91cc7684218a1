#pragma once
// The mysterious gift's template, made in code.
#include "engine/core/Templates.h"

namespace game::MysteriousGiftTemplate {

// "UI/MysteriousGiftPanel": the prompt, the three boxes to pick, the hidden opening group
// (glow, rays, box and lid, the two rewards and their texts, particles) and the video button.
eng::Ref<eng::GameObject> Build(eng::BuildContext& ctx);

}  // namespace game::MysteriousGiftTemplate
