#pragma once
// The daily sign-in pictures of the UI atlas: the card tags and backgrounds
// ("签到-内容底上0"–"7", "签到-内容底下0"–"7"), the five reward icons and the
// count pictures ("签到窗口金币<n>" for coins, "签到-奖励-乘<n>" for items).
// A loaded UI atlas that has the picture wins; else it is painted in code.
#include <string>

#include "engine/render/Sprite.h"
#include "game/events/Day.h"

namespace game {

eng::SpritePtr SignInSprite(const std::string& name);
// The reward icon of a kind ("商店-金币图2" for coins); empty for kinds that grant nothing.
std::string SignInIconName(DayType type);
// The count picture's name of a reward.
std::string SignInCountName(DayType type, int count);

}  // namespace game
