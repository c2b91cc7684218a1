#include "game/core/DayChangeWatch.h"

namespace game {

DayChangeWatch::DayChangeWatch(eng::DateTime now) : lastDate(now.Date()) {}

bool DayChangeWatch::Refresh(eng::DateTime now) {
    const eng::DateTime date = now.Date();
    if (date == lastDate) return false;
    lastDate = date;
    return true;
}

}  // namespace game
