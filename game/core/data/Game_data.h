#pragma once
// The game part of the cloud-save document.
#include <string>

#include "engine/containers/List.h"
#include "engine/json/JsonFields.h"

namespace game {

struct Game_data {
    eng::List<int> levels;                // levelStarMark up to the first locked level
    eng::List<int> fertile_field_levels;  // every FF_LevelData entry
    int coins = 0;
    int free_play = 0;
    int plus_5_cards = 0;
    int undo = 0;
    int wild_card = 0;
    // Decimal text; absent or empty in documents older than these boosters.
    std::string wild_fall;
    std::string card_swiper;
    std::string card_slot;
};
ENG_JSON_FIELDS(Game_data, levels, fertile_field_levels, coins, free_play, plus_5_cards, undo, wild_card, wild_fall,
                card_swiper, card_slot)

}  // namespace game
