// The two debug resets of the first-purchase offer and the 50/80 sale; they
// exist only in builds with the debug tools.
#if QB_DEBUG_TOOLS
#include "engine/time/Clock.h"
#include "game/core/Timer.h"
#include "game/core/data/Date.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/ui/MyUIManager.h"

namespace game {

void MyUIManager::ResetFirstPur() {
    Date::GetInstance()->IsFirstPurChase(false);
    PlayerInfo::GetInstance()->IsHaveBuySth(false);
    TaskDate* task = TaskDate::GetInstance();
    task->IsFourteenShowFirPur(true);
    task->IsFirstPurPanelHaveShow(false);
    task->FirstPurStartTime(eng::Clock::Now() - eng::TimeSpan::FromDays(2));
}

void MyUIManager::ResetFiftyFifty() {
    TaskDate* task = TaskDate::GetInstance();
    task->IsFiftyEightySale(false);
    PlayerInfo::GetInstance()->IsHaveBuySth(false);
    task->IsFiftyEightySaleStart(false);
    Timer::fiftyEightySaleTimer = -1;
}

}  // namespace game
#endif
