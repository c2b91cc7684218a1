#pragma once
// The jigsaw feature: chapters of pictures completed piece by piece.
#include "engine/containers/Dictionary.h"
#include "engine/time/DateTime.h"

namespace game {

class JigsawRecall {
public:
    static inline eng::DateTime endTime;
    static inline bool tip = false;
    static inline bool active = false;
    // A jigsaw box was won in the level just played.
    static inline bool BoxTip = false;
    // A jigsaw chapter runs.
    static bool Active() { return active; }
    static inline int boxFragment = 0;
    static inline int box = 0;
    static inline int playIndex = 0;
    static inline eng::Dictionary<int, int> jigsaws;      // chapter index to pieces collected
    static inline eng::Dictionary<int, int> rewardCoins;  // chapter index to its first picture's coins

    // Reads the jigsaw's keys from the save file.
    static void LoadData();
    // Reads the jigsaw's resources from its main bundle once it is open.
    static void LoadRes();
    // Refreshes the chapter list from the game server.
    static void UpdateChapters();
};

}  // namespace game
