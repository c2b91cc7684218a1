#pragma once
// The day-bound state: whether a new day was found at this start.
namespace game {

class DayManager {
public:
    // Set by the start's day check when a new day began (isUpdate) or the
    // daily state was reset (isReset).
    static inline bool isUpdate = false;
    static inline bool isReset = false;
};

}  // namespace game
