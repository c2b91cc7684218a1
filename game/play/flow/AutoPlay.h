#pragma once
// A level played by itself through real taps, for people and benchmarks: it
// enters the level, then, whenever no card animation runs, taps a free board
// card that fits the open card, else the stock. It stops at the win, at a
// loss, or when the stock is empty and no card fits ("stuck").
#include <set>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace game {

class Card;

class AutoPlay : public eng::Behaviour {
public:
    int level = 1;
    bool fertileField = false;  // level is a fertile-field id
    bool play = true;  // false: only enter the level
    int moves = 0;
    int frames = 0;
    bool entered = false;
    bool failed = false;   // the level file was rejected
    std::string result;    // "win", "lose" or "stuck" once finished

    bool Done() const { return !result.empty(); }
    // "<result> moves=<n> frames=<n>", then "challenge complete" or "challenge open" for a fertile field
    std::string Line() const;

    void Update() override;

private:
    // Screen pixels of a card's centre under the main camera.
    static bool ScreenPoint(const Card& card, float& x, float& y);
    Card* NextCard();
    // A fertile field's next move on a line that clears the board with every
    // target met (the stock for a draw), searched again before every tap since
    // the deal steering re-values uncovered cards; null when there is none.
    Card* PlannedCard();
    // The line's next move while the board and stock are as the line left them.
    Card* Follow();
    bool Busy() const;
    int Stars() const;

    bool pointerDown = false;
    int settle = 0;
    int waited = 0;
    double winSettled = 0;  // seconds the win screen has been usable
    int winWait = 0;        // frames since the win  // frames in which no tap could be made
    // The board, stock and open card before the last tap, to tell a refused tap.
    int lastTable = -1, lastStock = -1, lastMovedId = -1;
    const void* lastOpen = nullptr;
    std::set<int> refused;
    std::vector<int> plan;  // board card ids, -1 for a draw
    size_t planStep = 0;
    int planTable = 0, planStock = 0;  // board and stock counts the line expects
};

}  // namespace game
