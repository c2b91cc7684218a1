/*
 * Keeps analytics events in memory, logs them, and answers the dependency check with a status and
 * delay taken from settings or from ScriptDependencies. Events stay in the order they were logged,
 * each with its frame number, and EventsNamed returns copies of the matching ones.
 */
#include "engine/sdk/Analytics.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/sdk/LibraryThread.h"
#include "engine/sdk/StandIns.h"

namespace eng::sdk {

const char* DependencyStatusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "?";
}

Analytics& Analytics::Get() { return App::Current().Service<Analytics>(); }

// People script the check through settings: "analytics.dependencies" names a
// status (Available by default), "analytics.delay" its delay in game seconds.
Analytics::Analytics() {
    std::string name = Settings::Get<std::string>("analytics.dependencies", "Available");
    // Compares the setting with each status name, Available through UnavailableOther; a name that
    // matches none leaves status at its initial value.
    for (int i = 0; i <= static_cast<int>(DependencyStatus::UnavailableOther); ++i)
        if (name == DependencyStatusName(static_cast<DependencyStatus>(i))) status = static_cast<DependencyStatus>(i);
    delay = Settings::Get<double>("analytics.delay", 0);
}

Task<DependencyStatus> Analytics::CheckAndFixDependenciesAsync() {
    TaskSource<DependencyStatus> source;
    // With no delay the task is already complete when it is returned, so the caller need not wait
    // for a frame.
    if (delay <= 0) {
        source.SetResult(status);
    } else {
        // The status is copied at the time of the call, so a later ScriptDependencies does not
        // change an answer already queued.
        MainThreadEvents().At(Now() + delay, [source, s = status]() mutable { source.SetResult(s); });
    }
    return source.GetTask();
}

void Analytics::ScriptDependencies(DependencyStatus s, double delaySeconds) {
    status = s;
    delay = delaySeconds;
}

void Analytics::LogEvent(const std::string& name) { LogEvent(name, {}); }

void Analytics::LogEvent(const std::string& name, const EventParams& params) {
    // The event list has no lock, so a call from another thread is refused before it touches the
    // list.
    if (!MainThread::IsMainThread()) {
        Log::Error("Analytics event " + name + " dropped: LogEvent is for the main thread only");
        return;
    }
    events.push_back({name, params, Time::FrameCount()});
    std::string text = "Analytics event " + name;
    if (!params.empty()) {
        text += " (";
        // Logs parameter names without their values, for example "Analytics event win (level,
        // time)"; the values are kept in the stored event.
        for (size_t i = 0; i < params.size(); ++i) text += (i ? ", " : "") + params[i].first;
        text += ")";
    }
    Log::Info(text);
}

std::vector<AnalyticsEvent> Analytics::EventsNamed(const std::string& name) const {
    std::vector<AnalyticsEvent> out;
    for (auto& e : events)
        if (e.name == name) out.push_back(e);
    return out;
}

}  // namespace eng::sdk
