#pragma once
// The built-in templates "UI/BarnPanel" and "UI/BarnUpgradePanel".
namespace game {
class MainPanel;
}  // namespace game

namespace game::BarnTemplates {

void Register();
// The hub's barn label ("stock/capacity") when the hub has none; shown while the barn is on.
void BuildHubLabel(MainPanel& hub);

}  // namespace game::BarnTemplates
