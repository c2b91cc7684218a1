/*
 * Moves values through three stages: a fetch copies the server's values into a holding set,
 * activation makes that set the active one, and reads look there before falling back to the
 * defaults. Fetched values therefore stay invisible to readers until ActivateAsync is called.
 * Fetches finish through the main-thread event queue after the scripted delay, while the other
 * tasks get their result before they are returned.
 */
#include "engine/sdk/RemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/sdk/StandIns.h"
#include "engine/text/Case.h"
#include "engine/time/Clock.h"

namespace eng::sdk {

const char* FetchStatusName(FetchStatus s) {
    switch (s) {
        case FetchStatus::Success: return "Success";
        case FetchStatus::Failure: return "Failure";
        case FetchStatus::Pending: return "Pending";
    }
    return "?";
}

RemoteConfig& RemoteConfig::Get() { return App::Current().Service<RemoteConfig>(); }

// People script the server through settings: "remoteConfig.fetch" false makes
// fetches fail, "remoteConfig.delay" is their delay, and the server holds the
// flags "remoteConfig.fromIAPAD" and "remoteConfig.fromIAAAD" when set.
RemoteConfig::RemoteConfig() {
    succeeds = Settings::Get<bool>("remoteConfig.fetch", true);
    delay = Settings::Get<double>("remoteConfig.delay", 0);
    // A flag enters the server's values only when its setting exists; otherwise reads would find
    // false instead of the game's default.
    for (const std::string key : {"fromIAPAD", "fromIAAAD"})
        if (Settings::Raw("remoteConfig." + key)) server[key] = Settings::Get<bool>("remoteConfig." + key, false);
}

Task<NoValue> RemoteConfig::SetDefaultsAsync(const ConfigValues& values) {
    TaskSource<NoValue> source;
    if (defaultsFault) {
        source.SetError("Setting the defaults failed");
        return source.GetTask();
    }
    // Merges into the earlier defaults: same keys are overwritten, others stay.
    for (auto& [k, v] : values) defaults[k] = v;
    source.SetResult({});
    return source.GetTask();
}

Task<NoValue> RemoteConfig::FetchAsync(TimeSpan cacheExpiry) {
    TaskSource<NoValue> source;
    DateTime now = Clock::Now();
    // With an expiry of 12 h and a success at 08:00, a call at 19:59 completes without fetching
    // and one at 20:00 fetches. The shortcut changes neither the status nor the fetch count.
    if (lastSuccess && (now - *lastSuccess) < cacheExpiry) {
        source.SetResult({});
        return source.GetTask();
    }
    lastStatus = FetchStatus::Pending;
    ++fetches;
    // The delay is fixed here, but success and server values are read when the event runs, so a
    // ScriptFetch in between decides the outcome.
    MainThreadEvents().At(Now() + delay, [this, source]() mutable {
        if (!succeeds) {
            // A failure leaves earlier fetched values and the last success time as they were, so
            // values still waiting can be activated.
            lastStatus = FetchStatus::Failure;
            Log::Warning("Remote configuration: fetch failed (scripted)");
            source.SetError("Fetch failed");
            return;
        }
        fetched = server;
        hasFetched = true;
        lastStatus = FetchStatus::Success;
        fetchTime = Clock::Now();
        lastSuccess = fetchTime;
        source.SetResult({});
    });
    return source.GetTask();
}

Task<bool> RemoteConfig::ActivateAsync() {
    // The fault returns before the fetched values are touched, so a later activation can still
    // apply them.
    if (activateFault) {
        TaskSource<bool> failed;
        failed.SetError("Activation failed");
        return failed.GetTask();
    }
    bool changed = hasFetched;
    if (hasFetched) {
        // Replaces the whole active set; a key the server no longer holds falls back to its
        // default. Clearing the flag makes a second activation return false until another fetch
        // succeeds.
        active = fetched;
        hasFetched = false;
    }
    TaskSource<bool> source;
    source.SetResult(changed);
    return source.GetTask();
}

std::optional<ConfigValue> RemoteConfig::Find(const std::string& key) const {
    if (auto it = active.find(key); it != active.end()) return it->second;
    if (auto it = defaults.find(key); it != defaults.end()) return it->second;
    return std::nullopt;
}

bool RemoteConfig::GetBool(const std::string& key) const {
    auto v = Find(key);
    if (!v) return false;
    if (auto* b = std::get_if<bool>(&*v)) return *b;
    if (auto* i = std::get_if<int64_t>(&*v)) return *i != 0;
    if (auto* d = std::get_if<double>(&*v)) return *d != 0;
    // Only text is left at this point, so the get cannot throw. Case is ignored, and text outside
    // these four words, such as "2", reads as false.
    std::string t = text::ToLowerInvariant(std::get<std::string>(*v));
    return t == "true" || t == "1" || t == "yes" || t == "on";
}

std::string RemoteConfig::GetString(const std::string& key) const {
    auto v = Find(key);
    if (!v) return "";
    if (auto* b = std::get_if<bool>(&*v)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int64_t>(&*v)) return std::to_string(*i);
    // std::to_string writes six decimals, so 0.5 becomes "0.500000".
    if (auto* d = std::get_if<double>(&*v)) return std::to_string(*d);
    return std::get<std::string>(*v);
}

void RemoteConfig::ScriptFetch(bool ok, ConfigValues values, double delaySeconds) {
    succeeds = ok;
    server = std::move(values);
    delay = delaySeconds;
}

}  // namespace eng::sdk
