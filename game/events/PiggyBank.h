#pragma once
// The piggy bank: coins that fill up as levels are won.
#include "engine/time/DateTime.h"

namespace game {

class PiggyBank {
public:
    static inline int level = 0;  // the map level where the bank waits
    static inline eng::DateTime endTime;
    static inline bool active = false;
    // The bank reached a new stage; shown after the next win.
    static inline bool NewStage = false;
    static inline int amount = 0;
    static inline int target1 = 0;
    static inline int target2 = 0;

    // Reads the bank's keys from the save file.
    static void LoadData();
    // Re-places or ends the bank's map level from the saved state; once, when
    // the controller hub starts. The placement rules come with the bank itself.
    static void RereshLevel();
};

}  // namespace game
