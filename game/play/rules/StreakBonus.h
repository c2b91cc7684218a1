#pragma once
// The streak bar and score of a level.
#include <stack>
#include <string>

#include "engine/containers/List.h"
#include "engine/core/Behaviour.h"

namespace game {

class Card;

class StreakBonus : public eng::Behaviour {
public:
    // The paint award's undo record: per recoloured card its suit, then its id; then their count.
    std::stack<int> paintMarkCardStack;
    double ticket = 0;  // the level's ticket price
    int add5Price = 0;  // the +5 booster's coin price
    // The stock left at a win: the coins of each card, then the score steps.
    eng::List<int> handCardMoneyList;
    eng::List<int> handCardMarkList;

    // What an undo steps back: the score after each move, the score marks, the
    // combo value of each move and the coins the level has collected.
    std::stack<int> curMarkStack, mark, comboStack;
    int collectMoney = 0;
    // Steps the streak back over an undone card; the streak bar comes with its issue.
    void RevokeHits(Card* /*card*/) {}

    // The undo price: undos paid with coins this level and the next price.
    int revokeTimes = 0;
    int revokePrice = 100;
    // Prices the next paid undo (0.1, 0.2, then 0.3 of the ticket, down to 50)
    // into revokePrice and the undo button's price text.
    int RevokePriceJudge();
    // Pays one undo: a stored undo when there is one, else the price in coins; then reprices.
    void RevokePriceHandle();

    // The level-end reset.
    void Clear() {
        handCardMoneyList.Clear();
        handCardMarkList.Clear();
    }
};

}  // namespace game
