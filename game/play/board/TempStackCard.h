#pragma once
// An undo record: a card as it was before a move. tokenFactor is where it
// came from: 3 the stock, 5 the board, 6 a ball, 2 the floor record.
namespace game {

struct TempStackCard {
    int tokenFactor = 0;
    int type = 0;
    float rotate = 0;
    int x = 0, y = 0;
    int rank = 0;
    int suit = 0;
    int faceUp = 0;
    int listID = 0;
    int ID = 0;
    int randomCardType = 0;
};

}  // namespace game
