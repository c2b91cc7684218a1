#pragma once
// One card of a level file. What rank and suit mean depends on the type.
#include <vector>

#include "engine/json/JsonFields.h"

namespace game {

struct CardItem {
    int id = 0;                  // unique within the level; covers and Pairs refer to it
    int x = 0, y = 0;            // position in the list's field, in board units
    float rotation = 0;          // degrees about the axis facing the viewer
    int rank = 0;
    int suit = 0;
    std::vector<int> covers;     // ids of the cards lying on this one
    int type = 0;                // CardType code
    int faceUp = 0;
    std::vector<int> lockSuits;  // the locked suits of a LockSuitsCard
    bool isLadder = false;
};
ENG_JSON_FIELDS(CardItem, id, x, y, rotation, rank, suit, covers, type, faceUp, lockSuits, isLadder)

}  // namespace game
