#pragma once
// The run-long state of the platform services, kept per app so that every
// run (and every test world) starts afresh: the analytics readiness, the held
// events, the device country and whether the first-run records were written.
#include <deque>
#include <string>

#include "engine/core/App.h"
#include "engine/sdk/Analytics.h"
#include "game/core/DelayManager.h"

namespace game {

struct HeldAnalyticsEvent {
    std::string name;
    eng::sdk::EventParams params;
    bool bare = true;  // logged by name alone
};

class ServicesRunState : public eng::AppService {
public:
    static ServicesRunState& Get() { return eng::App::Current().Service<ServicesRunState>(); }

    bool analyticsOK = false;
    bool analyticsFailed = false;
    std::deque<HeldAnalyticsEvent> held;
    DelayManager::DelayFun readinessCheck;
    bool heldDropWarned = false;

    // The social SDK's standard ad-event names, once FBEvent started.
    std::string fbAdImpression, fbAdClick, fbAdType;

    std::string country;
    bool firstRunRecordsWritten = false;
};

// After a failed start-up check: keeps the newest held events only, with one warning.
void TrimHeldAnalyticsEvents(ServicesRunState& state);

}  // namespace game
