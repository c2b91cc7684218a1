#pragma once
// The game part of the document with the gold pass; nothing builds or reads it.
#include <string>

#include "engine/containers/List.h"
#include "engine/json/JsonFields.h"

namespace game {

struct PlayerData {
    eng::List<int> levels;
    eng::List<int> fertile_field_levels;
    int coins = 0;
    int free_play = 0;
    int plus_5_cards = 0;
    int undo = 0;
    int wild_card = 0;
    std::string wild_fall;
    std::string card_swiper;
    std::string card_slot;
    int golden_pass = 0;
};
ENG_JSON_FIELDS(PlayerData, levels, fertile_field_levels, coins, free_play, plus_5_cards, undo, wild_card, wild_fall,
                card_swiper, card_slot, golden_pass)

}  // namespace game
