#include "game/shop/FiftyEightySalePanel.h"

#include "game/core/Timer.h"
#include "game/core/data/TaskDate.h"

namespace game {

bool FiftyEightySalePanel::IsFiftyEightySaleActiving() {
    return TaskDate::GetInstance()->IsFiftyEightySaleStart() && Timer::fiftyEightySaleTimer > 0 &&
           Timer::fiftyEightySaleTimer < 10800;
}

void FiftyEightySalePanel::FiftyEightySaleTimerHandle(int /*timer*/, const std::string& timerStr) {
    timerText = timerStr;
}

}  // namespace game
