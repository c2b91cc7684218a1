// The barn's accrual: the time away, turned into whole harvests and stored up
// to the barn's capacity.
#include <algorithm>
#include <cstdint>

#include "engine/time/Clock.h"
#include "game/core/Timer.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"

namespace game {

namespace {
constexpr int64_t kHour = 3600;
constexpr int64_t kSpeedUp = 7200;
}  // namespace

bool MyUIManager::IsBarnAutoHarvest() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    if (marks.Count() <= 85 || marks[85] < 0 || player->BarnTest() <= 0) return false;

    // Whole seconds, each span saturating; the sums stay 64-bit until the cap,
    // so a save without a leave time fills the barn and never overflows.
    const eng::DateTime now = eng::Clock::Now();
    const eng::DateTime leave = Date::GetInstance()->leaveGameTime;
    TaskDate* task = TaskDate::GetInstance();
    int64_t away = Timer::timer(now, leave);
    const int64_t age = Timer::timer(leave, task->HarvestTimer());
    const int64_t boost = Timer::timer(leave, task->HarvestSpeedUpTime());
    // A video speed-up running at leave counts the time away triple while it lasted.
    if (boost <= kSpeedUp) away += 2 * std::min(away, kSpeedUp - boost);
    const int64_t offset = age >= kHour ? 0 : age - kHour;
    // A return before the running hour was over gives none, never fewer than none.
    int64_t units = std::max<int64_t>(0, (away + offset) / kHour);

    const int capacity = player->Barn_Capacity();
    const int stock = player->Barn_Btock_Bount();
    int64_t lost = 0;
    if (units > capacity) {
        lost = stock == 0 ? units - capacity : units;
        units = capacity;
    }
    if (capacity - units - stock <= 0) units = std::max(0, capacity - stock);
    if (!isBarnSave) {
        const int stored = stock + static_cast<int>(units);
        player->Barn_Btock_Bount(stored);
        thisTimesLessHarvest = static_cast<int>(std::clamp<int64_t>(lost, 0, Barn_Max_Capacity - stored));
        isBarnSave = true;
    }
    return player->Barn_Btock_Bount() > 0;
}

void MyUIManager::IsBarnShowUpgradePanel() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    if (player->Barn_Btock_Bount() == player->Barn_Capacity() && player->Barn_Capacity() < Barn_Max_Capacity &&
        thisTimesLessHarvest > 0 && !isHaveShowBardUpgradeTips)
        isShowBardUpgradeTips = true;
}

}  // namespace game
