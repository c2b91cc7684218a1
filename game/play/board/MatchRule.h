#pragma once
// The one match rule of the game: colour cards match by suit; otherwise some
// rank of one card differs by 1 or 12 (King and Ace) from some rank of the
// other, each rank of a double-rank card being tried.
namespace game {

class Card;

class MatchRule {
public:
    // Type 7, or a mirror card that reflects a colour card (rank 0).
    static bool CountsAsColour(const Card& card);
    // Type 17, or a mirror card that reflects a double-rank card (rank above 100).
    static bool CountsAsDoubleRank(const Card& card);
    static bool RanksConnect(int a, int b);
    // Whether card p may be played onto card a.
    static bool Matches(const Card& p, const Card& a);
};

}  // namespace game
