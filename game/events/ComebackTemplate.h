#pragma once
// The come-back popup's template, made in code.
#include "engine/core/Templates.h"

namespace game::ComebackTemplate {

// "UI/ComebackPanel": the card, the two rows of reward tiles and the collect button.
eng::Ref<eng::GameObject> Build(eng::BuildContext& ctx);

}  // namespace game::ComebackTemplate
