#pragma once
// The built-in templates of the daily sign-in: the day card "preDay", the
// flying reward "Award", and the hub's three tabs with its daily page.
#include "engine/core/GameObject.h"

namespace game {
class Multi_FuncPanel;
}

namespace game::SignInTemplates {

// Registers "preDay" and "Award" where nothing has registered them.
void RegisterMissing();
// Adds the tabs, the title and the daily page to the hub's template.
void BuildDailyPage(const eng::Ref<eng::GameObject>& root, Multi_FuncPanel* panel);

}  // namespace game::SignInTemplates
