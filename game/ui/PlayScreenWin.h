#pragma once
// The play screen's win pieces (see PlayScreenWin.cpp).
#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"

namespace game {

void AddWinSprites(eng::SpriteAtlas& atlas);
// Builds the mini-star template, the "Tap to skip" hint, the coin labels'
// number and the piggy-bank display under the HUD.
void BuildWinHud(eng::GameObject* hud, eng::SpriteAtlas& atlas);

}  // namespace game
