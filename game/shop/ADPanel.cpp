/*
 * Measures the discount against the clock, from the start time kept in TaskDate, and turns it into
 * a flag and a countdown text. IsDiscount stores discountTimer and DiscountTimerHandle formats
 * that stored value, so the text moves on only when IsDiscount is called. Under ticket reduction 2
 * the flag stays on whatever the timer says, and the text counts to the monthly refresh instead.
 * OpenDiscount and OpenDaoJuDiscount write the same start time and raise the same counter;
 * OpenDiscount also closes the offer and updates the entry dialog.
 */
#include "game/shop/ADPanel.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "engine/time/TimeSpan.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/play/flow/MyGameManager.h"
#include "game/shop/VideoOffer.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

bool ADPanel::IsDiscount() {
    // The added 1 makes a discount started this second read 1, the value both openers store; 1199
    // elapsed seconds give 1200, still on, and 1200 give 1201, off.
    discountTimer = eng::WholeSeconds(eng::Clock::Now() - TaskDate::GetInstance()->DiscountTime()) + 1;
    isDiscount = (discountTimer >= 0 && discountTimer <= discountTimeCount) ||
                 PlayerInfo::GetInstance()->TicketReduction() == 2;
    if (!isDiscount) {
        EntrancePanel* entry = EntrancePanel::GetInstance();
        if (entry->isActiving && entry->ticketState == EntrancePanel::TicketState::discount) entry->TicketTurnNormal();
    }
    return isDiscount;
}

std::string ADPanel::DiscountTimerHandle() {
    char out[32];
    PlayerInfo* player = PlayerInfo::GetInstance();
    if (player->TicketReduction() == 2) {
        // The pass's reduction lasts to the monthly refresh: whole days and
        // hours round up, the last hour counts down in minutes and seconds.
        eng::TimeSpan left = player->NextMonthRefreshTime() - eng::Clock::Now();
        if (left < eng::TimeSpan::Zero) left = eng::TimeSpan::Zero;
        if (left.Days() > 0) return std::to_string(left.Days() + 1) + "d";
        if (left.Hours() > 0) return std::to_string(left.Hours() + 1) + "h";
        std::snprintf(out, sizeof out, "%02d:%02d", left.Minutes(), left.Seconds());
        return out;
    }
    if (discountTimer >= discountTimeCount) return "00:00";
    // A timer of 125 gives m = 2 and s = 5, so 17:54; a negative one, from a clock set back,
    // counts as 0 and shows 19:59.
    const long long elapsed = discountTimer < 0 ? 0 : discountTimer;
    const long long m = elapsed / 60, s = elapsed % 60;
    std::snprintf(out, sizeof out, "%02lld:%02lld", 19 - m, 59 - s);
    return out;
}

void ADPanel::AD_PANEL_ACTIVE(bool b) {
    // The entry dialog reopens only if the offer was up, so hiding an offer already hidden does
    // not bring it back.
    const bool was = isShowing;
    isShowing = b;
    auto ui = MyUIManager::GetInstance();
    if (auto panel = ui->GetPanel<ADPanel>()) {
        panel->isActiving = b;
        panel->setPanelActive(panel->uiElement, b, panel->panelID);
    }
    if (auto mask = ui->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    if (!b && was) EntrancePanel::GetInstance()->ENTRANCE_PANEL_ACTIVE(true);
}

void ADPanel::WatchBtnClick() { VideoOffer::Watch(RewardVideoType::ticket_discount, "ticket_discount"); }

void ADPanel::OpenDaoJuDiscount() {
    TaskDate* task = TaskDate::GetInstance();
    task->DiscountTime(eng::Clock::Now());
    task->DiscountTimes(task->DiscountTimes() + 1);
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
    // Index 60 is level 61; the count is checked first so a shorter list is not indexed past its
    // end.
    const bool level61 = marks.Count() >= 61 && marks[60] >= 0;
    if (MyGameManager::GetInstance()->isFertileFieldMode || !level61 || entry->RandomDaoJuRewardLimit())
        entry->DontShowADBtn();
    else
        entry->ShowADRandomDaoJuBtn();
}

}  // namespace game
