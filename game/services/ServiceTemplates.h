#pragma once
// The built-in templates of the update prompt "UI/UpdatePushPanel" and the
// what's-new panel "UI/UpdateContentPanel", drawn in code.
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

namespace game::ServiceTemplates {

eng::Ref<eng::GameObject> BuildUpdatePush(eng::BuildContext& ctx);
eng::Ref<eng::GameObject> BuildUpdateContent(eng::BuildContext& ctx);

}  // namespace game::ServiceTemplates
