#pragma once
// The charity gift's template, made in code.
#include "engine/core/Templates.h"

namespace game::CharityTemplate {

// "UI/CharityPanel": the two lines, the closed box with its halves behind it, the three
// reward icons with their texts and the collect button, all but the box hidden at first.
eng::Ref<eng::GameObject> Build(eng::BuildContext& ctx);

}  // namespace game::CharityTemplate
