/*
 * Answers which network and campaign brought the player from one stored answer and delay, seeded
 * by settings at construction and replaceable through ScriptAttribution. Tracked tokens skip that
 * queue and are recorded at once.
 */
#include "engine/sdk/Attribution.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/sdk/StandIns.h"

namespace eng::sdk {

Attribution& Attribution::Get() { return App::Current().Service<Attribution>(); }

// People script the answer through settings: "attribution.network" ("" for
// no answer), "attribution.campaign" and "attribution.delay" (negative: never).
Attribution::Attribution() {
    // An unset network keeps the default answer, and the campaign setting is then not read.
    if (auto network = Settings::Raw("attribution.network")) {
        if (network->empty())
            answer.reset();
        else
            answer = AttributionInfo{*network, Settings::Get<std::string>("attribution.campaign", "")};
    }
    delay = Settings::Get<double>("attribution.delay", delay);
}

void Attribution::GetAttribution(AttributionCallback callback) {
    if (delay < 0 || !callback) return;
    // The answer is copied when asked, so a later ScriptAttribution leaves queued callbacks alone:
    // asked at 10 s with delay 0.5, one is due at 10.5.
    MainThreadEvents().At(Now() + delay, [callback = std::move(callback), a = answer] { callback(a); });
}

void Attribution::TrackEvent(const std::string& token) {
    tracked.push_back(token);
    Log::Info("Attribution event " + token);
}

void Attribution::ScriptAttribution(std::optional<AttributionInfo> a, double delaySeconds) {
    answer = std::move(a);
    delay = delaySeconds;
}

}  // namespace eng::sdk
