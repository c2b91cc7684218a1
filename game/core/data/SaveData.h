#pragma once
// The cloud-save document: the core of the player state that travels to the
// game server and back.
#include <optional>
#include <string>

#include "engine/json/JsonFields.h"
#include "game/core/data/Game_data.h"

namespace game {

struct SaveData {
    std::string user_id;
    std::string local_time;  // informational
    // Absent on a downloaded document when the server holds no game.
    std::optional<std::string> device;
    Game_data game_data;
};
ENG_JSON_FIELDS(SaveData, user_id, local_time, device, game_data)

}  // namespace game
