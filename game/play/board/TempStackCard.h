#pragma once
// An undo record: a card as it was before a move.
namespace game {

struct TempStackCard {
    int ID = 0;
    int tokenFactor = 0;
    int x = 0, y = 0;
    float rotate = 0;
    int faceUp = 0;
    int type = 0;
    int listID = 0;
};

}  // namespace game
