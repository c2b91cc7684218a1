/*
 * Only dates are compared, so a gap of five days reports one change, and a clock set back a day
 * does too.
 */
#include "game/core/DayChangeWatch.h"

namespace game {

DayChangeWatch::DayChangeWatch(eng::DateTime now) : lastDate(now.Date()), started(true) {}

bool DayChangeWatch::Refresh(eng::DateTime now) {
    const eng::DateTime date = now.Date();
    if (!started) {
        started = true;
        lastDate = date;
        return false;
    }
    if (date == lastDate) return false;
    lastDate = date;
    return true;
}

}  // namespace game
