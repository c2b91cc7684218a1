#pragma once
// The built-in templates of the piggy-bank offer, "UI/PiggyBankPanel", and of
// the opened popup, "UI/PiggyBankOpenPanel".
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

namespace game::PiggyBankTemplates {

eng::Ref<eng::GameObject> BuildPanel(eng::BuildContext& ctx);
eng::Ref<eng::GameObject> BuildOpenPanel(eng::BuildContext& ctx);

}  // namespace game::PiggyBankTemplates
