#pragma once
// The local-notification plug-in's stand-in: scheduled notifications are
// recorded with their due local time and never shown; cancelling removes
// them. Texts are not logged.
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/math/Vector.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace eng::sdk {

struct ScheduledNotification {
    int id = 0;
    DateTime due;  // local time
    TimeSpan delay;
    std::string title, message, ticker;
    bool sound = false, vibrate = false, lights = false;
    std::string smallIcon;
    Color smallIconColor;
    std::string largeIcon;
};

class Notifications : public AppService {
public:
    static Notifications& Get();

    // A second schedule of one id replaces the first.
    void Schedule(int id, TimeSpan delay, const std::string& title, const std::string& message,
                  const std::string& ticker, bool sound, bool vibrate, bool lights, const std::string& smallIcon,
                  Color smallIconColor, const std::string& largeIcon);
    void Cancel(int id);
    void CancelAll();

    // Scheduled, not cancelled and not yet due, in schedule order: a reminder
    // whose due time has passed has fired and is gone.
    const std::vector<ScheduledNotification>& Pending() const;
    const ScheduledNotification* Find(int id) const;
    // Every schedule ever made, cancelled ones included.
    const std::vector<ScheduledNotification>& History() const { return history; }

private:
    void DropFired() const;
    mutable std::vector<ScheduledNotification> pending;
    std::vector<ScheduledNotification> history;
};

}  // namespace eng::sdk
