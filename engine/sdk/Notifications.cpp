/*
 * Keeps two lists of scheduled notifications: the pending ones, at most one per id, and a history
 * that only grows. Nothing fires actively; overdue entries are dropped when Pending or Find is
 * called, judged by Clock rather than by game time.
 */
#include "engine/sdk/Notifications.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/time/Clock.h"

namespace eng::sdk {

Notifications& Notifications::Get() { return App::Current().Service<Notifications>(); }

void Notifications::Schedule(int id, TimeSpan delay, const std::string& title, const std::string& message,
                             const std::string& ticker, bool sound, bool vibrate, bool lights,
                             const std::string& smallIcon, Color smallIconColor, const std::string& largeIcon) {
    ScheduledNotification n{id,    Clock::Now() + delay, delay, title,     message,        ticker,
                            sound, vibrate,              lights, smallIcon, smallIconColor, largeIcon};
    // The replaced entry is removed and the new one appended, so rescheduling moves an id to the
    // end of the pending order; history keeps both.
    std::erase_if(pending, [id](const ScheduledNotification& p) { return p.id == id; });
    pending.push_back(n);
    history.push_back(n);
    Log::Info("Notification " + std::to_string(id) + " scheduled for " + n.due.ToString());
}

void Notifications::Cancel(int id) {
    std::erase_if(pending, [id](const ScheduledNotification& p) { return p.id == id; });
}

void Notifications::CancelAll() { pending.clear(); }

void Notifications::DropFired() const {
    const DateTime now = Clock::Now();
    // The due moment itself counts as fired: scheduled at 12:00 for one hour, an entry is found at
    // 12:59 but not at 13:00.
    std::erase_if(pending, [now](const ScheduledNotification& p) { return p.due <= now; });
}

const std::vector<ScheduledNotification>& Notifications::Pending() const {
    DropFired();
    return pending;
}

// The pointer refers into the pending list, so use it before the next call that changes or prunes
// that list.
const ScheduledNotification* Notifications::Find(int id) const {
    DropFired();
    for (auto& n : pending)
        if (n.id == id) return &n;
    return nullptr;
}

}  // namespace eng::sdk
