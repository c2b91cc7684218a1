#pragma once
// The play screen's board extras (see PlayScreenBoardExtras.cpp): the ball
// basket, the ladder display and the reward level's time and coin displays.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"

namespace game {

class BallBasket;

inline constexpr const char* kLadderCountSprite = "梯子-计数";
inline constexpr const char* kRewardCoinSprite = "奖励金币";

// Play-panel sprite names of the extras (the ladder counter digits 0-9 and the
// reward coins 0-2 among them).
std::vector<std::string> BoardExtraSpriteNames();
// Paints the extras' sprites into the play-panel atlas.
void AddBoardExtraSprites(eng::SpriteAtlas& atlas);
// The ball basket with its six balls, at the left edge of the HUD.
BallBasket* BuildBallBasket(eng::GameObject* hud, eng::SpriteAtlas& atlas);
// The ladder display at the top edge, the leaves effect and the reward displays.
void BuildBoardExtraHud(eng::GameObject* hud, eng::SpriteAtlas& atlas);

}  // namespace game
