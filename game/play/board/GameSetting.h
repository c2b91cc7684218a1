#pragma once
// Mode and counts of a level file.
#include "engine/json/JsonFields.h"
#include "game/play/board/LevelModel.h"

namespace game {

struct GameSetting {
    LevelModel gameModel = LevelModel::Normal;
    int handCardCount = 0;  // stock size: the listed cards plus random ones up to this count
    int ballCardCount = 0;  // ball cards: the listed ones plus dealt ones up to this count; 0 no basket
};
ENG_JSON_FIELDS(GameSetting, gameModel, handCardCount, ballCardCount)

}  // namespace game
