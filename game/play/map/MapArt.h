#pragma once
// The map screen's sprite atlas (Model::atlasmainPanelUI): the level button
// pictures, its star, piggy-bank marker and decoration, and the player head.
// While no atlas is loaded the map paints its own.
#include "engine/render/SpriteAtlas.h"

namespace game::MapArt {

inline constexpr const char* kButton5 = "地图页-关卡5";
inline constexpr const char* kButton6 = "地图页-关卡6";
inline constexpr const char* kStar = "地图页-星星";
inline constexpr const char* kPiggy = "地图页-存钱罐";
inline constexpr const char* kDecoration = "地图页-花";
inline constexpr const char* kHead = "地图页-头像";
inline constexpr const char* kArrow = "地图页-箭头";  // points right; the previous-map arrow is mirrored

// The loaded atlas, else the painted one (kept for the app's life).
eng::SpriteAtlas* MainPanelAtlas();

}  // namespace game::MapArt
