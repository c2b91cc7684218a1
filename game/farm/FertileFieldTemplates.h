#pragma once
// The fertile-field screens built in code: a field page (the pyramid of 15
// level buttons, the star and the multiplier), the screen holding two pages
// and the notice.
#include "engine/core/Templates.h"
#include "game/farm/FertileField.h"

namespace game::FertileFieldTemplates {

// A field page under parent; its buttons stand in five rows, bottom row first.
eng::Ref<FertileField> BuildPage(eng::ParentArg parent);
eng::Ref<eng::GameObject> BuildPanel(eng::BuildContext& ctx);
eng::Ref<eng::GameObject> BuildPanel2(eng::BuildContext& ctx);

}  // namespace game::FertileFieldTemplates
