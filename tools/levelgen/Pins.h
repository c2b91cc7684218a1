#pragma once
// Pins: facts particular files must hold (a tutorial points at a card id, a
// mode or a lock). Generated files take theirs from content/levels/pins.json.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/levelgen/Level.h"

namespace levelgen {

struct Pin {
    int card = -1;       // id of the pinned card, -1 none
    int type = 0;        // its type, 0 any
    bool free = false;   // it is free at the start
    int rank = -1;       // its file rank, -1 any
    int mode = -1;       // gameModel, -1 any
    int lists = 0;       // number of board lists, 0 any
    int lockList = -1;   // list whose chain lock is pinned
    int lockType = -1;   // that lock's kind
    int lockCount = 0;   // its number of small locks
    std::vector<int> ladderLists;  // exactly these lists carry ladder cards
    bool firstBallLevel = false;   // balls here and in no earlier level
};

using Pins = std::map<std::string, std::vector<Pin>>;

bool ParsePins(std::string_view text, Pins& out, std::string& error);

// The pins of `name` that the level breaks, one line each.
std::vector<std::string> CheckPins(const Level& level, const std::string& name, const Pins& pins);

// Level number of "Level<n>", "Level<n>-ice" and "Level-<n>" (the replay), else 0.
int LevelNumberOf(const std::string& name);

}  // namespace levelgen
