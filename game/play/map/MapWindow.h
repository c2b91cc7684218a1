#pragma once
// The map hub's scene data: the horizontal scroll view over the world, the
// world's layers (the pool of level buttons, the player head, the label
// layer) and the level-button template.
#include "engine/core/GameObject.h"

namespace game {

class LevelManager;
class MainPanel;

namespace MapWindow {

inline constexpr int kPoolSize = 48;
inline constexpr float kWorldWidth = 16200, kWorldHeight = 1080;

// Registers the "Map/LevelButton" template where nothing registered that name.
void RegisterTemplates();
// Builds the scroll view and the world under the hub and fills the level
// manager's pool; the map canvas is the hub's root canvas.
void Build(MainPanel& hub, LevelManager& levels);

}  // namespace MapWindow
}  // namespace game
