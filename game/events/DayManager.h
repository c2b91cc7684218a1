#pragma once
// The day-bound state: whether a new day was found at this start.
namespace game {

class DayManager {
public:
    // Set by the start's day check when a new day began (isUpdate) or the
    // daily state was reset (isReset).
    static inline bool isUpdate = false;
    static inline bool isReset = false;
    // Whole seconds between the last leave time and the day check.
    static inline int leaveGameTimeCount = 0;

    // The day check: a full day missed since the game was left sets isReset,
    // a new day with none missed sets isUpdate.
    static void IsReset();
};

}  // namespace game
