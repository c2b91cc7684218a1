#pragma once
// The remote configuration's stand-in: defaults, a fetch that succeeds or
// fails as scripted (after a scripted delay in game seconds), activation of
// what the last successful fetch brought, and typed reads. Tasks complete
// through the inbox, never in the calling frame.
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/App.h"
#include "engine/core/Task.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace eng::sdk {

enum class FetchStatus { Success, Failure, Pending };
const char* FetchStatusName(FetchStatus status);

using ConfigValue = std::variant<bool, int64_t, double, std::string>;
using ConfigValues = std::map<std::string, ConfigValue>;

class RemoteConfig : public AppService {
public:
    static RemoteConfig& Get();
    RemoteConfig();

    Task<NoValue> SetDefaultsAsync(const ConfigValues& defaults);
    // Fetches unless the last successful fetch is younger than cacheExpiry;
    // a failed fetch faults the task and sets LastFetchStatus to Failure.
    Task<NoValue> FetchAsync(TimeSpan cacheExpiry);
    FetchStatus LastFetchStatus() const { return lastStatus; }
    // When the last successful fetch completed (DateTime's minimum before any).
    DateTime FetchTime() const { return fetchTime; }
    // True when fetched values were made active, false when there was nothing new.
    Task<bool> ActivateAsync();

    // The active value, else the default; false, 0 or "" when neither exists.
    bool GetBool(const std::string& key) const;
    std::string GetString(const std::string& key) const;

    // The script: what the server holds and whether fetches succeed.
    void ScriptFetch(bool succeeds, ConfigValues serverValues = {}, double delaySeconds = 0);
    // Makes the next SetDefaultsAsync or ActivateAsync tasks fault (the
    // service's own failures), until scripted back.
    void ScriptDefaultsFault(bool faults) { defaultsFault = faults; }
    void ScriptActivateFault(bool faults) { activateFault = faults; }
    int FetchCount() const { return fetches; }

private:
    std::optional<ConfigValue> Find(const std::string& key) const;
    ConfigValues defaults, active, fetched, server;
    bool hasFetched = false;  // fetched values not activated yet
    bool succeeds = true;
    bool defaultsFault = false, activateFault = false;
    double delay = 0;
    int fetches = 0;
    FetchStatus lastStatus = FetchStatus::Pending;
    DateTime fetchTime{};
    std::optional<DateTime> lastSuccess;
};

}  // namespace eng::sdk
