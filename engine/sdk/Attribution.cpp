#include "engine/sdk/Attribution.h"

#include "engine/core/Log.h"
#include "engine/sdk/StandIns.h"

namespace eng::sdk {

Attribution& Attribution::Get() { return App::Current().Service<Attribution>(); }

void Attribution::GetAttribution(AttributionCallback callback) {
    if (delay < 0 || !callback) return;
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
