#pragma once
// The play screen's booster buttons, ladder counter, stamp-pack holder and
// rolling-board markers (see PlayScreenMarkers.cpp).
#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"

namespace game {

// Paints the pictures of these objects into the play-panel atlas.
void AddMarkerSprites(eng::SpriteAtlas& atlas);
// Builds them under the HUD and hands them to the HUD, the board layout and
// the object animations.
void BuildHudMarkers(eng::GameObject* hud, eng::SpriteAtlas& atlas);

}  // namespace game
