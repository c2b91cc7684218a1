// The out-of-cards offers of a level: who gets the +5 offer, the +3 video and
// the timed +5 sale, and the sale's 30-second countdown.
#include "engine/routine/Routine.h"
#include "engine/time/Clock.h"
#include "game/core/Ctrl.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/shop/ADManager.h"
#include "game/ui/PlayPanel.h"

namespace game {

namespace {

// Levels count from 1: Reached(3) reads marks[2], and a mark of 0 (open, no stars yet) is enough.
// The size test comes first, so a short list gives false instead of a read past its end.
bool Reached(int level) {
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    return marks.Count() >= level && marks[level - 1] >= 0;
}

// A missing ad manager counts as having no video.
bool NoVideo() {
    auto ads = Ctrl::GetInstance()->adManager;
    return !ads || ads->thereIsNoAds;
}

float Ticket() {
    auto streak = LevelManager::getinstance()->streakBonus;
    return streak ? streak->ticket : 0.f;
}

}  // namespace

// True means the +3 offer is held back. A player who passes neither of the two PlayerInfo checks
// is never limited; for the rest, one of the four conditions is enough.
bool MyGameManager::Add3Limmit() const {
    PlayerInfo* player = PlayerInfo::GetInstance();
    if (!player->IOSCA22300() && !player->Google_CA_GB_22600()) return false;
    auto streak = LevelManager::getinstance()->streakBonus;
    return LevelDate::GetInstance()->OpenLevelCount() <= 150 || Date::GetInstance()->IsFirstPurChase() ||
           player->IsHaveBuySth() || (streak && player->Money() >= streak->add5Price);
}

// With a ticket of 1000, a player holding less than 1500 gets the offer whatever the test group.
// Richer players outside the first two groups get it only once per level, and not while the sale
// runs (status 0).
bool MyGameManager::ShouldShowAdd3RewardBtnWithoutAd() const {
    if (Add3Limmit() || !Reached(3)) return false;
    PlayerInfo* player = PlayerInfo::GetInstance();
    const std::string& test = player->Add3Test();
    if (test.empty() || test == "S" || static_cast<float>(player->Money()) < 1.5f * Ticket()) return true;
    return outOfHandTimes == -1 && !add3Used && (add5SaleStatus == 1 || add5SaleStatus == -1);
}

// The counterpart for group A players who hold at least 1.5 tickets. At outOfHandTimes -1 the +3
// video goes first: the sale waits until that was used or no video is available.
bool MyGameManager::ShouldShowAdd5SaleBtn() const {
    PlayerInfo* player = PlayerInfo::GetInstance();
    if (!Reached(2) || player->Add3Test() != "A" || static_cast<float>(player->Money()) < 1.5f * Ticket()) return false;
    switch (outOfHandTimes) {
        case 1: return true;
        case 0: return add5SaleStatus == 0;
        case -1: return add5SaleStatus == 1 && (add3Used || NoVideo());
        default: return false;
    }
}

// Resets the offers. The sale status is 1 before a sale, 0 while it runs and -1 once it is over.
// outOfHandTimes moves from 1 to 0 when a sale starts and from 0 to -1 here, so a value of 1
// survives until the first sale.
void MyGameManager::InitAddPropsStatus() {
    add3Used = false;
    add5SaleStatus = 1;
    if (outOfHandTimes == 0) outOfHandTimes = -1;
    add3ShowTimes = add3ClickTimes = add5ShowTimes = add5ClickTimes = 0;
    WildClickTimes = 0;
}

eng::Routine MyGameManager::Add5SaleTimer() {
    Add5SaleTimerEvent.Invoke("30");
    // The seconds shown follow the wall clock, so a pause eats into the sale;
    // the ticks count the waits, and the 30th of them ends the sale.
    const eng::DateTime start = eng::Clock::Now();
    int ticks = 0;
    for (;;) {
        co_await eng::Seconds(1);
        const long long elapsed = static_cast<long long>((eng::Clock::Now() - start).TotalSeconds());
        // Reached after a pause: 10 seconds of play and 40 away give an elapsed time of about 50,
        // and the sale ends here without touching the buttons.
        if (elapsed > 30) {
            add5SaleRoutine = {};
            add5SaleStatus = -1;
            Add5SaleTimerEvent.Invoke("0");
            co_return;
        }
        Add5SaleTimerEvent.Invoke(std::to_string(30 - elapsed));
        if (++ticks == 30) {
            // The status changes before the +3 button is decided, so a test of it sees the sale as
            // over.
            add5SaleStatus = -1;
            PlayPanel* hud = PlayPanel::GetInstance();
            hud->ShowAdd5SaleBtn(false);
            hud->ShowAdd3btn(ShouldShowAdd3RewardBtn());
            add5SaleRoutine = {};
            co_return;
        }
    }
}

// Any earlier countdown is stopped first, so one at most runs and each start gets the full 30
// seconds.
void MyGameManager::StartAdd5SaleTimerCo() {
    add5SaleStatus = 0;
    if (outOfHandTimes == 1) outOfHandTimes = 0;
    StopAdd5SaleTimerCo();
    add5SaleRoutine = StartRoutine(Add5SaleTimer());
}

// Stops the countdown only; add5SaleStatus keeps its value. The handle is emptied, so a second
// call finds nothing to stop.
void MyGameManager::StopAdd5SaleTimerCo() {
    if (add5SaleRoutine) StopRoutine(add5SaleRoutine);
    add5SaleRoutine = {};
}

}  // namespace game
