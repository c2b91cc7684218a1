#pragma once
// The built-in template of the what's-new panel, "UI/UpdateContentPanel", drawn in code.
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

namespace game::ServiceTemplates {

eng::Ref<eng::GameObject> BuildUpdateContent(eng::BuildContext& ctx);

}  // namespace game::ServiceTemplates
