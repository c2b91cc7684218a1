#include "game/events/DayManager.h"

#include <cstdlib>

#include "engine/time/Clock.h"
#include "game/core/Timer.h"
#include "game/core/data/Date.h"

namespace game {

void DayManager::IsReset() {
    Date* date = Date::GetInstance();
    leaveGameTimeCount = std::abs(Timer::timer(date->leaveGameTime, eng::Clock::Now()));
    const long long e = leaveGameTimeCount, l = date->leaveGameSecondCount;
    isReset = e > l + 86400;
    isUpdate = e > l && e <= l + 86400;
}

}  // namespace game
