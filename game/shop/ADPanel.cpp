#include "game/shop/ADPanel.h"

#include <cstdio>

#include "engine/time/Clock.h"
#include "engine/time/TimeSpan.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/play/flow/MyGameManager.h"
#include "game/ui/EntrancePanel.h"

namespace game {

bool ADPanel::IsDiscount() {
    discountTimer = eng::WholeSeconds(eng::Clock::Now() - TaskDate::GetInstance()->DiscountTime()) + 1;
    const bool was = isDiscount;
    isDiscount = (discountTimer >= 0 && discountTimer <= discountTimeCount) ||
                 PlayerInfo::GetInstance()->TicketReduction() == 2;
    if (was && !isDiscount) {
        EntrancePanel* entry = EntrancePanel::GetInstance();
        if (entry->isActiving && entry->ticketState == EntrancePanel::TicketState::discount) entry->TicketTurnNormal();
    }
    return isDiscount;
}

std::string ADPanel::DiscountTimerHandle() {
    char out[32];
    if (PlayerInfo::GetInstance()->TicketReduction() == 2) {
        // The pass's reduction lasts to the monthly refresh, which this build does not schedule.
        return "30d";
    }
    const long long left = discountTimeCount - discountTimer;
    if (left <= 0) return "00:00";
    std::snprintf(out, sizeof out, "%02lld:%02lld", left / 60, left % 60);
    return out;
}

void ADPanel::AD_PANEL_ACTIVE(bool b) {
    const bool was = isShowing;
    isShowing = b;
    if (!b && was) EntrancePanel::GetInstance()->ENTRANCE_PANEL_ACTIVE(true);
}

void ADPanel::OpenDaoJuDiscount() {
    TaskDate::GetInstance()->DiscountTime(eng::Clock::Now());
    isDiscount = true;
    discountTimer = 1;
    discountTimeCount = 1200;
}

void ADPanel::OpenDiscount() {
    eng::Log::Info("ADPanel::OpenDiscount");
    TaskDate* task = TaskDate::GetInstance();
    task->DiscountTime(eng::Clock::Now());
    AD_PANEL_ACTIVE(false);
    EntrancePanel* entry = EntrancePanel::GetInstance();
    if (!entry->isActiving) entry->ENTRANCE_PANEL_ACTIVE(true);
    task->DiscountTimes(task->DiscountTimes() + 1);
    isDiscount = true;
    discountTimer = 1;
    entry->TicketTurnDiscountAni();
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    const bool level61 = marks.Count() >= 61 && marks[60] >= 0;
    if (MyGameManager::GetInstance()->isFertileFieldMode || !level61 || entry->RandomDaoJuRewardLimit())
        entry->DontShowADBtn();
    else
        entry->ShowADRandomDaoJuBtn();
}

}  // namespace game
