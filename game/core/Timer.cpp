/*
 * Drives the sale countdown and the gift-code wait from one per-frame update, and offers time
 * differences and countdown text as static functions. Update gathers frame time and, about once a
 * second, passes elapsed sale time through timer and TimeToStr to the main panel and the sale
 * panel, then checks the gift-code request. The registered instance is shared state, set in Awake
 * and cleared in OnDestroy.
 */
#include "game/core/Timer.h"

#include <climits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/time/Clock.h"
#include "game/core/data/TaskDate.h"
#include "game/events/GiftCodePanel.h"
#include "game/play/flow/MyGameManager.h"
#include "game/shop/FiftyEightySalePanel.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {
constexpr int SaleLength = 10800;  // the 3-hour sale, in seconds
constexpr float GiftCodeWaitSeconds = 15;

// |a - b| in ticks without overflow: the unsigned difference of the larger
// and the smaller value is exact.
uint64_t Distance(int64_t a, int64_t b) {
    return a >= b ? static_cast<uint64_t>(a) - static_cast<uint64_t>(b)
                  : static_cast<uint64_t>(b) - static_cast<uint64_t>(a);
}
}  // namespace

eng::Ref<Timer> Timer::getinstance() {
    if (_instance) return _instance;
    auto go = eng::GameObject::Create("Timer");
    _instance = go->AddComponent<Timer>();
    return _instance;
}

void Timer::Awake() {
    _instance = eng::Ref<Timer>(this);
}

void Timer::OnDestroy() {
    // An older ticker destroyed late must not clear the registration of its successor.
    if (_instance.Get() == this) _instance.Reset();
}

int Timer::timer(eng::TimeSpan a, eng::TimeSpan b) {
    // The division drops fractions: 15,999,999 ticks give 1 second. The clamp on the next line
    // keeps the cast to int in range.
    const uint64_t seconds = Distance(a.Ticks(), b.Ticks()) / static_cast<uint64_t>(eng::TimeSpan::TicksPerSecond);
    return seconds > static_cast<uint64_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(seconds);
}

int Timer::timer(eng::DateTime a, eng::DateTime b) {
    return timer(eng::TimeSpan(a.Ticks()), eng::TimeSpan(b.Ticks()));
}

int64_t Timer::GetToAm0TimeCount() {
    const eng::DateTime now = eng::Clock::Now();
    // At noon the distance is 11:59:59, or 431,990,000,000 ticks. Within the day's last second the
    // target has passed, and the result is the small distance beyond it, not a negative number.
    const eng::DateTime am0 = now.Date() + eng::TimeSpan(23, 59, 59);
    return static_cast<int64_t>(Distance(am0.Ticks(), now.Ticks()));
}

// Hours come from the time left, minutes and seconds from the elapsed time counted down from 59.
// For 10800 and 3725, 7075 seconds are left, giving hour 1, then 59 - 2 and 59 - 5: "01:57:54".
// Zero hours show as a single "0".
std::string Timer::TimeToStr(int aimTimeCount, int time) {
    const int64_t left = static_cast<int64_t>(aimTimeCount) - time;
    if (time < 1 || left <= 0) return "0:00:00";
    const int64_t h = left / 3600;
    const int m = time / 60 % 60;
    const int s = time % 60;
    // From 50 on, the remainder has one digit and needs a leading zero; the seconds follow the
    // same rule.
    const std::string minutes = (m >= 50 ? "0" : "") + std::to_string(59 - m);
    const std::string separator = s >= 50 ? ":0" : ":";
    const std::string seconds = std::to_string(59 - s);
    const std::string hours = (h >= 1 && h <= 9 ? "0" : "") + std::to_string(h);
    return hours + ":" + minutes + separator + seconds;
}

void Timer::FiftyEightySaleTimer() {
    auto ui = MyUIManager::GetInstance();
    if (!ui->isFiftyEightySaleEffective) {
        fiftyEightySaleTimer = -1;
        return;
    }
    fiftyEightySaleTimer = timer(TaskDate::GetInstance()->FiftyEightySaleTime(), eng::Clock::Now());
    // Once 10800 seconds have passed, the text stays at "0:00:00".
    const std::string text = TimeToStr(SaleLength, fiftyEightySaleTimer);
    if (ui->mainPanel) ui->mainPanel->ChangedFiftyEightySaleBtnStatus(FiftyEightySalePanel::IsFiftyEightySaleActiving());
    if (ui->IsExist<FiftyEightySalePanel>())
        if (auto panel = ui->fiftyEightySalePanel())
            panel->FiftyEightySaleTimerHandle(fiftyEightySaleTimer, panel->isActiving ? text : "0:00:00");
    if (ui->mainPanel && ui->mainPanel->FiftyEightySaleActive()) ui->mainPanel->fifty_eighty_sale_Timer = text;
}

void Timer::Update() {
    const float d = eng::Time::DeltaTime();
    time_interval += d;
    // Advances every frame, so the surplus dropped at a tick does not slow the gift-code wait.
    giftCodeTimer += d;
    if (time_interval < 1) return;
    FiftyEightySaleTimer();
    time_interval = 0;
    GiftCodeWait();
}

void Timer::GiftCodeWait() {
    const GiftCodeState state = GiftCodePanel::giftCodeState;
    // At 4.2 seconds the panel shows "11s", since the fraction is cut before subtracting.
    if (giftCodeTimer <= GiftCodeWaitSeconds && state == GiftCodeState::Wait) {
        if (auto panel = MyUIManager::GetInstance()->giftCodePanel())
            panel->text_15s = std::to_string(15 - static_cast<int>(giftCodeTimer)) + "s";
    } else if (state != GiftCodeState::Wait) {
        // Any value above 15 marks the wait as over; 16 is the resting value.
        giftCodeTimer = 16;
    } else if (MyGameManager::GetInstance()->giftCodeRequest) {
        // Still waiting after 15 s with the request out: give up on it.
        if (auto panel = MyUIManager::GetInstance()->giftCodePanel()) {
            panel->RequestCancel();
            panel->RequestOverTime();
        }
    }
}

}  // namespace game
