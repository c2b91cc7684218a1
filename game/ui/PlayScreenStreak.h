#pragma once
// The play screen's streak and score HUD (see PlayScreenStreak.cpp).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"

namespace game {

// Play-panel sprite names of the streak and score HUD.
inline constexpr const char* kAwardMoney = "连击奖励-金币";
inline constexpr const char* kAwardHandCard = "连击奖励-手牌";
inline constexpr const char* kAwardWild = "连击奖励-wild";
inline constexpr const char* kBonusAdd5 = "分数奖励-加5";
inline constexpr const char* kBonusWild = "分数奖励-wild";
inline constexpr const char* kStar = "分数条-星星";
inline constexpr const char* kStarGrey = "分数条-星星底";
inline constexpr const char* kCoin = "通用-金币";
inline constexpr const char* kWhite = "通用-白";
inline constexpr const char* kWhiteLeft = "通用-白条";

std::vector<std::string> StreakSpriteNames();
// Paints the HUD's sprites into the play-panel atlas.
void AddStreakSprites(eng::SpriteAtlas& atlas);
// Builds the HUD under the play panel's object and hands its parts to the
// streak bonus, the play panel, the object animations and the card rules.
void BuildStreakHud(eng::GameObject* hud, eng::SpriteAtlas& atlas);

}  // namespace game
