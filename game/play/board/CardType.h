#pragma once
// Card kinds: the integer codes of Card::type and of a level file's CardItem::type.
namespace game {

struct CardType {
    static constexpr int FixedCard = 1;
    static constexpr int NormalCard = 2;
    static constexpr int AddNCard = 3;
    static constexpr int WildCard = 4;
    static constexpr int NumericalCard = 5;
    static constexpr int BoomCard = 6;
    static constexpr int ColorCard = 7;
    static constexpr int OpenCard = 8;
    static constexpr int HammerCard = 9;
    static constexpr int RockCard = 10;
    static constexpr int IceCard = 11;
    static constexpr int RandomCard = 12;
    static constexpr int SweeperCard = 13;
    // 14 is no card: a file rank of 14 asks for a random value on types 5 and 8.
    static constexpr int LockSuitsCard = 15;
    static constexpr int MirrorCard = 16;
    static constexpr int DoublePointCard = 17;
};

// Card::tokenFactor: where a card lies.
struct TokenFactor {
    static constexpr int ToStock = -1;   // taken by a streak award, flying to the stock
    static constexpr int Waste = 1;      // in the waste pile below the top
    static constexpr int OpenCard = 2;   // top of the waste pile
    static constexpr int Stock = 3;
    static constexpr int Covered = 4;    // on the board, something lies on it
    static constexpr int Free = 5;       // on the board, nothing lies on it
    static constexpr int Ball = 6;       // in a ball of the ball basket
};

// Rank of wild cards, of colour cards once their face is drawn and of the sweeper's card.
constexpr int WildRank = 100;

}  // namespace game
