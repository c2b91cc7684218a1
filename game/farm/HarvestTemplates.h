#pragma once
// The built-in templates of the harvest: "UI/Harvest1Panel", "UI/Harvest2Panel"
// and "UI/HarvestUpgradePanel", and the map hub's harvest button with the
// collection's icon and line templates and the screen anchors.
namespace game {
class MainPanel;
class CropManager;
}  // namespace game

namespace game::HarvestTemplates {

// Registers the three panel templates.
void Register();
// Builds what the hub lacks of the harvest button under it, and gives the
// crop controller its icon templates and screen anchors.
void BuildHubButton(MainPanel& hub, CropManager& crops);

}  // namespace game::HarvestTemplates
