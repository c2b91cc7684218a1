/*
 * Schedules reminders when the game is paused or quits and withdraws them when it resumes or
 * starts. Pause and quit both lead to Away, and once one of them has scheduled, isSend holds the
 * other back until a resume clears it. The reminders go through the engine's notification plugin,
 * with delays counted from now and texts from the localization table.
 */
#include "game/services/Notification.h"

#include "engine/core/Settings.h"
#include "engine/math/Random.h"
#include "engine/sdk/Notifications.h"
#include "engine/time/Clock.h"
#include "game/core/Ctrl.h"
#include "game/core/data/Date.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/farm/CropManager.h"
#include "game/services/NotificationiOS.h"

namespace game {

namespace {

Notification* current = nullptr;

std::string Localized(const std::string& key) { return LocalizationManager::GetInstance()->GetValue(key); }

eng::sdk::Notifications& Plugin() { return eng::sdk::Notifications::Get(); }

}  // namespace

Notification* Notification::GetInstance() { return current; }

void Notification::Awake() {
    current = this;
    // A quit is not followed by a resume, so reminders scheduled by the previous run are withdrawn
    // here.
    CancelAll();
}

void Notification::OnDestroy() {
    // Awake lets the newest instance take over, so an older one destroyed later must leave the
    // pointer alone.
    if (current == this) current = nullptr;
}

void Notification::CancelAll() { Plugin().CancelAll(); }

void Notification::Cancel(int id) { Plugin().Cancel(id); }

void Notification::OnApplicationPause(bool paused) {
    if (paused) {
        Away();
        return;
    }
    isSend = false;
    CancelAll();
}

void Notification::OnApplicationQuit() { Away(); }

void Notification::Away() {
    if (!Date::GetInstance()->IsNotification() || isSend) return;
    HarvestTips();
    ComeBack();
    SignIn();
    isSend = true;
}

void Notification::Schedule(int id, eng::TimeSpan delay, const std::string& message) {
    Plugin().Schedule(id, delay, eng::Settings::Get<std::string>("notify.title", kTitle), message, "Ticker", true,
                      true, true, eng::Settings::Get<std::string>("notify.smallIcon", "bell"), {0, 0.5f, 0, 1},
                      eng::Settings::Get<std::string>("notify.largeIcon", "app_icon"));
}

void Notification::HarvestTips() {
    CropManager* crops = CropManager::GetInstance();
    if (!crops || crops->timeToHarvest) return;
    // The timer counts towards 3600 seconds: at 3000.7 the cast gives 3000 and the reminder is due
    // in 600 seconds.
    const int seconds = 3600 - static_cast<int>(crops->timer);
    if (seconds <= 0) return;  // the hour is over: the harvest is due, as when timeToHarvest is set
    Schedule(harvestID, eng::TimeSpan::FromSeconds(seconds), Localized("收获推送"));
}

void Notification::ComeBack() {
    const std::string message = Localized("回归推送");
    // The three rounds give 09:00 two, four and six days after today, each under its own id.
    for (int i = 0; i < 3; ++i) Schedule(comeBackID[static_cast<size_t>(i)], GenerateTimeSpan(2 * (i + 1), 9), message);
}

void Notification::SignIn() {
    // Fetched anew for each reminder, so a language changed during play is followed; this
    // overwrites the array's English defaults.
    GetSignInText();
    const int pick = eng::Random::Range(0, 3);
    Schedule(signInID, GenerateTimeSpan(1, 9), signInTuiSongText[static_cast<size_t>(pick)]);
}

void Notification::GetSignInText() {
    // The keys count from 1 and the array from 0, so key number 1 fills slot 0.
    for (int i = 1; i <= 3; ++i) signInTuiSongText[static_cast<size_t>(i - 1)] = Localized("签到推送" + std::to_string(i));
}

eng::TimeSpan Notification::GenerateTimeSpan(int days, int hour) {
    const eng::DateTime now = eng::Clock::Now();
    // Date() drops the time of day, so the hour counts from midnight: at 22:00, (1, 9) gives 09:00
    // tomorrow, 11 hours ahead. With days 0 and an hour already past, the span is negative.
    const eng::DateTime at = now.Date() + eng::TimeSpan(hour, 0, 0) + eng::TimeSpan(days, 0, 0, 0);
    return at - now;
}

int Notification::CalculateTimeSpan(int days, int hour) {
    return static_cast<int>(GenerateTimeSpan(days, hour).TotalSeconds());
}

void Notification::AddNotification(int id, eng::TimeSpan span, const std::string& content) {
    NotificationiOS::SetNotification(id, static_cast<int>(span.TotalSeconds()), content);
}

void Notification::ScheduleSimple() {
    Plugin().Schedule(eng::Random::Range(0, 1 << 30), eng::TimeSpan::FromSeconds(5), "Simple notification",
                      "Customize icon and color", "", true, true, true, "", {1, 1, 1, 1}, "");
}

void Notification::ScheduleNormal() {
    Plugin().Schedule(eng::Random::Range(0, 1 << 30), eng::TimeSpan::FromSeconds(10), "Notification",
                      "Notification with app icon", "", true, true, true, "", {1, 1, 1, 1},
                      eng::Settings::Get<std::string>("notify.largeIcon", "app_icon"));
}

}  // namespace game
