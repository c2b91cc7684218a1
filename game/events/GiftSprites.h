#pragma once
// The gift popups' pictures. The mysterious gift reads its boxes and lids
// from Model::atlasUI2, the undo icon from Model::atlasUI and "free" from
// Model::atlasButton; while no atlas brings them they are painted here and
// added to whichever atlas the model holds.
#include <string>

#include "engine/render/Sprite.h"

namespace game::GiftSprites {

// The box and lid of gift n (1 to 3): "礼物盒<n>", "礼物盖<n>".
std::string BoxName(int n);
std::string LidName(int n);
inline const std::string Undo = "游戏中-后退";
inline const std::string Free = "free";
inline const std::string ComebackCoins = "comeback_coins";

// Fills the model's atlases with the mysterious gift's pictures they lack.
void Prepare();
// The charity gift's harvest speed-up icon, painted.
eng::SpritePtr SpeedUpSprite();
// The come-back reward's coin tile, from the map screen's atlas when it brings one.
eng::SpritePtr ComebackCoinsSprite();

}  // namespace game::GiftSprites
