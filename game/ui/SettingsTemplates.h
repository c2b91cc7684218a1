#pragma once
// The built-in templates of the settings panel and the two panels it opens,
// "UI/SetPanel", "UI/RulePanel" and "UI/StatisticsPanel", and the rating
// prompt "UI/CommentPanel" whose feedback mail the settings share, drawn in code.
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

namespace game::SettingsTemplates {

eng::Ref<eng::GameObject> BuildSet(eng::BuildContext& ctx);
eng::Ref<eng::GameObject> BuildRule(eng::BuildContext& ctx);
eng::Ref<eng::GameObject> BuildStatistics(eng::BuildContext& ctx);
eng::Ref<eng::GameObject> BuildComment(eng::BuildContext& ctx);

// The localization keys of the rule blocks, top to bottom.
extern const char* const kRuleKeys[4];

}  // namespace game::SettingsTemplates
