#pragma once
// The analytics service's stand-in. Nothing is sent anywhere: events are
// recorded in order with their ordered text parameters, and logged by name
// and parameter names only (values may identify a player).
#include <string>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Task.h"

namespace eng::sdk {

// The answer of the start-up check of the service's dependencies.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
                              UnavailablePermission, UnavailableUpdating, UnavailableUpdaterequired, UnavailableOther };
const char* DependencyStatusName(DependencyStatus status);

using EventParams = std::vector<std::pair<std::string, std::string>>;

struct AnalyticsEvent {
    std::string name;
    EventParams params;  // in the order given
    int frame = 0;
};

class Analytics : public AppService {
public:
    static Analytics& Get();
    Analytics();

    // Completes through the inbox: ready in a later frame (by default
    // Available, at once), as scripted.
    Task<DependencyStatus> CheckAndFixDependenciesAsync();
    void SetLogLevel(const std::string& level) { logLevel = level; }
    // Main thread only: a call from another thread is dropped with an error.
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const EventParams& params);

    // The script: the check's answer and its delay in game seconds.
    void ScriptDependencies(DependencyStatus status, double delaySeconds = 0);
    const std::vector<AnalyticsEvent>& Events() const { return events; }
    // The recorded events of one name.
    std::vector<AnalyticsEvent> EventsNamed(const std::string& name) const;
    void ClearEvents() { events.clear(); }
    const std::string& LogLevel() const { return logLevel; }

private:
    DependencyStatus status = DependencyStatus::Available;
    double delay = 0;
    std::string logLevel;
    std::vector<AnalyticsEvent> events;
};

}  // namespace eng::sdk
