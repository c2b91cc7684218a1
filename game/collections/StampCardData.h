#pragma once
// One stamp card of the album as its views show it.
#include <string>

namespace game {

struct StampCardData {
    std::string cardName;  // the card's name key
};

}  // namespace game
