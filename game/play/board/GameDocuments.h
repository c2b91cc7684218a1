#pragma once
// The cards of a level file.
#include <vector>

#include "engine/json/JsonFields.h"
#include "game/play/board/CardItem.h"
#include "game/play/board/CardListTest.h"
#include "game/play/board/PairData.h"
#include "game/play/board/TaskItem.h"

namespace game {

struct GameDocuments {
    std::vector<PairData> Pairs;
    std::vector<CardItem> HandCardList;  // stock cards with fixed values, the first drawn first
    std::vector<CardItem> BallCardList;  // ball cards with given values, by ball slot
    std::vector<TaskItem> task;          // fertile-field targets, in play order
    std::vector<CardListTest> Board;     // the board lists, at most four
};
ENG_JSON_FIELDS(GameDocuments, Pairs, HandCardList, BallCardList, task, Board)

}  // namespace game
