#pragma once
// One stamp card of the album as its views show it; never saved.
#include <string>

#include "engine/render/Sprite.h"

namespace game {

struct StampCardData {
    std::string packName;  // the pack's stampName
    std::string cardName;  // the card's name key (its sprite's name)
    int level = 0;         // the card's grade, 1..5
    eng::SpritePtr sprite;  // the card picture; reads null once the album bundle unloads it
    bool isCollected = false;
    bool isNewlyCollected = false;
    bool isClickable = true;  // catalogue cards can be tapped; cards of a pack being opened cannot
};

}  // namespace game
